// The subject tabs and the practice dashboard, driven like a learner against the sample backend: the login check of
// every action, the QR-code login dialog, the question-list fetch rule and the font-size rule.
#include "PracticeContent.h"
#include "PracticeHarness.h"

#include "ManualTimerSource.h"
#include "buttons/WindowButton.h"
#include "buttons/WindowButtons.h"
#include "main/MyApp.h"
#include "model/JsonNumber.h"
#include "pages/exam/BilingualButton.h"
#include "pages/exam/ExamBottomBar.h"
#include "pages/exam/ExamPage.h"
#include "pages/exam/GlyphButton.h"
#include "pages/home/DashboardButton.h"
#include "pages/home/DashboardCard.h"
#include "pages/home/HomeExamPage.h"
#include "pages/home/HomePage.h"
#include "pages/home/LoginCodeDialog.h"
#include "pages/home/SubjectTab.h"
#include "pages/navigation/DialogCloseButton.h"
#include "pages/navigation/NavigationPage.h"
#include "pages/navigation/SideMenuEntry.h"
#include "pages/navigation/TitleBarBox.h"
#include "pages/placeholder/PlaceholderPage.h"
#include "panels/BackButton.h"
#include "panels/HeaderTitle.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "provider/UserProvider.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/DeviceInfoServices.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "services/UserServices.h"
#include "widgets/BottomSheet.h"
#include "widgets/DialogOverlay.h"
#include "widgets/NetworkImage.h"
#include "widgets/NetworkImageLoader.h"
#include "widgets/Palette.h"
#include "widgets/WindowShell.h"

#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace practice_test;
using namespace std::chrono_literals;
using Action = HomeExamPage::Action;
using kelvatra::test::BackendProcess;

// Registers the action enum with Qt's meta-type system so that QTest data columns built with
// addColumn<Action> and read back with QFETCH can carry it.
Q_DECLARE_METATYPE(HomeExamPage::Action)

class TestPracticeDashboard : public QObject
{
    Q_OBJECT

private:
    // Holds the sample question content that initTestCase writes once; it lives for the whole run
    // and serves as the backend's content directory.
    QTemporaryDir m_content;
    // Started once in initTestCase and shared by every test; init resets it before each test, so
    // request lists and faults start empty.
    std::unique_ptr<BackendProcess> m_backend;
    // Made fresh for each test and handed to the user provider, so the login picture's expiry and
    // the login poll move only when a test calls advance.
    std::unique_ptr<ManualTimerSource> m_clock;
    // Made in init and destroyed in cleanup; it is destroyed before the clock, because its user
    // provider was given a raw pointer to that clock.
    std::unique_ptr<PracticeHarness> m_app;

    // Dereferences without a check, so it is valid only after initTestCase has created the
    // backend.
    BackendProcess& backend() { return *m_backend; }

    // Starts the program on the dashboard of `subject` and waits for the home data.
    HomeExamPage* startOnDashboard(int subject = 1)
    {
        // The clock is attached straight after start and before any click, so every login timer
        // that a later click starts runs on the manual clock.
        m_app->start();
        m_app->context().providers->user()->setTimerSource(m_clock.get());
        auto* home = m_app->page<HomePage>();
        if (!home)
            return nullptr;
        // Subject 1 maps to tab 0 and every other subject maps to tab 3. For example,
        // startOnDashboard(4) clicks tab 3. Only subjects 1 and 4 land on their own tab, and those
        // are the only values passed in.
        const int tab = subject == 1 ? 0 : 3;
        // Tab 0 is already current after start, so only the other tab needs a click.
        if (subject != 1)
            QTest::mouseClick(home->tab(tab), Qt::LeftButton);
        auto* dashboard = qobject_cast<HomeExamPage*>(home->tabContent(tab));
        // Returns null when the tab content is not a dashboard or still loads after 20 seconds.
        // Callers QVERIFY the result, so a test fails here rather than crashing on a null pointer
        // later.
        if (!dashboard || !QTest::qWaitFor([dashboard] { return !dashboard->isLoading(); }, 20000))
            return nullptr;
        return dashboard;
    }

    // Looks only at the panel of the topmost overlay. The result is null when no overlay is open
    // or when that panel is another kind. Tests compare it with an earlier pointer to prove the
    // same dialog is still the one shown.
    static LoginCodeDialog* loginDialog()
    {
        DialogOverlay* overlay = DialogOverlay::topmost();
        return overlay ? qobject_cast<LoginCodeDialog*>(overlay->panel()) : nullptr;
    }

    // Presses at the centre of the control's own rectangle, in the control's local coordinates.
    static void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

    // A loopback port where nothing listens: a request there fails at once.
    static quint16 closedPort()
    {
        // Listening on port 0 lets the system pick a free loopback port. Closing the server at
        // once leaves that port with no listener, so connections to it are refused straight away.
        // If listening fails, a fixed port is returned instead.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return 9;
        const quint16 port = probe.serverPort();
        probe.close();
        return port;
    }

private Q_SLOTS:
    // The sample content is written with 100 as its count, which matches the 100 subject-1
    // questions that the practice and text tests expect.
    void initTestCase()
    {
        QVERIFY(writeContent(m_content.path(), 100));
        BackendProcess::Options options;
        options.contentDir = m_content.path();
        m_backend = std::make_unique<BackendProcess>(options);
        QVERIFY2(m_backend->start(), qPrintable(m_backend->errorString()));
        // Points the application's HTTP settings at this backend. Tests that switch to an
        // unreachable address call it again to restore the settings.
        useBackend(*m_backend);
    }

    void init()
    {
        // Each test starts against a reset backend, so the requests and faults seen are only this
        // test's own.
        QVERIFY(backend().reset());
        m_clock = std::make_unique<ManualTimerSource>();
        m_app = std::make_unique<PracticeHarness>();
        // Storage must be open before any test reads or writes stored keys.
        QVERIFY(m_app->storeOpen());
    }

    void cleanup()
    {
        // The harness goes first because its user provider still points at the clock.
        m_app.reset();
        m_clock.reset();
    }

    // One row per dashboard action, ten in all; each action must open the login dialog while the
    // learner is logged out.
    void loggedOutActionOpensTheLoginDialogAndGoesNowhere_data()
    {
        QTest::addColumn<Action>("action");
        QTest::newRow("practice card") << Action::Practice;
        QTest::newRow("mock-exam card") << Action::MockExam;
        QTest::newRow("categories") << Action::Categories;
        QTest::newRow("road signs") << Action::RoadSigns;
        QTest::newRow("marked questions") << Action::Marked;
        QTest::newRow("wrong questions") << Action::Wrong;
        QTest::newRow("exam hall") << Action::ExamHall;
        QTest::newRow("difficult questions") << Action::Difficult;
        QTest::newRow("results") << Action::Results;
        QTest::newRow("skills") << Action::Skills;
    }

    void loggedOutActionOpensTheLoginDialogAndGoesNowhere()
    {
        QFETCH(Action, action);
        // The last argument false stores a logged-out learner; the close-button test passes its
        // logged-in flag in the same place.
        storeLearner(backend(), QStringLiteral("zh"), 1, false);
        HomeExamPage* dashboard = startOnDashboard();
        QVERIFY(dashboard);
        // Requests are cleared after the dashboard has loaded, so the login_qrcode check below
        // counts only what the click caused.
        QVERIFY(backend().clearRequests());
        // The size is captured before the click to prove the click leaves it unchanged.
        const double fontSize = m_app->context().providers->settings()->fontSize();

        click(dashboard->control(action));
        LoginCodeDialog* dialog = loginDialog();
        QVERIFY(dialog);
        // The picture loads asynchronously, so visibility is polled.
        QTRY_VERIFY(dialog->picture()->isVisible());
        QVERIFY(dialog->picture()->url().startsWith(QStringLiteral("https://127.0.0.1:")));
        QCOMPARE(dialog->hint()->text(), LoginCodeDialog::HintText);
        QVERIFY(!dialog->refreshButton()->isVisible());
        // Exactly one picture request, and it carries this machine's sign.
        QCOMPARE(targets(backend(), QStringLiteral("login_qrcode")),
                 QStringList{QStringLiteral("/computer/login_qrcode?sign=") + DeviceInfoServices::machineSign()});

        // Nothing else happened: same route, no exam type, no list asked for, no font size set.
        QCOMPARE(m_app->routeName(), QStringLiteral("home"));
        // The exam type key stays unset, showing the action did not go ahead.
        QVERIFY(Storage::getData(StoreKeys::ExamType).is_null());
        for (const char* endpoint : {"questions_practice", "questions_simplify", "questions_exam", "questions_cate"})
            QVERIFY2(targets(backend(), QString::fromLatin1(endpoint)).isEmpty(), endpoint);
        QCOMPARE(m_app->context().providers->settings()->fontSize(), fontSize);

        // A click beside the dialog does not close it (its close control and Escape do).
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, QPoint(5, m_app->window()->height() - 5));
        // The same pointer proves the overlay was neither closed nor replaced.
        QCOMPARE(loginDialog(), dialog);
    }

    void scanClosesTheDialogWithoutRepeatingTheAction()
    {
        storeLearner(backend(), QStringLiteral("zh"), 1, false);
        HomeExamPage* dashboard = startOnDashboard();
        QVERIFY(dashboard);
        click(dashboard->control(Action::Practice));
        QVERIFY(loginDialog());
        QTRY_VERIFY(loginDialog()->picture()->isVisible());
        // Cleared once the picture is shown, so the check after the scan counts only later
        // requests.
        QVERIFY(backend().clearRequests());

        // The backend marks this machine's code as scanned. Advancing the manual clock by 5
        // seconds then lets the login poll run; with a manual clock, nothing fires without it.
        QVERIFY(backend().scan(DeviceInfoServices::machineSign()));
        m_clock->advance(5s);
        QTRY_VERIFY(!DialogOverlay::topmost());
        // Login succeeded, but the pending action is not replayed: the route stays home and no
        // practice list is requested.
        QVERIFY(UserServices::userInfoState());
        QCOMPARE(m_app->routeName(), QStringLiteral("home"));
        QVERIFY(targets(backend(), QStringLiteral("questions_practice")).isEmpty());

        // Logged in now: the same click opens the practice.
        click(dashboard->control(Action::Practice));
        QTRY_COMPARE(m_app->routeName(), QStringLiteral("exam"));
    }

    void expiredPictureOffersARefresh()
    {
        storeLearner(backend(), QStringLiteral("uy"), 1, false);
        HomeExamPage* dashboard = startOnDashboard();
        QVERIFY(dashboard);
        click(dashboard->control(Action::Results));
        LoginCodeDialog* dialog = loginDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->picture()->isVisible());
        // Checking at 119 s and then at 120 s pins the refresh offer to exactly 120 seconds, not
        // earlier.
        m_clock->advance(119s);
        QVERIFY(!dialog->refreshButton()->isVisible());
        m_clock->advance(1s);
        QVERIFY(dialog->refreshButton()->isVisible());
        QVERIFY(dialog->refreshButton()->findChild<QLabel*>()->text() == LoginCodeDialog::RefreshText);

        // Cleared so that exactly the refresh's own picture request is counted.
        QVERIFY(backend().clearRequests());
        click(dialog->refreshButton());
        QTRY_COMPARE(targets(backend(), QStringLiteral("login_qrcode")).size(), 1);
        QTRY_VERIFY(!dialog->refreshButton()->isVisible());
        // The refresh restarts the login countdown at its full length.
        QCOMPARE(m_app->context().providers->user()->loginSeconds(), UserProvider::LoginSeconds);
        // The refresh reuses the open dialog and does not stack a new one.
        QCOMPARE(loginDialog(), dialog);
    }

    // The close control and Escape return to the page; nothing is stored and nothing else happens.
    void loginDialogLetsTheLearnerGoBack_data()
    {
        // Four rows: each interface language crossed with the two ways out.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("how");
        for (const char* lang : {"uy", "zh"}) {
            QTest::addRow("%s close control", lang) << lang << "close";
            QTest::addRow("%s Escape", lang) << lang << "escape";
        }
    }

    void loginDialogLetsTheLearnerGoBack()
    {
        QFETCH(QString, lang);
        QFETCH(QString, how);
        storeLearner(backend(), lang, 1, false);
        HomeExamPage* dashboard = startOnDashboard();
        QVERIFY(dashboard);
        click(dashboard->control(Action::MockExam));
        LoginCodeDialog* dialog = loginDialog();
        QVERIFY(dialog);
        // Waits for the overlay's animation to end, so the geometry check sees final positions and
        // Escape reaches a settled overlay.
        QTRY_VERIFY(!DialogOverlay::topmost()->isAnimating());
        QTRY_VERIFY(dialog->picture()->isVisible());
        QVERIFY(dialog->closeButton()->isVisible());
        // The close control sits in the panel's end corner, clear of the picture.
        QVERIFY(!dialog->closeButton()->geometry().intersects(dialog->picture()->geometry()));
        if (how == QLatin1String("close"))
            click(dialog->closeButton());
        else
            QTest::keyClick(DialogOverlay::topmost(), Qt::Key_Escape);
        QTRY_VERIFY(!DialogOverlay::topmost());
        QCOMPARE(m_app->routeName(), QStringLiteral("home"));
        // Leaving the dialog neither logs the learner in nor stores an exam type.
        QVERIFY(!UserServices::userInfoState());
        QVERIFY(Storage::getData(StoreKeys::ExamType).is_null());
        // The dashboard answers again: the next click opens a new dialog.
        click(dashboard->control(Action::Practice));
        QVERIFY(loginDialog());
    }

    // When no picture can be had, the dialog says so in the interface language and offers the refresh at once;
    // the refresh brings the picture once the backend gives it.
    void loginDialogSaysWhenThereIsNoPicture_data()
    {
        // Six rows: two languages crossed with three causes. "refused" faults the login_qrcode
        // reply, "offline" points the client at a closed port, and "picture" faults the qr image
        // request.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("cause");
        for (const char* lang : {"uy", "zh"}) {
            QTest::addRow("%s picture refused", lang) << lang << "refused";
            QTest::addRow("%s backend out of reach", lang) << lang << "offline";
            QTest::addRow("%s picture not loadable", lang) << lang << "picture";
        }
    }

    void loginDialogSaysWhenThereIsNoPicture()
    {
        QFETCH(QString, lang);
        QFETCH(QString, cause);
        storeLearner(backend(), lang, 1, false);
        HomeExamPage* dashboard = startOnDashboard();
        QVERIFY(dashboard);
        if (cause == QLatin1String("refused"))
            QVERIFY(backend().setFault(QStringLiteral("login_qrcode"), QStringLiteral("code"), 500));
        else if (cause == QLatin1String("picture")) {
            QVERIFY(backend().setFault(QStringLiteral("qr"), QStringLiteral("status"), 500));
            // The login picture's address follows the machine, so an earlier test may have left it in memory.
            NetworkImageLoader::instance()->clearMemory();
        }
        if (cause == QLatin1String("offline")) {
            // Copies the current settings and changes only the base URL to a loopback port with no
            // listener.
            HttpSettings unreachable = HttpsManager::settings();
            unreachable.baseUrl = QStringLiteral("https://127.0.0.1:%1/computer/").arg(closedPort());
            HttpsManager::configure(unreachable);
        }
        click(dashboard->control(Action::Practice));
        LoginCodeDialog* dialog = loginDialog();
        QVERIFY(dialog);
        // The failure text is awaited before the backend is restored, so the failure really comes
        // from the fault.
        QTRY_VERIFY(dialog->failure()->isVisible());
        // The real backend is restored before the refresh click, so the refresh can reach it.
        useBackend(backend());
        // The failure text follows the interface language: Chinese for "zh", Uyghur otherwise.
        QCOMPARE(dialog->failure()->text(),
                 lang == QLatin1String("zh") ? LoginCodeDialog::FailedChinese : LoginCodeDialog::FailedUyghur);
        QVERIFY(dialog->refreshButton()->isVisible());
        QVERIFY(!dialog->picture()->isVisible());
        QVERIFY(!dialog->hint()->isVisible());
        UserProvider* user = m_app->context().providers->user();
        // Checked only for the refused and offline causes. There the picture request itself
        // failed, so no poll runs and the manual clock has no active timer. In the picture case
        // the picture request succeeded.
        if (cause != QLatin1String("picture")) {
            QVERIFY(!user->pollRunning());
            QCOMPARE(m_clock->activeCount(), 0);
        }

        // Faults are cleared before the refresh so it can succeed.
        QVERIFY(backend().clearFaults());
        click(dialog->refreshButton());
        QTRY_VERIFY(dialog->picture()->isVisible());
        // Ready proves the image actually loaded, not just that the widget is shown.
        QTRY_COMPARE(dialog->picture()->state(), NetworkImage::State::Ready);
        QVERIFY(!dialog->failure()->isVisible());
        QVERIFY(!dialog->refreshButton()->isVisible());
        // The poll starts again with the new picture's answer.
        QTRY_VERIFY(user->pollRunning());
        // Once no request is pending, the failure is checked again, so a late reply cannot have
        // brought it back.
        QTRY_COMPARE(HttpsManager::pendingCount(), 0);
        QVERIFY(!dialog->failure()->isVisible());
    }

    // The refresh button's label reads whole, in both languages and at every window size.
    void refreshLabelIsWhole_data()
    {
        // Six rows: two languages crossed with three window sizes, from small to large.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QSize>("size");
        for (const char* lang : {"uy", "zh"}) {
            for (const QSize size : {QSize(920, 654), QSize(1280, 900), QSize(1900, 1000)})
                QTest::addRow("%s %dx%d", lang, size.width(), size.height()) << lang << size;
        }
    }

    void refreshLabelIsWhole()
    {
        QFETCH(QString, lang);
        QFETCH(QSize, size);
        storeLearner(backend(), lang, 1, false);
        // Starts without the helper because the window size is a parameter; the dashboard is tab
        // 0.
        m_app->start(size);
        m_app->context().providers->user()->setTimerSource(m_clock.get());
        auto* dashboard = qobject_cast<HomeExamPage*>(m_app->page<HomePage>()->tabContent(0));
        QTRY_VERIFY(!dashboard->isLoading());
        click(dashboard->control(Action::Practice));
        LoginCodeDialog* dialog = loginDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->picture()->isVisible());
        // Advancing 120 seconds expires the picture, which reveals the refresh button.
        m_clock->advance(120s);
        QTRY_VERIFY(!DialogOverlay::topmost()->isAnimating());
        QVERIFY(dialog->refreshButton()->isVisible());
        QLabel* label = dialog->refreshLabel();
        QCOMPARE(label->text(), LoginCodeDialog::RefreshText);
        // The label must be at least as wide as its full text in its own font, so no part is cut
        // off.
        const int needed = label->fontMetrics().horizontalAdvance(LoginCodeDialog::RefreshText);
        QVERIFY2(label->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(label->width()).arg(needed)));
        // The label must fit inside the button, and the button inside the dialog.
        QVERIFY(dialog->refreshButton()->rect().contains(label->geometry()));
        QVERIFY(dialog->rect().contains(dialog->refreshButton()->geometry()));
    }

    void practiceListIsFetchedOnceAndReopensAtTheStoredPosition()
    {
        // The final true stores a logged-in learner, so actions go ahead without the login dialog.
        storeLearner(backend(), QStringLiteral("zh"), 1, true);
        HomeExamPage* dashboard = startOnDashboard();
        QVERIFY(dashboard);
        QCOMPARE(dashboard->findChild<DashboardCard*>(QStringLiteral("practiceCard"))->line(2)->text(),
                 QStringLiteral("1"));
        // Cleared after loading, so only the click's list request is counted.
        QVERIFY(backend().clearRequests());

        click(dashboard->control(Action::Practice));
        QTRY_COMPARE(m_app->routeName(), QStringLiteral("exam"));
        // Exactly one list request, carrying the language, subject and licence query that the
        // dashboard builds for this learner.
        QCOMPARE(targets(backend(), QStringLiteral("questions_practice")),
                 QStringList{QStringLiteral("/computer/questions_practice?lang=2&subject=1&car=7")});
        QCOMPARE(m_app->router().current().location, QStringLiteral("/exam?suject=1&source"));
        // The fetched list is stored under licence C1, language zh and subject 1, holding all 100
        // practice questions.
        const std::optional<Json> record =
            ExamServices::getQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1);
        QVERIFY(record);
        QCOMPARE((*record)["practice"]["data"].size(), size_t(100));

        auto* exam = m_app->page<ExamPage>();
        QVERIFY(exam);
        QTRY_COMPARE(exam->questionAreaState(), QStringLiteral("question"));
        // Three Next clicks move the counter to 100/2, 100/3 and 100/4 in turn (i + 2).
        for (int i = 0; i < 3; ++i) {
            click(exam->bottomBar()->nextButton());
            QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/%1").arg(i + 2));
        }

        // Back on the dashboard the practice card shows the position reached; the second click asks for nothing.
        QVERIFY(m_app->router().go(QStringLiteral("home")));
        // The dashboard pointer is looked up again after navigation rather than reused.
        dashboard = qobject_cast<HomeExamPage*>(m_app->page<HomePage>()->tabContent(0));
        // After three Next clicks the position is 4, and the card shows it.
        QTRY_COMPARE(dashboard->findChild<DashboardCard*>(QStringLiteral("practiceCard"))->line(2)->text(),
                     QStringLiteral("4"));
        QVERIFY(backend().clearRequests());
        click(dashboard->control(Action::Practice));
        QTRY_COMPARE(m_app->routeName(), QStringLiteral("exam"));
        exam = m_app->page<ExamPage>();
        QTRY_COMPARE(exam->questionAreaState(), QStringLiteral("question"));
        // The practice reopens at the stored position without asking the backend again.
        QCOMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/4"));
        QVERIFY(targets(backend(), QStringLiteral("questions_practice")).isEmpty());
    }

    // Two rows. When practice's list is refused, the app stays home. When the difficult list is
    // refused, the exam screen still opens and its question area is empty.
    void refusedListStopsThePracticeButNotTheDifficultQuestions_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("route");
        QTest::newRow("practice stays") << Action::Practice << "questions_practice"
                                        << "home";
        QTest::newRow("difficult opens") << Action::Difficult << "questions_simplify"
                                         << "exam";
    }

    void refusedListStopsThePracticeButNotTheDifficultQuestions()
    {
        QFETCH(Action, action);
        QFETCH(QString, endpoint);
        QFETCH(QString, route);
        storeLearner(backend(), QStringLiteral("zh"), 1, true);
        HomeExamPage* dashboard = startOnDashboard();
        QVERIFY(dashboard);
        QVERIFY(backend().setFault(endpoint, QStringLiteral("code"), 500));
        click(dashboard->control(action));
        // Exactly one request, so a refused list is not retried.
        QTRY_COMPARE(targets(backend(), endpoint).size(), 1);
        QTRY_COMPARE(m_app->routeName(), route);
        // After all requests finish, the route is checked again, so no late reply moved it.
        QTRY_COMPARE(HttpsManager::pendingCount(), 0);
        QCOMPARE(m_app->routeName(), route);
        // A refused list leaves no stored question state for C1, zh, subject 1.
        QVERIFY(!ExamServices::getQuestionsState(QStringLiteral("C1"), QStringLiteral("zh"), 1));
        if (route == QLatin1String("exam"))
            QTRY_COMPARE(m_app->page<ExamPage>()->questionAreaState(), QStringLiteral("empty"));
    }

    // The practice size depends on the window state: 16.1 when the window is restored, 16.0 when
    // it is maximised.
    void fontSizeRule_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<double>("practiceSize");
        QTest::newRow("restored window") << false << 16.1;
        QTest::newRow("maximised window") << true << 16.0;
    }

    void fontSizeRule()
    {
        QFETCH(bool, maximised);
        QFETCH(double, practiceSize);
        storeLearner(backend(), QStringLiteral("zh"), 1, true);
        HomeExamPage* dashboard = startOnDashboard();
        QVERIFY(dashboard);
        if (maximised)
            m_app->window()->showMaximized();
        // Waits until the shell itself reports the requested state before the sizes are compared.
        QTRY_COMPARE(m_app->context().shell->isMaximized(), maximised);
        SettingsProvider* settings = m_app->context().providers->settings();
        // The size is 16.0 on the dashboard before any action.
        QCOMPARE(settings->fontSize(), 16.0);

        click(dashboard->control(Action::Practice));
        QTRY_COMPARE(m_app->routeName(), QStringLiteral("exam"));
        QCOMPARE(settings->fontSize(), practiceSize);

        QVERIFY(m_app->router().go(QStringLiteral("home")));
        dashboard = qobject_cast<HomeExamPage*>(m_app->page<HomePage>()->tabContent(0));
        QTRY_VERIFY(!dashboard->isLoading());
        click(dashboard->control(Action::MockExam));
        // The mock-exam card sets its size and route at once, so both are checked without waiting.
        QCOMPARE(settings->fontSize(), HomeExamPage::MockExamFontSize);
        QCOMPARE(m_app->routeName(), QStringLiteral("simulated_exam_one"));
        // The exam type changes only for a mock-exam screen that is there to use it.
        if (m_app->router().isBuilt(QStringLiteral("simulated_exam_one")))
            QCOMPARE(Storage::getData(StoreKeys::ExamType), Json("simulatedExam"));
        else
            QCOMPARE(Storage::getData(StoreKeys::ExamType), Json("practice"));
    }

    // Every control of the dashboard, every side-menu entry and every subject tab leads to a screen with a visible
    // way back and usable window buttons; a screen not built yet says so in the interface language, and nothing is
    // fetched for it.
    void everyControlLeadsSomewhereWithAWayBack_data()
    {
        // Four columns: the language, what is clicked, its index, and the expected route.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("kind"); // "control", "menu" or "tab"
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("route");
        // Maps each dashboard action to its row name and the route it must open.
        const struct
        {
            Action action;
            const char* name;
            const char* route;
        } controls[] = {
            {Action::Practice, "practice card", "exam"},
            {Action::MockExam, "mock-exam card", "simulated_exam_one"},
            {Action::Categories, "categories", "cate"},
            {Action::RoadSigns, "road signs", "traffic_accident"},
            {Action::Marked, "marked questions", "exam"},
            {Action::Wrong, "wrong questions", "exam"},
            {Action::ExamHall, "exam hall", "real_simulation_exam_entrance"},
            {Action::Difficult, "difficult questions", "exam"},
            {Action::Results, "results", "ranking"},
            {Action::Skills, "skills", "skill"},
        };
        // For each language: ten control rows, four side-menu rows and two subject-tab rows,
        // sixteen in all.
        for (const char* lang : {"uy", "zh"}) {
            for (const auto& control : controls)
                QTest::addRow("%s %s", lang, control.name)
                    << lang << "control" << int(control.action) << QString::fromLatin1(control.route);
            // Position 0 is "home", the menu's current entry; the loop starts at 1, so the rows
            // cover only the four others.
            const char* menu[] = {"home", "manual", "customer", "agent", "about"};
            for (int position = 1; position < 5; ++position)
                QTest::addRow("%s side menu %s", lang, menu[position])
                    << lang << "menu" << position << QString::fromLatin1(menu[position]);
            // Rows cover tab indexes 1 and 2, named 2 and 3. A tab switch keeps the route at home.
            for (int tab = 1; tab < 3; ++tab)
                QTest::addRow("%s subject tab %d", lang, tab + 1) << lang << "tab" << tab << "home";
        }
    }

    void everyControlLeadsSomewhereWithAWayBack()
    {
        QFETCH(QString, lang);
        QFETCH(QString, kind);
        QFETCH(int, which);
        QFETCH(QString, route);
        storeLearner(backend(), lang, 1, true);
        // A one-question practice list for subject 1 is stored before the dashboard starts.
        storeList(QStringLiteral("practice"), {questionId(1, lang)}, lang, 1);
        HomeExamPage* dashboard = startOnDashboard();
        QVERIFY(dashboard);
        QVERIFY(backend().clearRequests());
        // The navigation page that wraps the home page; its menu and window buttons are compared
        // later.
        auto* shell = qobject_cast<NavigationPage*>(m_app->router().currentShell());
        QVERIFY(shell);
        const QString notAvailable =
            lang == QLatin1String("zh") ? PlaceholderPage::ChineseText : PlaceholderPage::UyghurText;

        QWidget* shown = nullptr; // the part of the window that changed
        if (kind == QLatin1String("control")) {
            // The row's int is turned back into the action enum.
            click(dashboard->control(Action(which)));
            QTRY_COMPARE(m_app->routeName(), route);
            shown = m_app->router().currentPage();
        } else if (kind == QLatin1String("menu")) {
            click(shell->menuEntries().at(which));
            // Menu navigation is checked at once, without waiting.
            QCOMPARE(m_app->routeName(), route);
            shown = m_app->router().currentPage();
        } else {
            auto* home = m_app->page<HomePage>();
            QTest::mouseClick(home->tab(which), Qt::LeftButton);
            // For a tab, the changed part is the tab content, not a new page.
            shown = home->tabContent(which);
        }
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        // The learner is logged in, so no dialog may appear.
        QVERIFY(!DialogOverlay::topmost());

        // A screen not built yet says so, and nothing was fetched for it.
        if (auto* placeholder = qobject_cast<PlaceholderPage*>(shown)) {
            QVERIFY(placeholder->message()->isVisible());
            QCOMPARE(placeholder->message()->text(), notAvailable);
            QVERIFY(targets(backend(), QStringLiteral("questions_exam")).isEmpty());
        } else if (kind != QLatin1String("tab")) {
            QVERIFY2(m_app->router().isBuilt(route), qPrintable(route));
        }

        // The way back and the window buttons.
        WindowButtons* buttons = nullptr;
        // Pages inside the navigation shell must keep that same shell, its window buttons and a
        // visible first menu entry as the way back. Any other page needs its own header with a
        // back button and window buttons.
        if (m_app->router().isShellPage(m_app->routeName())) {
            QCOMPARE(m_app->router().currentShell(), shell);
            buttons = shell->windowButtons();
            QVERIFY(shell->menuEntries().first()->isVisible());
        } else {
            auto* header = shown->findChild<HeaderTitle*>();
            QVERIFY(header);
            QVERIFY(header->isVisible());
            QVERIFY(header->backButton()->isVisible());
            buttons = header->windowButtons();
        }
        QVERIFY(buttons->isVisible());
        // All three window buttons must be visible, enabled and of non-empty size.
        for (QWidget* button :
             {static_cast<QWidget*>(buttons->minimizeButton()), static_cast<QWidget*>(buttons->maximizeButton()),
              static_cast<QWidget*>(buttons->closeButton())})
            QVERIFY(button->isVisible() && button->isEnabled() && !button->size().isEmpty());

        // The way back depends on how the screen was reached: tab 0 for tabs, the first menu entry
        // for shell pages, the header's back button otherwise.
        if (kind == QLatin1String("tab")) {
            QTest::mouseClick(m_app->page<HomePage>()->tab(0), Qt::LeftButton);
            QCOMPARE(m_app->page<HomePage>()->currentIndex(), 0);
        } else if (m_app->router().isShellPage(m_app->routeName())) {
            click(shell->menuEntries().first());
            QCOMPARE(m_app->routeName(), QStringLiteral("home"));
        } else {
            click(shown->findChild<HeaderTitle*>()->backButton());
            QCOMPARE(m_app->routeName(), QStringLiteral("home"));
        }
    }

    // Whatever dialog is open, the window's own buttons answer: the close button ends the program, and the others
    // react to the pointer. The clicks go to the window as a learner's would, so whatever lies on top gets them.
    void theCloseButtonWorksWhateverDialogIsOpen_data()
    {
        // Six rows covering every dialog the test opens: login (with and without a reachable
        // backend), licence type, and the three exam-screen dialogs.
        QTest::addColumn<QString>("dialog");
        QTest::newRow("login dialog") << "login";
        QTest::newRow("login dialog, backend out of reach") << "login offline";
        QTest::newRow("licence-type dialog") << "licence type";
        QTest::newRow("answer view") << "answer view";
        QTest::newRow("practice settings") << "settings";
        QTest::newRow("answer sheet") << "answer sheet";
    }

    void theCloseButtonWorksWhateverDialogIsOpen()
    {
        QFETCH(QString, dialog);
        // The login rows need a logged-out learner; the others need one who is logged in, so the
        // exam screen opens.
        const bool loggedIn = !dialog.startsWith(QLatin1String("login"));
        storeLearner(backend(), QStringLiteral("zh"), 1, loggedIn);
        // A two-question practice list is stored for subject 1 before the dashboard starts.
        storeList(QStringLiteral("practice"),
                  {questionId(1, QStringLiteral("zh")), questionId(2, QStringLiteral("zh"))}, QStringLiteral("zh"), 1);
        HomeExamPage* dashboard = startOnDashboard();
        QVERIFY(dashboard);
        QWidget* window = m_app->window();
        // The shell's buttons are the default; dialogs on the exam screen use the exam header's
        // buttons instead.
        WindowButtons* buttons = qobject_cast<NavigationPage*>(m_app->router().currentShell())->windowButtons();

        if (dialog == QLatin1String("login")) {
            click(dashboard->control(Action::Practice));
        } else if (dialog == QLatin1String("login offline")) {
            HttpSettings unreachable = HttpsManager::settings();
            unreachable.baseUrl = QStringLiteral("https://127.0.0.1:%1/computer/").arg(closedPort());
            HttpsManager::configure(unreachable);
            click(dashboard->control(Action::Practice));
            // Waiting until no request is pending lets the failed login request finish before the
            // backend is restored.
            QTRY_COMPARE(HttpsManager::pendingCount(), 0);
            useBackend(backend());
        } else if (dialog == QLatin1String("licence type")) {
            // The licence-type box in the navigation shell opens the licence-type dialog.
            click(qobject_cast<NavigationPage*>(m_app->router().currentShell())->carTypeBox());
        } else {
            click(dashboard->control(Action::Practice));
            QTRY_COMPARE(m_app->routeName(), QStringLiteral("exam"));
            auto* exam = m_app->page<ExamPage>();
            QTRY_COMPARE(exam->questionAreaState(), QStringLiteral("question"));
            buttons = exam->findChild<HeaderTitle*>()->windowButtons();
            if (dialog == QLatin1String("answer view"))
                click(exam->bottomBar()->showAnswerButton());
            else if (dialog == QLatin1String("settings"))
                click(exam->bottomBar()->settingsButton());
            else
                click(exam->bottomBar()->counter());
        }
        // Captures the exam page as it is now, or null off the exam screen. A dialog counts as
        // open when a settled overlay is on top or the exam page has an answer sheet, because the
        // sheet is tracked by the exam page, not by DialogOverlay.
        const auto dialogOpen = [exam = m_app->page<ExamPage>()] {
            return (DialogOverlay::topmost() && !DialogOverlay::topmost()->isAnimating()) ||
                   (exam && exam->answerSheet());
        };
        QTRY_VERIFY(dialogOpen());
        // Gives the bottom sheet its slide time plus a 50 ms margin before the pointer moves.
        QTest::qWait(BottomSheet::AnimationMs + 50); // the sheet has slid up

        // The pointer over a window button reaches it (it shows its hover picture), not the dialog's barrier.
        WindowButton* minimize = buttons->minimizeButton();
        // Maps the button's centre into window coordinates and moves the pointer through the
        // window handle, so the event is routed like a real pointer to whatever lies on top.
        const QPoint overMinimize = minimize->mapTo(window, minimize->rect().center());
        QTest::mouseMove(window->windowHandle(), overMinimize);
        QTRY_VERIFY(minimize->isHovered());
        // The hover leaves the dialog open.
        QVERIFY(dialogOpen());

        WindowButton* close = buttons->closeButton();
        // The click also goes through the window handle; the window hiding shows the close button
        // received it.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, close->mapTo(window, close->rect().center()));
        QTRY_VERIFY(!window->isVisible());
    }

    void tabsStoreTheSubject()
    {
        // The learner is stored with subject 4, yet the first tab's subject 1 is what gets stored.
        storeLearner(backend(), QStringLiteral("zh"), 4, true);
        m_app->start();
        auto* home = m_app->page<HomePage>();
        QVERIFY(home);
        // The first tab's subject is stored when the tab page is made.
        QCOMPARE(Storage::getData(StoreKeys::Subject), Json(1));
        QCOMPARE(home->tab(0)->text(), QStringLiteral("科目一"));
        // Tab index is subject minus 1. The order 4, 2, 3, 1 makes each click change the stored
        // value from the one before, so every comparison proves a new write.
        const int expected[] = {4, 2, 3, 1};
        for (const int subject : expected) {
            QTest::mouseClick(home->tab(subject - 1), Qt::LeftButton);
            QCOMPARE(Storage::getData(StoreKeys::Subject), Json(subject));
            QCOMPARE(home->currentIndex(), subject - 1);
            QVERIFY(home->tab(subject - 1)->isChecked());
        }
        // Tab 3 holds a dashboard, and that dashboard is for subject 4.
        QVERIFY(qobject_cast<HomeExamPage*>(home->tabContent(3)));
        QCOMPARE(qobject_cast<HomeExamPage*>(home->tabContent(3))->subject(), 4);
    }

    void dashboardTexts_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("subject");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("difficult");
        QTest::addColumn<QString>("practice");
        // Subject 4 of the test content has 2 questions, 1 of them difficult; subject 1 has 100, 10 difficult.
        QTest::newRow("subject 4 in Chinese") << "zh" << 4 << "C1 小型汽车"
                                              << "总共 2 题"
                                              << "难 1 题"
                                              << "顺序练习";
        QTest::newRow("subject 1 in Uyghur") << "uy" << 1 << "C1 كىچىك ماشىنا"
                                             << "جەمئىي 100 سۇئال"
                                             << "قىيىن 10 سۇئال"
                                             << "تەرتىپلىك مەشىق";
    }

    void dashboardTexts()
    {
        QFETCH(QString, lang);
        QFETCH(int, subject);
        QFETCH(QString, title);
        QFETCH(QString, total);
        QFETCH(QString, difficult);
        QFETCH(QString, practice);
        storeLearner(backend(), lang, subject, true);
        // Subject 4 is reached through tab 3.
        HomeExamPage* dashboard = startOnDashboard(subject);
        QVERIFY(dashboard);
        auto* card = dashboard->findChild<DashboardCard*>(QStringLiteral("practiceCard"));
        QCOMPARE(card->line(0)->text(), title);
        QCOMPARE(card->line(1)->text(), total);
        // The position line shows 1 before any practice.
        QCOMPARE(card->line(2)->text(), QStringLiteral("1"));
        QCOMPARE(card->line(3)->text(), practice);
        // The position stands out in bold green on the blue card.
        QCOMPARE(card->line(2)->palette().color(QPalette::WindowText), Palette::OnCardHighlight);
        QCOMPARE(card->line(2)->font().weight(), QFont::Bold);
        // paintsColour checks the colour as actually rendered, not just as set in the palette.
        QVERIFY(paintsColour(card->line(2), Palette::OnCardHighlight));
        QVERIFY(paintsColour(card->line(3), Palette::OnBrand));
        QCOMPARE(qobject_cast<DashboardButton*>(dashboard->control(Action::Difficult))->label()->text(), difficult);
        // Chinese lays out left to right; Uyghur right to left.
        QCOMPARE(m_app->root()->layoutDirection(), lang == QLatin1String("zh") ? Qt::LeftToRight : Qt::RightToLeft);
    }
};

// Creates the application object and runs the slots; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestPracticeDashboard)
#include "tst_practice_dashboard.moc"
