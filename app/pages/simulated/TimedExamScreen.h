#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

struct AppContext;
class DialogOverlay;
class ExamWindow;
class LoadFailedView;
class NetworkImage;
class QPushButton;

// What both timed exams (the mock exam and the exam-hall simulation) stand on: the window taken whole while the
// exam runs, the 45-minute countdown started in the exam's mode, the submit, next and previous buttons, the
// question picture, the submission dialog that goes with the screen, the keyboard taken when shown, and the
// failure line with its retry in place of the question while the list or the question's record could not be
// fetched (the engine's background retries end with the screen).
class TimedExamScreen : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimedExamScreen)
public:
    ~TimedExamScreen() override;

    // --- for tests and tools ---
    QPushButton* submitButton() const { return m_submit; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* previousButton() const { return m_previous; }
    NetworkImage* picture() const { return m_picture; }
    DialogOverlay* submitDialog() const { return m_submitDialog; }
    // Shown in place of the question while the list or the question's record could not be fetched.
    LoadFailedView* failedView() const { return m_failed; }
    bool maximisedWindow() const;

protected:
    TimedExamScreen(AppContext& context, QWidget* parent);

    // initState: the exam takes the whole screen, then its 45 minutes start in `mode` (an ExamProvider::ExamMode).
    // A record that failed before the screen opened is asked for again at once.
    void startExam(int mode);
    // The failure view, hidden, named `objectName`; its retry asks for the list or the record that failed.
    LoadFailedView* makeFailedView(QWidget* parent, const QString& objectName);
    // Shows the failure view while no question is on screen because a fetch failed.
    void refreshFailure(bool questionShown);
    void showEvent(QShowEvent* event) override;

    AppContext& m_context;
    QPushButton* m_submit = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_previous = nullptr;
    NetworkImage* m_picture = nullptr;
    QString m_shownKey; // position and id of the question whose texts are shown
    QPointer<DialogOverlay> m_submitDialog;
    LoadFailedView* m_failed = nullptr;

private:
    ExamWindow* m_window = nullptr;
};
