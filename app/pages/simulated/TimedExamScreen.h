#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

struct AppContext;
class DialogOverlay;
class ExamWindow;
class NetworkImage;
class QPushButton;

// What both timed exams (the mock exam and the exam-hall simulation) stand on: the window taken whole while the
// exam runs, the 45-minute countdown started in the exam's mode, the submit, next and previous buttons, the
// question picture, the submission dialog that goes with the screen, and the keyboard taken when shown.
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
    bool maximisedWindow() const;

protected:
    TimedExamScreen(AppContext& context, QWidget* parent);

    // initState: the exam takes the whole screen, then its 45 minutes start in `mode` (an ExamProvider::ExamMode).
    void startExam(int mode);
    void showEvent(QShowEvent* event) override;

    AppContext& m_context;
    QPushButton* m_submit = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_previous = nullptr;
    NetworkImage* m_picture = nullptr;
    QString m_shownKey; // position and id of the question whose texts are shown
    QPointer<DialogOverlay> m_submitDialog;

private:
    ExamWindow* m_window = nullptr;
};
