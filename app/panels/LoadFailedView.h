#pragma once

#include "buttons/BrandButton.h"

#include <QWidget>

#include <functional>
#include <memory>

struct AppContext;
class QLabel;
class RetryBackoff;
class TimerSource;

// What a screen shows in place of its data when the backend could not be reached: one short line in the
// interface language and a retry button. It follows the language switch and the window's scale.
class LoadFailedView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadFailedView)
public:
    explicit LoadFailedView(AppContext& context, QWidget* parent = nullptr);
    ~LoadFailedView() override;

    // What the line says: the server could not be reached (the default), or the question on screen was never
    // fetched and cannot be shown while offline.
    enum class Reason { Unreachable, NotStored };
    void setReason(Reason reason);
    Reason reason() const { return m_reason; }

    // For a screen with one fetch of its own: the view then runs that fetch's retries. After fetchFailed() the
    // view shows and `attempt` runs again in the background after growing pauses (RetryBackoff); a retry click
    // runs it at once, unless an attempt is still on its way (its answer is waited for instead). The retries end
    // with the view, so a screen that is left asks no more. Time comes from `source` (the system clock when
    // null).
    void setAttempt(std::function<void()> attempt, TimerSource* source = nullptr);
    // The screen's fetch failed: the view shows, the next attempt is scheduled.
    void fetchFailed();
    // The screen's fetch succeeded: the view hides and the pauses start short again.
    void fetchSucceeded();
    // An attempt made through the view (a click or a background retry) has not answered yet.
    bool attemptPending() const { return m_pending; }
    const RetryBackoff* retries() const { return m_retries.get(); }

    QLabel* line() const { return m_line; }
    BrandButton* retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryRequested();

private:
    void retranslate();
    void applyScale();

    AppContext& m_context;
    QLabel* m_line = nullptr;
    BrandButton* m_retry = nullptr;
    std::unique_ptr<RetryBackoff> m_retries;
    bool m_pending = false;
    Reason m_reason = Reason::Unreachable;
};
