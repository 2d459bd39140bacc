// Resident memory of the program around a web page: on the home page, with a sample article open in the web
// view, and after leaving it. The web engine runs helper processes besides the program; their memory is reported
// apart. Against the sample backend on loopback, with the real plugins; run by hand under Xvfb:
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/content/bench_content_memory
#include "PracticeHarness.h"

#include "HostPluginRegistrar.h"
#include "pages/skill/SkillWebView.h"
#include "router/Router.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#include <cstdio>

using namespace practice_test;

namespace {
// VmRSS of a process in KiB (0 when it cannot be read).
qint64 residentKiB(const QString& pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The resident memory of every process below this one (the web engine's helpers), in KiB.
qint64 helpersKiB()
{
    const QString self = QString::number(QCoreApplication::applicationPid());
    QStringList parents{self};
    qint64 total = 0;
    bool grew = true;
    QSet<QString> counted;
    while (grew) {
        grew = false;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            if (counted.contains(entry) || entry.toLongLong() <= 0)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            // The sample backend runs below this process too; it is not the program's.
            const bool backend = text.contains("(kelvatra-backen");
            if (fields.size() > 1 && parents.contains(QString::fromLatin1(fields.at(1))) && !backend) {
                counted.insert(entry);
                parents.append(entry);
                total += residentKiB(entry);
                grew = true;
            }
        }
    }
    return total;
}

void report(const char* moment)
{
    const qint64 own = residentKiB(QStringLiteral("self"));
    std::printf("%-28s program %7.1f MiB   web-engine helpers %7.1f MiB\n", moment, own / 1024.0,
                helpersKiB() / 1024.0);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    // The host sets up the web view's shared OpenGL context only when the web-view plugin loads.
    // KELVATRA_BENCH_EAGER_SHARED_GL=1 asks for it before the application starts (Qt then creates it at once), as
    // the host once did, to see what that costs on the home page.
    const bool eager = qEnvironmentVariableIntValue("KELVATRA_BENCH_EAGER_SHARED_GL") != 0;
    if (eager)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    std::printf("shared OpenGL context: %s\n", eager ? "at start-up (eager)" : "when the web view loads");
    kelvatra::test::BackendProcess backend(kelvatra::test::BackendProcess::fixtureOptions());
    if (!backend.start()) {
        std::fprintf(stderr, "bench_content_memory: %s\n", qPrintable(backend.errorString()));
        return 1;
    }
    useBackend(backend);
    HostPluginRegistrar registrar;
    registerHostPlugins(registrar, QDir(kelvatra::test::dataDir()).filePath(QStringLiteral("plugins")));
    PracticeHarness harness;
    if (!harness.storeOpen())
        return 1;
    storeLearner(backend, QStringLiteral("zh"), 1, false);
    harness.setPlugins(&registrar);
    harness.start();
    QTest::qWait(1500);
    report("home page");

    // Twice: the second opening and leaving must hold too (and show whether leaving gives memory back).
    const QString article = backend.originUrl().toString() + QStringLiteral("/media/articles/page.html");
    for (int round = 1; round <= 2; ++round) {
        harness.router().go(QStringLiteral("webview"), {{QStringLiteral("url"), article}});
        auto* web = harness.page<SkillWebView>();
        bool finished = false;
        QObject::connect(web, &SkillWebView::pageFinished, web, [&finished] { finished = true; });
        if (!QTest::qWaitFor([&finished] { return finished; }, 30000))
            std::printf("(the article did not finish loading)\n");
        QTest::qWait(1000);
        report(round == 1 ? "article open" : "article open again");

        harness.router().go(QStringLiteral("home"));
        QTest::qWait(3000);
        report(round == 1 ? "after leaving the article" : "after leaving it again");
    }
    return 0;
}
