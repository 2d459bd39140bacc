// Writes a value to the store in the folder given as argument, then kills its own process without any
// clean-up, as a crash or a task manager would.
#include "services/Storage.h"

#include <QCoreApplication>

#include <csignal>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2 || !Storage::open(QString::fromLocal8Bit(argv[1])))
        return 2;
    Storage::setData(QStringLiteral("examType"), "simplify");
    Storage::setData(QStringLiteral("C1zhoneContent"), Json{{"collectList", "1,2"}, {"errorList", ""}});
    std::raise(SIGKILL);
    return 3;
}
