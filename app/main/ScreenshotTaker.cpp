/*
 * Captures the window for the screenshot option once start-up traffic has settled. start records
 * the time and polls every 100 ms. Each poll checks HttpsManager's count of requests in flight,
 * and take then saves the window as a PNG and ends the event loop.
 */
#include "ScreenshotTaker.h"

#include "services/HttpsManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

ScreenshotTaker::ScreenshotTaker(QWidget* window, QString file, QObject* parent)
    : QObject(parent), m_window(window), m_file(std::move(file))
{
}

void ScreenshotTaker::start()
{
    m_startedMs = QDateTime::currentMSecsSinceEpoch();
    QTimer::singleShot(100, this, &ScreenshotTaker::poll);
}

void ScreenshotTaker::poll()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (HttpsManager::pendingCount() > 0)
        m_quietSinceMs = -1;
    else if (m_quietSinceMs < 0)
        m_quietSinceMs = now;
    // Any request in flight restarts the quiet period. For example, if the last request ends at
    // 1.2 s, the grab comes about 600 ms after the next poll; if requests never stop, the 8000 ms
    // bound forces it.
    const bool settled = m_quietSinceMs >= 0 && now - m_quietSinceMs >= QuietMs;
    if (settled || now - m_startedMs >= BoundMs) {
        take();
        return;
    }
    QTimer::singleShot(100, this, &ScreenshotTaker::poll);
}

void ScreenshotTaker::take()
{
    int code = 0;
    if (!m_window) {
        code = 1;
    } else {
        const QPixmap picture = m_window->grab();
        QDir().mkpath(QFileInfo(m_file).absolutePath());
        if (!picture.save(m_file, "PNG")) {
            std::fprintf(stderr, "kelvatra: cannot save the screenshot to %s\n", qPrintable(m_file));
            code = 1;
        } else {
            std::printf("kelvatra: screenshot saved to %s\n", qPrintable(QFileInfo(m_file).absoluteFilePath()));
            std::fflush(stdout);
        }
    }
    // The exit code is 1 when the window is gone or the file could not be written, and 0
    // otherwise.
    QCoreApplication::exit(code);
}
