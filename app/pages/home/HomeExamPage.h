#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

struct AppContext;
class DashboardButton;
class DashboardCard;
class DialogOverlay;
class LoadFailedView;
class RetryBackoff;
class NetworkImage;
class ProgressRing;
class QBoxLayout;
class QLabel;
class QSpacerItem;
class QStackedLayout;

// The practice dashboard of subject 1 or 4: the practice and mock-exam cards, the eight buttons and the QR-code
// entry. Everything shown comes from the home data, the user, the settings and the language; every action asks
// for a logged-in learner first and opens the login dialog instead when nobody is logged in.
class HomeExamPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeExamPage)
public:
    static constexpr double CardUnits = 185;
    static constexpr double ButtonPictureUnits = 60;
    static constexpr double ButtonPoints = 16;
    static constexpr double QrPictureUnits = 100;
    static constexpr double PracticeFontSize = 16.1;
    static constexpr double MockExamFontSize = 9.5;

    // The ten controls, in the order of the dashboard.
    enum class Action {
        Practice,
        MockExam,
        Categories,
        RoadSigns,
        Marked,
        Wrong,
        ExamHall,
        Difficult,
        Results,
        Skills,
    };
    static constexpr int ActionCount = 10;

    HomeExamPage(AppContext& context, int subject, QWidget* parent = nullptr);
    ~HomeExamPage() override;

    int subject() const { return m_subject; }
    // The control of `action` (a card or a button).
    QWidget* control(Action action) const;
    // What a click on the control does.
    void trigger(Action action);
    // Opens the login dialog (one at a time); it closes when the login succeeds.
    void _showLoginCodeDialog();
    DialogOverlay* loginDialog() const;
    bool isLoading() const;
    // Shown instead of the dashboard while the home data could not be fetched.
    LoadFailedView* failedView() const { return m_failedView; }
    // Shown under the controls when the list of the practice card or the difficult button could not be fetched.
    // Its retry fetches the list and opens it, as the card would. The background retries only fetch and store
    // it: when one succeeds the line goes away and the card opens the list at once, but the learner is never
    // carried off to the practice screen at a moment they did not ask for it.
    LoadFailedView* listFailedView() const { return m_listFailed; }

private:
    void build();
    void refresh();
    void applyScale();
    // The practice card and the difficult questions: store the exam type, fetch its list unless one is stored,
    // then open it. `openOnRefusal`: open what the record holds even when the backend refuses the list.
    void openQuestionSet(const QString& examType, bool openOnRefusal);
    // Fetches and stores the list of `examType`; `open`: open it when it arrives and this dashboard is still
    // on screen (the learner is still waiting for it).
    void fetchQuestionSet(const QString& examType, bool openOnRefusal, bool open);
    void openExamRoute();
    void openMockExam(const QString& route);
    void goRoute(const QString& route, const QString& source = {}, bool withSubject = false);

    AppContext& m_context;
    const int m_subject;
    QStackedLayout* m_stack = nullptr;
    ProgressRing* m_loading = nullptr;
    QWidget* m_content = nullptr;
    DashboardCard* m_practiceCard = nullptr;
    DashboardCard* m_examCard = nullptr;
    QLabel* m_helpText = nullptr;
    QList<DashboardButton*> m_firstRow;
    QList<DashboardButton*> m_secondRow;
    QWidget* m_divider = nullptr;
    QSpacerItem* m_aboveDivider = nullptr;
    QSpacerItem* m_belowDivider = nullptr;
    QBoxLayout* m_firstRowLayout = nullptr;
    QBoxLayout* m_secondRowLayout = nullptr;
    std::array<QWidget*, ActionCount> m_controls{};
    QWidget* m_qrRow = nullptr;
    QLabel* m_qrTitle = nullptr;
    NetworkImage* m_qrPicture = nullptr;
    QPointer<DialogOverlay> m_loginDialog;
    QString m_fetchingType;           // the exam type whose list is on its way: further clicks wait for it
    bool m_openWhenFetched = false;   // the learner asked for that list: its answer opens it
    bool m_fetchInBackground = false; // that fetch is a background retry, which a click for another list overtakes
    quint64 m_fetch = 0;              // the fetch whose answer counts; an overtaken one only stores its list
    LoadFailedView* m_failedView = nullptr;
    LoadFailedView* m_listFailed = nullptr;
    QString m_failedExamType; // the list whose fetch failed, retried by m_listRetry
    bool m_failedOpenOnRefusal = false;
    std::unique_ptr<RetryBackoff> m_listRetry;
};
