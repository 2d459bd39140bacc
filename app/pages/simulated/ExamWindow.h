#pragma once

#include <QObject>
#include <QPointer>

struct AppContext;
class QWidget;

// The window of a timed exam: maximised when the exam screen opens (unless it already is), and given back its
// size when the learner leaves the screen by any way - submitting, the time-out, the header's back button or a
// route taken from the tray menu. A window the learner had maximised before stays maximised.
class ExamWindow : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExamWindow)
public:
    // Lives as long as `page`.
    ExamWindow(AppContext& context, QWidget* page);

    bool maximisedHere() const { return m_maximisedHere; }

private:
    void leave();

    AppContext& m_context;
    QPointer<QWidget> m_page;
    bool m_maximisedHere = false;
    bool m_left = false;
};
