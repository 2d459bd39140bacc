// The screens that wait for the backend, when the backend fails: each says so in the interface language and
// offers a retry, fills as soon as the backend answers again (a retry click, or the background retries with
// growing pauses) and never loses a stored answer meanwhile. Driven like a learner against the sample backend's
// fault switches on loopback.
#include "PracticeContent.h"
#include "PracticeHarness.h"

#include "ManualTimerSource.h"
#include "l10n/AppLocalizations.h"
#include "pages/cate/CatePage.h"
#include "pages/exam/ExamPage.h"
#include "pages/exam/OptionRow.h"
#include "pages/home/HomeExamPage.h"
#include "pages/home/HomePage.h"
#include "pages/info/AboutPage.h"
#include "pages/info/ContactPage.h"
#include "pages/navigation/CarTypeCell.h"
#include "pages/navigation/CarTypeDialog.h"
#include "pages/real/RealSimulationExamEntrancePage.h"
#include "pages/real/RealSimulationExamPage.h"
#include "pages/simulated/SimulatedExam.h"
#include "pages/simulated/SimulatedExamOne.h"
#include "pages/skill/ArticleList.h"
#include "pages/skill/ManualPage.h"
#include "pages/skill/SkillPage.h"
#include "pages/traffic/TrafficAccidentPage.h"
#include "pages/video/HomeMoviePage.h"
#include "pages/video/VideoPageDetailPage.h"
#include "panels/LoadFailedView.h"
#include "provider/ExamProvider.h"
#include "provider/HomeProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/RetryBackoff.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/DialogOverlay.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace practice_test;
using namespace std::chrono_literals;
using kelvatra::test::BackendProcess;

Q_DECLARE_METATYPE(HomeExamPage::Action)

namespace {
constexpr int InactivityMs = 1500; // the stalled reply ends after this, instead of the program's 30 s

const char* const FaultKinds[] = {"status", "wrong-types", "truncated", "invalid-utf8", "empty", "drop", "stall"};

// A screen of the table: the endpoint its data comes from and whether it needs a logged-in learner.
struct ScreenSpec
{
    const char* name;
    const char* endpoint;
    bool loggedIn;
};
const ScreenSpec Screens[] = {
    {"licence dialog", "home", false},
    {"dashboard", "home", false},
    {"practice", "questions_details", false},
    {"categories", "questions_cate", false},
    {"road signs", "exam_icon", false},
    {"mock exam entrance", "questions_exam", true},
    {"mock exam", "questions_details", true},
    {"exam hall entrance", "questions_exam", true},
    {"exam hall", "questions_details", true},
    {"about", "get_about", false},
    {"agent", "get_agent", false},
    {"customer", "get_customer", false},
    {"skills", "skill", false},
    {"manual", "skill", false},
    {"videos", "movie", false},
    {"video player", "video_detail", true},
};

QString line(const QString& locale)
{
    return AppLocalizations::of(locale).serverUnreachable();
}

void click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// The failure state as a learner sees it: the line in the language in force and a retry button to press.
bool showsFailure(const LoadFailedView* view, const QString& locale)
{
    return view && view->isVisible() && view->line()->isVisible() && view->line()->text() == line(locale) &&
           view->retryButton()->isVisible() && view->retryButton()->isEnabled() &&
           view->retryButton()->text() == AppLocalizations::of(locale).retry();
}
} // namespace

class TestPracticeFailures : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_content;
    std::unique_ptr<BackendProcess> m_backend;
    std::unique_ptr<PracticeHarness> m_app;
    // Outlives the program of each test: its timers are made here.
    std::unique_ptr<ManualTimerSource> m_clock;

    static QList<qint64> ids(const QString& lang, int count)
    {
        QList<qint64> list;
        for (int n = 1; n <= count; ++n)
            list.append(questionId(n, lang));
        return list;
    }

    static CarTypeDialog* carTypeDialog()
    {
        DialogOverlay* overlay = DialogOverlay::topmost();
        return overlay ? qobject_cast<CarTypeDialog*>(overlay->panel()) : nullptr;
    }

    HomeExamPage* dashboard() const
    {
        auto* home = m_app->page<HomePage>();
        return home ? qobject_cast<HomeExamPage*>(home->tabContent(0)) : nullptr;
    }

    // What the test looks at on the screen under test: its failure view, and whether the data has arrived.
    struct Opened
    {
        LoadFailedView* failed = nullptr;
        std::function<bool()> filled;
    };

    // Opens the mock exam or the exam hall from the dashboard, as the learner does; its entrance page.
    template <typename Entrance> Entrance* openEntrance(HomeExamPage::Action action, const char* route)
    {
        if (!QTest::qWaitFor([this] { return dashboard() && !dashboard()->isLoading(); }, 10000))
            return nullptr;
        click(dashboard()->control(action));
        if (!QTest::qWaitFor([this, route] { return m_app->routeName() == QLatin1String(route); }, 10000))
            return nullptr;
        return m_app->page<Entrance>();
    }

    // The screens added to the table after the practice screens: each opened the way a learner opens it.
    Opened openContentScreen(const QString& screen)
    {
        Opened opened;
        const auto articles = [](ArticleList* list) {
            return Opened{list->failedView(), [list] { return !list->rows().isEmpty(); }};
        };
        const auto contact = [this](const char* route) {
            m_app->router().go(QString::fromLatin1(route));
            ContactPage* page = m_app->page<ContactPage>();
            return page ? Opened{page->failedView(), [page] { return !page->cards().isEmpty(); }} : Opened{};
        };
        ExamProvider* engine = m_app->context().providers->exam();
        if (screen == QLatin1String("mock exam entrance")) {
            auto* page = openEntrance<SimulatedExamOne>(HomeExamPage::Action::MockExam, "simulated_exam_one");
            if (page)
                opened = {page->failedView(),
                          [page, engine] { return page->startButton()->isVisible() && !engine->data().isEmpty(); }};
        } else if (screen == QLatin1String("exam hall entrance")) {
            auto* page = openEntrance<RealSimulationExamEntrancePage>(HomeExamPage::Action::ExamHall,
                                                                      "real_simulation_exam_entrance");
            if (page)
                opened = {page->failedView(), [page] { return page->confirmButton()->isVisible(); }};
        } else if (screen == QLatin1String("mock exam")) {
            auto* entrance = openEntrance<SimulatedExamOne>(HomeExamPage::Action::MockExam, "simulated_exam_one");
            if (entrance && QTest::qWaitFor([engine] { return !engine->loading(); }, 10000)) {
                click(entrance->startButton());
                if (auto* page = m_app->page<SimulatedExam>())
                    opened = {page->failedView(), [page] { return page->upperArea()->isVisible(); }};
            }
        } else if (screen == QLatin1String("exam hall")) {
            auto* entrance = openEntrance<RealSimulationExamEntrancePage>(HomeExamPage::Action::ExamHall,
                                                                          "real_simulation_exam_entrance");
            if (entrance && QTest::qWaitFor([engine] { return !engine->loading(); }, 10000)) {
                click(entrance->confirmButton());
                if (auto* page = m_app->page<RealSimulationExamPage>())
                    opened = {page->failedView(), [page] { return !page->questionTitle()->text().isEmpty(); }};
            }
        } else if (screen == QLatin1String("about")) {
            m_app->router().go(QStringLiteral("about"));
            if (AboutPage* page = m_app->page<AboutPage>())
                opened = {page->failedView(), [page] { return !page->aboutData().empty(); }};
        } else if (screen == QLatin1String("agent")) {
            opened = contact("agent");
        } else if (screen == QLatin1String("customer")) {
            opened = contact("customer");
        } else if (screen == QLatin1String("skills")) {
            m_app->router().go(QStringLiteral("skill"));
            if (SkillPage* page = m_app->page<SkillPage>())
                opened = articles(page->list());
        } else if (screen == QLatin1String("manual")) {
            m_app->router().go(QStringLiteral("manual"));
            if (ManualPage* page = m_app->page<ManualPage>())
                opened = articles(page->list());
        } else if (screen == QLatin1String("videos")) {
            auto* home = m_app->page<HomePage>();
            if (home) {
                home->selectTab(1);
                if (auto* page = qobject_cast<HomeMoviePage*>(home->tabContent(1)))
                    opened = {page->failedView(), [page] { return !page->cards().isEmpty(); }};
            }
        } else if (screen == QLatin1String("video player")) {
            m_app->router().go(QStringLiteral("video_detail"), {{QStringLiteral("id"), QStringLiteral("1")}});
            if (auto* page = m_app->page<VideoPageDetailPage>())
                opened = {page->failedView(), [page] { return !page->chapterCards().isEmpty(); }};
        }
        return opened;
    }

    ExamPage* openPractice()
    {
        m_app->router().go(QStringLiteral("exam"),
                           {{QStringLiteral("suject"), QStringLiteral("1")}, {QStringLiteral("source"), QVariant()}});
        return m_app->page<ExamPage>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(writeContent(m_content.path(), 40));
        BackendProcess::Options options;
        options.contentDir = m_content.path();
        m_backend = std::make_unique<BackendProcess>(options);
        QVERIFY2(m_backend->start(), qPrintable(m_backend->errorString()));
        useBackend(*m_backend);
        HttpSettings settings = HttpsManager::settings();
        settings.replyInactivityMs = InactivityMs;
        HttpsManager::configure(settings);
    }

    void init()
    {
        QVERIFY(m_backend->reset());
        m_clock = std::make_unique<ManualTimerSource>();
        m_app = std::make_unique<PracticeHarness>();
        QVERIFY(m_app->storeOpen());
    }

    void cleanup()
    {
        m_app.reset();
        m_clock.reset();
        QTRY_COMPARE_WITH_TIMEOUT(HttpsManager::pendingCount(), 0, 10000);
    }

    void everyFaultShowsTheFailureAndRetryFillsTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("lang");
        for (const ScreenSpec& screen : Screens) {
            for (const char* kind : FaultKinds) {
                // Both languages across the table, one per row so that the table stays short.
                const QString lang =
                    (qstrcmp(kind, "truncated") == 0 || qstrcmp(kind, "drop") == 0 || qstrcmp(kind, "stall") == 0)
                        ? QStringLiteral("zh")
                        : QStringLiteral("uy");
                QTest::addRow("%s, %s, %s", screen.name, kind, qPrintable(lang))
                    << QString::fromLatin1(screen.name) << QString::fromLatin1(screen.endpoint) << screen.loggedIn
                    << QString::fromLatin1(kind) << lang;
            }
        }
    }

    void everyFaultShowsTheFailureAndRetryFillsTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, endpoint);
        QFETCH(bool, loggedIn);
        QFETCH(QString, kind);
        QFETCH(QString, lang);
        const QString locale = lang == QLatin1String("zh") ? QStringLiteral("zh") : QStringLiteral("uz");

        const bool practice = screen == QLatin1String("practice");
        if (screen == QLatin1String("licence dialog")) {
            // A first run: no licence type stored; only the language.
            if (lang == QLatin1String("zh"))
                Storage::setData(StoreKeys::Lang, "zh");
        } else {
            storeLearner(*m_backend, lang, 1, loggedIn);
        }
        if (practice)
            storeList(QStringLiteral("practice"), ids(lang, 10), lang, 1);
        QVERIFY(m_backend->setFault(endpoint, kind));

        m_app->start();
        LoadFailedView* failed = nullptr;
        QWidget* retry = nullptr;
        std::function<bool()> filled;
        if (screen == QLatin1String("licence dialog")) {
            QTRY_VERIFY_WITH_TIMEOUT(carTypeDialog(), 10000);
            CarTypeDialog* dialog = carTypeDialog();
            failed = dialog->failedView();
            QTRY_VERIFY_WITH_TIMEOUT(showsFailure(failed, locale), 10000);
            // No empty grids and no confirm button that cannot do anything.
            QVERIFY(dialog->carCells().isEmpty());
            QVERIFY(!dialog->confirmButton()->isEnabled());
            filled = [dialog] { return !dialog->carCells().isEmpty() && dialog->confirmButton()->isEnabled(); };
        } else if (screen == QLatin1String("dashboard")) {
            QTRY_VERIFY_WITH_TIMEOUT(dashboard(), 10000);
            HomeExamPage* page = dashboard();
            failed = page->failedView();
            QTRY_VERIFY_WITH_TIMEOUT(showsFailure(failed, locale), 10000);
            QVERIFY(page->isLoading()); // the dashboard's controls are not shown
            filled = [page] {
                return !page->isLoading() && page->control(HomeExamPage::Action::Practice)->isVisible();
            };
        } else if (screen == QLatin1String("categories")) {
            m_app->router().go(QStringLiteral("cate"));
            CatePage* page = m_app->page<CatePage>();
            QVERIFY(page);
            failed = page->failedView();
            QTRY_VERIFY_WITH_TIMEOUT(showsFailure(failed, locale), 10000);
            QVERIFY(page->rows().isEmpty());
            filled = [page] { return !page->rows().isEmpty(); };
        } else if (screen == QLatin1String("road signs")) {
            m_app->router().go(QStringLiteral("traffic_accident"));
            TrafficAccidentPage* page = m_app->page<TrafficAccidentPage>();
            QVERIFY(page);
            failed = page->failedView();
            QTRY_VERIFY_WITH_TIMEOUT(showsFailure(failed, locale), 10000);
            QVERIFY(page->rows().isEmpty());
            filled = [page] { return !page->rows().isEmpty(); };
        } else if (!practice) {
            const Opened opened = openContentScreen(screen);
            QVERIFY2(opened.failed, "the screen did not open");
            failed = opened.failed;
            QTRY_VERIFY_WITH_TIMEOUT(showsFailure(failed, locale), 10000);
            QVERIFY(!opened.filled()); // nothing of the data meanwhile: no empty list that looks finished
            filled = opened.filled;
        } else {
            ExamPage* exam = openPractice();
            QVERIFY(exam);
            failed = exam->failedView();
            QTRY_COMPARE_WITH_TIMEOUT(exam->questionAreaState(), QStringLiteral("failed"), 10000);
            QVERIFY(showsFailure(failed, locale));
            filled = [exam] { return exam->questionAreaState() == QLatin1String("question"); };
        }
        retry = failed->retryButton();
        // For the screenshots of the failure state: KELVATRA_SCREENSHOT_DIR=<folder>.
        if (const QString folder = qEnvironmentVariable("KELVATRA_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QTest::qWait(300); // the dialog's entrance
            const QString name =
                QStringLiteral("%1/failed-%2-%3-%4.png").arg(folder, QString(screen).replace(u' ', u'-'), kind, lang);
            QVERIFY(m_app->window()->grab().save(name));
        }

        // The backend recovers; the learner's click fills the screen without a restart.
        QVERIFY(m_backend->clearFaults());
        click(retry);
        QTRY_VERIFY_WITH_TIMEOUT(filled(), 10000);
        QVERIFY(!failed->isVisible());
    }

    void practiceAndDifficultListsSayWhenTheyCannotBeFetched_data()
    {
        QTest::addColumn<HomeExamPage::Action>("action");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("kind");
        QTest::newRow("practice card, status 500") << HomeExamPage::Action::Practice << "questions_practice"
                                                   << "status";
        QTest::newRow("practice card, wrong types") << HomeExamPage::Action::Practice << "questions_practice"
                                                    << "wrong-types";
        QTest::newRow("difficult questions, dropped") << HomeExamPage::Action::Difficult << "questions_simplify"
                                                      << "drop";
        QTest::newRow("difficult questions, stalled") << HomeExamPage::Action::Difficult << "questions_simplify"
                                                      << "stall";
    }

    void practiceAndDifficultListsSayWhenTheyCannotBeFetched()
    {
        QFETCH(HomeExamPage::Action, action);
        QFETCH(QString, endpoint);
        QFETCH(QString, kind);
        storeLearner(*m_backend, QStringLiteral("zh"), 1, true);
        QVERIFY(m_backend->setFault(endpoint, kind));
        m_app->start();
        QTRY_VERIFY_WITH_TIMEOUT(dashboard() && !dashboard()->isLoading(), 10000);
        HomeExamPage* page = dashboard();
        QVERIFY(!page->listFailedView()->isVisible());

        click(page->control(action));
        QTRY_VERIFY_WITH_TIMEOUT(showsFailure(page->listFailedView(), QStringLiteral("zh")), 10000);
        // The dashboard stays usable meanwhile: its controls are still there.
        QVERIFY(page->control(HomeExamPage::Action::Categories)->isVisible());
        QCOMPARE(m_app->routeName(), QStringLiteral("home"));

        // The backend recovers: the retry fetches the list and opens it.
        QVERIFY(m_backend->clearFaults());
        click(page->listFailedView()->retryButton());
        QTRY_COMPARE_WITH_TIMEOUT(m_app->routeName(), QStringLiteral("exam"), 10000);
    }

    // After a failed practice-list fetch the background retry that succeeds stores the list and clears the
    // failure line, but does not open the practice screen by itself: the learner may be doing something else by
    // then. The card opens the stored list at once, without asking again.
    void aBackgroundRetryStoresTheListWithoutCarryingTheLearnerOff()
    {
        const QString lang = QStringLiteral("zh");
        storeLearner(*m_backend, lang, 1, true);
        QVERIFY(m_backend->setFault(QStringLiteral("questions_practice"), QStringLiteral("status"), 500, 1));
        m_app->start();
        QTRY_VERIFY_WITH_TIMEOUT(dashboard() && !dashboard()->isLoading(), 10000);
        HomeExamPage* page = dashboard();
        click(page->control(HomeExamPage::Action::Practice));
        QTRY_VERIFY_WITH_TIMEOUT(showsFailure(page->listFailedView(), QStringLiteral("zh")), 10000);
        // Another list is put in use meanwhile (as a mock exam started in between would).
        Storage::setData(StoreKeys::ExamType, ExamServices::SimulatedExam);

        // The first background retry comes after the first pause and succeeds.
        QTRY_VERIFY_WITH_TIMEOUT(!page->listFailedView()->isVisible(), RetryBackoff::FirstPause.count() + 10000);
        QCOMPARE(targets(*m_backend, QStringLiteral("questions_practice")).size(), 2);
        QTest::qWait(200);
        QCOMPARE(m_app->routeName(), QStringLiteral("home"));
        // Stored as the practice list, and the list in use stays the one the learner has.
        const std::optional<Json> record = ExamServices::getQuestionsStorage(QStringLiteral("C1"), lang, 1);
        QVERIFY(record && ExamServices::examTypeRecord(*record, QStringLiteral("practice")));
        QVERIFY(!ExamServices::examTypeRecord(*record, QStringLiteral("simulatedExam")));
        QCOMPARE(Storage::getData(StoreKeys::ExamType), Json(ExamServices::SimulatedExam));

        // The card opens the stored list straight away, as the list in use.
        click(page->control(HomeExamPage::Action::Practice));
        QTRY_COMPARE_WITH_TIMEOUT(m_app->routeName(), QStringLiteral("exam"), 10000);
        QCOMPARE(targets(*m_backend, QStringLiteral("questions_practice")).size(), 2);
        QCOMPARE(Storage::getData(StoreKeys::ExamType), Json(ExamServices::Practice));
    }

    // A background retry of the practice list is still on its way when the learner clicks the difficult
    // questions: that click is not lost waiting for the retry, its list opens and is the one in use.
    void aClickForAnotherListOvertakesABackgroundRetry()
    {
        storeLearner(*m_backend, QStringLiteral("uy"), 1, true);
        QVERIFY(m_backend->setFault(QStringLiteral("questions_practice"), QStringLiteral("status"), 500, 1));
        m_app->start();
        QTRY_VERIFY_WITH_TIMEOUT(dashboard() && !dashboard()->isLoading(), 10000);
        HomeExamPage* page = dashboard();
        click(page->control(HomeExamPage::Action::Practice));
        QTRY_VERIFY_WITH_TIMEOUT(showsFailure(page->listFailedView(), QStringLiteral("uz")), 10000);
        // The next answer for the practice list takes its time: the background retry is out when the click comes.
        QVERIFY(m_backend->setFault(QStringLiteral("questions_practice"), QStringLiteral("stall"), 0, 1));
        QTRY_COMPARE_WITH_TIMEOUT(targets(*m_backend, QStringLiteral("questions_practice")).size(), 2,
                                  RetryBackoff::FirstPause.count() + 10000);
        click(page->control(HomeExamPage::Action::Difficult));
        QTRY_COMPARE_WITH_TIMEOUT(m_app->routeName(), QStringLiteral("exam"), 10000);
        QCOMPARE(targets(*m_backend, QStringLiteral("questions_simplify")).size(), 1);
        QCOMPARE(Storage::getData(StoreKeys::ExamType), Json(ExamServices::Simplify));
        // The overtaken retry ends (the stalled answer is given up) without taking the learner anywhere else.
        QTest::qWait(InactivityMs + 500);
        QCOMPARE(m_app->routeName(), QStringLiteral("exam"));
        QCOMPARE(Storage::getData(StoreKeys::ExamType), Json(ExamServices::Simplify));
    }

    // The mock-exam list that could not be fetched comes back by itself: the entrance trades its failure line for
    // the two ways in, with no click, and the exam then has its questions.
    void theMockExamListComesBackByItself()
    {
        storeLearner(*m_backend, QStringLiteral("uy"), 1, true);
        QVERIFY(m_backend->setFault(QStringLiteral("questions_exam"), QStringLiteral("drop"), 0, 1));
        m_app->start();
        Opened entrance = openContentScreen(QStringLiteral("mock exam entrance"));
        QVERIFY(entrance.failed);
        QTRY_VERIFY_WITH_TIMEOUT(showsFailure(entrance.failed, QStringLiteral("uz")), 10000);
        ExamProvider* engine = m_app->context().providers->exam();
        QVERIFY(engine->listFailed());
        QTRY_VERIFY_WITH_TIMEOUT(entrance.filled(), RetryBackoff::FirstPause.count() + 10000);
        QVERIFY(!entrance.failed->isVisible());
        QVERIFY(!engine->listFailed());
        QCOMPARE(targets(*m_backend, QStringLiteral("questions_exam")).size(), 2);
    }

    void backgroundRetriesWaitLongerEachTimeAndFillTheScreen()
    {
        storeLearner(*m_backend, QStringLiteral("uy"), 1, false);
        QVERIFY(m_backend->setFault(QStringLiteral("home"), QStringLiteral("status"), 500));
        ManualTimerSource& clock = *m_clock;
        const auto homeRequests = [this] { return int(targets(*m_backend, QStringLiteral("home")).size()); };
        const int before = homeRequests(); // the test's own look at the content
        m_app->start();
        // Before the first answer arrives: the retries run on the test's clock.
        m_app->context().providers->home()->setTimerSource(&clock);
        QTRY_VERIFY_WITH_TIMEOUT(dashboard() && showsFailure(dashboard()->failedView(), QStringLiteral("uz")), 10000);

        QTRY_COMPARE_WITH_TIMEOUT(HttpsManager::pendingCount(), 0, 10000);
        QCOMPARE(homeRequests() - before, 1);
        int sent = homeRequests();
        int failures = 1;
        // Each failed request makes the next pause longer (3 s, 6 s, 12 s); nothing is sent before it is over.
        for (; failures <= 3; ++failures) {
            const std::chrono::milliseconds pause = RetryBackoff::pauseAfter(failures);
            QCOMPARE(pause, RetryBackoff::FirstPause * (1 << (failures - 1)));
            clock.advance(pause - 100ms);
            QTest::qWait(200);
            QCOMPARE(homeRequests(), sent);
            clock.advance(100ms);
            QTRY_COMPARE_WITH_TIMEOUT(homeRequests(), sent + 1, 10000);
            ++sent;
            QTRY_COMPARE_WITH_TIMEOUT(clock.activeCount(), 1, 10000); // the next one is scheduled
        }
        QVERIFY(showsFailure(dashboard()->failedView(), QStringLiteral("uz")));

        // The backend recovers: the next background retry fills the dashboard, with no click.
        QVERIFY(m_backend->clearFaults());
        clock.advance(RetryBackoff::pauseAfter(failures));
        QTRY_VERIFY_WITH_TIMEOUT(!dashboard()->isLoading(), 10000);
        QVERIFY(!dashboard()->failedView()->isVisible());
        QCOMPARE(clock.activeCount(), 0); // nothing more scheduled
    }

    void leavingThePracticeScreenStopsItsRetries()
    {
        const QString lang = QStringLiteral("uy");
        storeLearner(*m_backend, lang, 1, false);
        storeList(QStringLiteral("practice"), ids(lang, 10), lang, 1);
        QVERIFY(m_backend->setFault(QStringLiteral("questions_details"), QStringLiteral("status"), 500));
        ManualTimerSource& clock = *m_clock;
        m_app->start();
        m_app->context().providers->exam()->setTimerSource(&clock);
        ExamPage* exam = openPractice();
        QVERIFY(exam);
        QTRY_COMPARE_WITH_TIMEOUT(exam->questionAreaState(), QStringLiteral("failed"), 10000);
        QCOMPARE(clock.activeCount(), 1);

        m_app->router().go(QStringLiteral("home"));
        QTRY_COMPARE_WITH_TIMEOUT(clock.activeCount(), 0, 10000);
        const qsizetype sent = targets(*m_backend, QStringLiteral("questions_details")).size();
        clock.advance(RetryBackoff::LongestPause);
        QTest::qWait(200);
        QCOMPARE(targets(*m_backend, QStringLiteral("questions_details")).size(), sent);
    }

    void pausesGrowToAMinute()
    {
        QCOMPARE(RetryBackoff::pauseAfter(1), 3000ms);
        QCOMPARE(RetryBackoff::pauseAfter(2), 6000ms);
        QCOMPARE(RetryBackoff::pauseAfter(5), 48000ms);
        QCOMPARE(RetryBackoff::pauseAfter(6), 60000ms);
        QCOMPARE(RetryBackoff::pauseAfter(40), 60000ms);
    }

    void failureLineFollowsTheLanguageSwitch()
    {
        storeLearner(*m_backend, QStringLiteral("uy"), 1, false);
        QVERIFY(m_backend->setFault(QStringLiteral("home"), QStringLiteral("drop")));
        m_app->start();
        QTRY_VERIFY_WITH_TIMEOUT(dashboard() && showsFailure(dashboard()->failedView(), QStringLiteral("uz")), 10000);
        QCOMPARE(dashboard()->failedView()->layoutDirection(), Qt::RightToLeft);
        m_app->context().providers->language()->setLocale(QStringLiteral("zh"));
        QTRY_VERIFY_WITH_TIMEOUT(dashboard() && showsFailure(dashboard()->failedView(), QStringLiteral("zh")), 10000);
        QCOMPARE(dashboard()->failedView()->layoutDirection(), Qt::LeftToRight);
        // The retry button shows its whole label.
        QPushButton* retry = dashboard()->failedView()->retryButton();
        QVERIFY(retry->width() >= retry->fontMetrics().horizontalAdvance(retry->text()));
    }

    void answersGivenWhileUnreachableStayBooked()
    {
        const QString lang = QStringLiteral("zh");
        storeLearner(*m_backend, lang, 1, false);
        storeList(QStringLiteral("practice"), ids(lang, 40), lang, 1);
        m_app->start();
        ExamPage* exam = openPractice();
        QVERIFY(exam);
        QTRY_COMPARE_WITH_TIMEOUT(exam->questionAreaState(), QStringLiteral("question"), 10000);

        // The backend goes away; the question on screen is answered anyway.
        QVERIFY(m_backend->setFault(QStringLiteral("questions_details"), QStringLiteral("status"), 500));
        ExamProvider* engine = m_app->context().providers->exam();
        QVERIFY(!exam->optionRows().isEmpty());
        QTest::mouseClick(exam->optionRows().constFirst(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(engine->answerNum() + engine->errorNum(), 1, 10000);
        const int right = engine->answerNum();

        // Far away from the fetched window: its records cannot be fetched now.
        engine->setCurrentIndex(4, 20);
        QTRY_COMPARE_WITH_TIMEOUT(exam->questionAreaState(), QStringLiteral("failed"), 10000);
        const std::optional<Json> record = ExamServices::getQuestionsStorage(ExamServices::storedCarName(), lang, 1);
        QVERIFY(record);
        const Json* practice = ExamServices::examTypeRecord(*record, QStringLiteral("practice"));
        QVERIFY(practice);
        QCOMPARE(ExamServices::answersOf(*practice).count(true), right);
        QCOMPARE(ExamServices::answersOf(*practice).count(false), 1 - right);

        // Back: the answered question is still answered, after the recovery too.
        QVERIFY(m_backend->clearFaults());
        click(exam->failedView()->retryButton());
        QTRY_COMPARE_WITH_TIMEOUT(exam->questionAreaState(), QStringLiteral("question"), 10000);
        QCOMPARE(engine->answerNum() + engine->errorNum(), 1);
    }
};

QTEST_MAIN(TestPracticeFailures)
#include "tst_practice_failures.moc"
