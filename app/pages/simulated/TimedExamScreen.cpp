/*
 * Holds what both timed exam screens share. The constructor takes keyboard focus and ties the end
 * of the exam provider's retries to the screen's destruction. startExam asks again for a failed
 * record, creates the exam window and starts the countdown. The failure view built by
 * makeFailedView is shown by refreshFailure only when no question is up and a fetch failed.
 */
#include "TimedExamScreen.h"

#include "ExamWindow.h"
#include "panels/LoadFailedView.h"
#include "provider/ExamProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "widgets/DialogOverlay.h"

TimedExamScreen::TimedExamScreen(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setFocusPolicy(Qt::StrongFocus);
    ExamProvider* exam = m_context.providers->exam();
    // Leaving the exam (submitted, timed out or back) ends the background retries of what it could not fetch.
    connect(this, &QObject::destroyed, exam, [exam] { exam->stopRetries(); });
}

TimedExamScreen::~TimedExamScreen()
{
    // The dialog lies over the window, not inside this screen: it goes with it (submit, time-out, back).
    if (m_submitDialog)
        m_submitDialog->dismiss();
}

void TimedExamScreen::startExam(int mode)
{
    ExamProvider* exam = m_context.providers->exam();
    if (exam->detailsFailed())
        exam->retryDetails();
    m_window = new ExamWindow(m_context, this);
    exam->startCountDown(mode);
}

LoadFailedView* TimedExamScreen::makeFailedView(QWidget* parent, const QString& objectName)
{
    m_failed = new LoadFailedView(m_context, parent);
    m_failed->setObjectName(objectName);
    m_failed->hide();
    connect(m_failed, &LoadFailedView::retryRequested, this, [this] {
        ExamProvider* exam = m_context.providers->exam();
        // A failed list comes first; the record is retried only while the list is fine.
        if (exam->listFailed())
            exam->retryList();
        else
            exam->retryDetails();
    });
    return m_failed;
}

void TimedExamScreen::refreshFailure(bool questionShown)
{
    const ExamProvider* exam = m_context.providers->exam();
    // There is nothing to show before makeFailedView has created the view.
    if (m_failed)
        m_failed->setVisible(!questionShown && (exam->listFailed() || exam->detailsFailed()));
}

bool TimedExamScreen::maximisedWindow() const
{
    return m_window && m_window->maximisedHere();
}

void TimedExamScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}
