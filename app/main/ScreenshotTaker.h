#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// The --screenshot option: once the window is shown and the start-up requests have settled (or a bound has
// passed), saves the window as PNG and ends the program with exit code 0.
class ScreenshotTaker : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenshotTaker)
public:
    static constexpr int QuietMs = 600;  // no request in flight for this long counts as settled
    static constexpr int BoundMs = 8000; // never wait longer than this

    ScreenshotTaker(QWidget* window, QString file, QObject* parent = nullptr);
    void start();

private:
    void poll();
    void take();

    QPointer<QWidget> m_window;
    QString m_file;
    qint64 m_startedMs = 0;
    qint64 m_quietSinceMs = -1;
};
