#pragma once

#include <memory>

class PeriodicTimer;

// Makes the periodic timers of the state objects. The one seam through which time enters the engine.
class TimerSource
{
public:
    TimerSource() = default;
    virtual ~TimerSource() = default;
    TimerSource(const TimerSource&) = delete;
    TimerSource& operator=(const TimerSource&) = delete;

    virtual std::unique_ptr<PeriodicTimer> createTimer() = 0;

    // The wall-clock source used unless a state object is handed another one.
    static TimerSource* system();
};
