// The baseline of the start-up benchmark: a bare Qt Widgets window of the program's size that paints a white page
// with a dark band (so an observer on the X server can tell its first frame from an unpainted window). It reports
// when its first frame was drawn and quits after a fixed time.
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
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(0, height() * 2 / 5, width(), height() / 5, QColor(0x33, 0x33, 0x33));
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
