// The baseline of the start-up benchmark: a bare Qt Widgets window of the program's size. It reports when its
// first frame was drawn and quits after a fixed time, like the program does with --screenshot.
#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

class MinimalWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        if (!m_reported) {
            m_reported = true;
            std::printf("first frame shown at epoch ms %lld\n", QDateTime::currentMSecsSinceEpoch());
            std::fflush(stdout);
        }
    }

private:
    bool m_reported = false;
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    MinimalWindow window;
    window.resize(920, 654);
    window.show();
    QTimer::singleShot(argc > 1 ? atoi(argv[1]) : 3000, &application, &QApplication::quit);
    return application.exec();
}
