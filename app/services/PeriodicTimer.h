#pragma once

#include <chrono>
#include <functional>

// A repeating timer behind the engine's countdowns and the login poll. Real time comes from QtTimerSource;
// tests drive the same code with ManualTimerSource and run minutes of countdown in milliseconds.
class PeriodicTimer
{
public:
    using Handler = std::function<void()>;

    PeriodicTimer() = default;
    virtual ~PeriodicTimer() = default;
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    // Fires `handler` every `interval` until stopped. Starting a running timer restarts it with the new handler;
    // this is safe from inside the timer's own handler.
    virtual void start(std::chrono::milliseconds interval, Handler handler) = 0;
    // Stops the timer; no firing happens after this returns (also when called from inside the handler).
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};
