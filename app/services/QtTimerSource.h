#pragma once

#include "TimerSource.h"

// Timers on QTimer: real time on the interface thread's event loop.
class QtTimerSource final : public TimerSource
{
public:
    QtTimerSource() = default;
    std::unique_ptr<PeriodicTimer> createTimer() override;
};
