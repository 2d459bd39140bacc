#include "TimedExamScreen.h"

#include "ExamWindow.h"
#include "provider/ExamProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "widgets/DialogOverlay.h"

TimedExamScreen::TimedExamScreen(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setFocusPolicy(Qt::StrongFocus);
}

TimedExamScreen::~TimedExamScreen()
{
    // The dialog lies over the window, not inside this screen: it goes with it (submit, time-out, back).
    if (m_submitDialog)
        m_submitDialog->dismiss();
}

void TimedExamScreen::startExam(int mode)
{
    m_window = new ExamWindow(m_context, this);
    m_context.providers->exam()->startCountDown(mode);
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
