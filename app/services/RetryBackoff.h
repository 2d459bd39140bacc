#pragma once

#include <chrono>
#include <functional>
#include <memory>

class PeriodicTimer;
class TimerSource;

// Background retries of a failed fetch: after each failure the next attempt comes after a longer pause
// (3 s, 6 s, 12 s, 24 s, 48 s, then every minute), a success ends the series, and a learner's retry click
// attempts at once. One attempt is waited for at a time.
class RetryBackoff
{
public:
    using Attempt = std::function<void()>;

    static constexpr std::chrono::milliseconds FirstPause{3000};
    static constexpr std::chrono::milliseconds LongestPause{60000};

    // `attempt` starts the fetch again; the owner reports its end with failed() or succeeded(). Time comes
    // from `source` (the system clock when null).
    explicit RetryBackoff(Attempt attempt, TimerSource* source = nullptr);
    ~RetryBackoff();
    RetryBackoff(const RetryBackoff&) = delete;
    RetryBackoff& operator=(const RetryBackoff&) = delete;

    // The fetch failed: the next attempt is scheduled after the next pause.
    void failed();
    // The fetch succeeded: no attempt is scheduled and the pauses start short again.
    void succeeded();
    // Stops waiting and attempts at once (the pauses keep growing if it fails again).
    void retryNow();
    // Forgets a scheduled attempt without resetting the pauses (the screen that wanted the data is gone).
    void cancel();

    bool waiting() const;
    int failures() const { return m_failures; }
    // The pause after failure number `failures` (1-based).
    static std::chrono::milliseconds pauseAfter(int failures);

private:
    Attempt m_attempt;
    std::unique_ptr<PeriodicTimer> m_timer;
    int m_failures = 0;
};
