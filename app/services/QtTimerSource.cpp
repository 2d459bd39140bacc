/*
 * Supplies the program-wide timer source: each timer it creates wraps a QTimer and calls its
 * stored handler on every timeout, and system() hands out one shared instance made at its first
 * call.
 */
#include "QtTimerSource.h"

#include "PeriodicTimer.h"

#include <QTimer>

namespace {
class QtPeriodicTimer final : public PeriodicTimer
{
public:
    QtPeriodicTimer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            // A copy: the handler may restart this timer with another handler while it runs.
            const Handler handler = m_handler;
            if (handler)
                handler();
        });
    }

    void start(std::chrono::milliseconds interval, Handler handler) override
    {
        m_handler = std::move(handler);
        // The handler is swapped before the QTimer restarts, so the next timeout already calls the
        // new one.
        m_timer.start(interval);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    Handler m_handler;
};
} // namespace

std::unique_ptr<PeriodicTimer> QtTimerSource::createTimer()
{
    return std::make_unique<QtPeriodicTimer>();
}

TimerSource* TimerSource::system()
{
    static QtTimerSource source;
    return &source;
}
