/*
 * Provides fake timers on a clock that moves only on request. The source holds raw pointers to its
 * timers, and each timer holds one back to the source. Whichever is destroyed first cuts the link,
 * so neither reaches the other afterwards.
 */
#include "ManualTimerSource.h"

#include "services/PeriodicTimer.h"

#include <algorithm>

class ManualPeriodicTimer final : public PeriodicTimer
{
public:
    explicit ManualPeriodicTimer(ManualTimerSource* source) : m_source(source) {}
    ~ManualPeriodicTimer() override
    {
        if (m_source)
            m_source->detach(this);
    }

    void start(std::chrono::milliseconds interval, Handler handler) override
    {
        // A zero or negative interval becomes 1 ms; otherwise the due time would never pass the
        // target and advance() would loop forever.
        m_interval = std::max(interval, std::chrono::milliseconds(1));
        m_handler = std::move(handler);
        m_active = true;
        m_due = (m_source ? m_source->now() : std::chrono::milliseconds(0)) + m_interval;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    ManualTimerSource* m_source = nullptr;
    std::chrono::milliseconds m_interval{1};
    std::chrono::milliseconds m_due{0};
    Handler m_handler;
    bool m_active = false;
};

ManualTimerSource::~ManualTimerSource()
{
    for (ManualPeriodicTimer* timer : m_timers)
        timer->m_source = nullptr;
}

std::unique_ptr<PeriodicTimer> ManualTimerSource::createTimer()
{
    auto timer = std::make_unique<ManualPeriodicTimer>(this);
    m_timers.push_back(timer.get());
    return timer;
}

void ManualTimerSource::detach(ManualPeriodicTimer* timer)
{
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}

int ManualTimerSource::activeCount() const
{
    return static_cast<int>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const ManualPeriodicTimer* t) { return t->m_active; }));
}

void ManualTimerSource::advance(std::chrono::milliseconds step)
{
    // A negative step counts as 0. For example, a timer started at 0 with a 1000 ms interval,
    // followed by advance(2500), fires at 1000 and 2000, leaving the clock at 2500 and the timer
    // due at 3000.
    const std::chrono::milliseconds target = m_now + std::max(step, std::chrono::milliseconds(0));
    for (;;) {
        // The earliest timer due by the target; ties fire in creation order.
        ManualPeriodicTimer* next = nullptr;
        for (ManualPeriodicTimer* timer : m_timers) {
            if (timer->m_active && timer->m_due <= target && (!next || timer->m_due < next->m_due))
                next = timer;
        }
        if (!next)
            break;
        m_now = next->m_due;
        // Due again one interval later; a restart from inside the handler sets its own due time.
        next->m_due += next->m_interval;
        // The handler is copied so that it survives being replaced by a restart from inside
        // itself. The scan starts over after each call, so timers started, stopped or destroyed by
        // a handler take effect.
        const PeriodicTimer::Handler handler = next->m_handler;
        if (handler)
            handler();
    }
    m_now = target;
}
