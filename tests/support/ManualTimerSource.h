#pragma once

#include "services/TimerSource.h"

#include <QtGlobal>

#include <chrono>
#include <vector>

class ManualPeriodicTimer;

// A clock that only moves when told to. Timers made here fire from inside advance(), in the order of their due
// times, so a test can run a 45-minute countdown or a 120-second login picture in a few milliseconds.
class ManualTimerSource final : public TimerSource
{
public:
    ManualTimerSource() = default;
    ~ManualTimerSource() override;

    std::unique_ptr<PeriodicTimer> createTimer() override;

    // Moves the clock forward by `step`, firing every timer that falls due on the way (each at its own time).
    void advance(std::chrono::milliseconds step);
    std::chrono::milliseconds now() const { return m_now; }
    // Timers made here that are running right now.
    int activeCount() const;

private:
    friend class ManualPeriodicTimer;
    void detach(ManualPeriodicTimer* timer);

    std::chrono::milliseconds m_now{0};
    std::vector<ManualPeriodicTimer*> m_timers;
};
