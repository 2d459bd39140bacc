/*
 * Schedules retries on a periodic timer used as a one-shot: failed() arms it with the next pause,
 * and its handler stops it before calling the attempt.
 */
#include "RetryBackoff.h"

#include "PeriodicTimer.h"
#include "TimerSource.h"

RetryBackoff::RetryBackoff(Attempt attempt, TimerSource* source)
    : m_attempt(std::move(attempt)), m_timer((source ? source : TimerSource::system())->createTimer())
{
}

RetryBackoff::~RetryBackoff() = default;

std::chrono::milliseconds RetryBackoff::pauseAfter(int failures)
{
    std::chrono::milliseconds pause = FirstPause;
    // Doubling from 3 s, failure 3 gives 12 s; the loop stops once the pause reaches 60 s, so a
    // large count cannot overflow.
    for (int i = 1; i < failures && pause < LongestPause; ++i)
        pause *= 2;
    return std::min(pause, LongestPause);
}

void RetryBackoff::failed()
{
    ++m_failures;
    m_timer->start(pauseAfter(m_failures), [this] {
        m_timer->stop();
        if (m_attempt)
            m_attempt();
    });
}

void RetryBackoff::succeeded()
{
    m_failures = 0;
    m_timer->stop();
}

void RetryBackoff::retryNow()
{
    m_timer->stop();
    if (m_attempt)
        m_attempt();
}

void RetryBackoff::cancel()
{
    m_timer->stop();
}

bool RetryBackoff::waiting() const
{
    return m_timer->isActive();
}
