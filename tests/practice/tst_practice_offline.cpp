// Practice without a connection: the question records fetched earlier are kept in the question cache beside the
// store (the pictures in the picture loader's disk cache), so a learner whose connection drops goes on practising a
// stored list. Answers are booked as usual, a question never fetched says so in the interface language, and the
// header's notice says the program is offline until a request gets an answer again. Driven against the sample backend
// on loopback, stopped and started again on the same port half way through a list.
#include "PracticeContent.h"
#include "PracticeHarness.h"

#include "l10n/AppLocalizations.h"
#include "pages/exam/ExamPage.h"
#include "pages/exam/OptionRow.h"
#include "panels/HeaderTitle.h"
#include "panels/LoadFailedView.h"
#include "provider/ExamProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/ConnectionState.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/QuestionCache.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/DialogOverlay.h"
#include "widgets/NetworkImage.h"
#include "widgets/NetworkImageLoader.h"
#include "widgets/OfflineNotice.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace practice_test;
using kelvatra::test::BackendProcess;

namespace {
constexpr int ListLength = 100;

void click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

QString localeOf(const QString& lang)
{
    return lang == QLatin1String("zh") ? QStringLiteral("zh") : QStringLiteral("uz");
}
} // namespace

class TestPracticeOffline : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_content;
    QTemporaryDir m_state; // kept across a restart: the backend keeps its CA, the program keeps trusting it
    BackendProcess::Options m_options;
    std::unique_ptr<BackendProcess> m_backend;
    std::unique_ptr<PracticeHarness> m_app;

    ExamPage* openPractice()
    {
        m_app->router().go(QStringLiteral("exam"),
                           {{QStringLiteral("suject"), QStringLiteral("1")}, {QStringLiteral("source"), QVariant()}});
        return m_app->page<ExamPage>();
    }

    // For the screenshots: KELVATRA_SCREENSHOT_DIR=<folder>.
    void shoot(const QString& name) const
    {
        if (const QString folder = qEnvironmentVariable("KELVATRA_SCREENSHOT_DIR"); !folder.isEmpty())
            QVERIFY(m_app->window()->grab().save(folder + u'/' + name + QStringLiteral(".png")));
    }

    ExamProvider* engine() const { return m_app->context().providers->exam(); }

    // Shows question `index` of the list the way the answer sheet does.
    bool goTo(ExamPage* exam, int index)
    {
        engine()->setCurrentIndex(4, index);
        return QTest::qWaitFor(
            [this, exam, index] {
                return engine()->current() == index && exam->questionAreaState() != QLatin1String("loading") &&
                       !engine()->fetching();
            },
            10000);
    }

    // Answers the question on screen with its first option (and the confirm button of a multiple choice).
    bool answer(ExamPage* exam)
    {
        if (exam->questionAreaState() != QLatin1String("question") || exam->optionRows().isEmpty())
            return false;
        const int before = engine()->answerNum() + engine()->errorNum();
        click(exam->optionRows().constFirst());
        if (exam->confirmButton()->isVisible()) {
            // A multiple choice takes two options at least.
            click(exam->optionRows().at(1));
            click(exam->confirmButton());
        }
        if (!QTest::qWaitFor([this, before] { return engine()->answerNum() + engine()->errorNum() == before + 1; },
                             5000))
            return false;
        // A wrong answer opens its explanation; the learner closes it before going on.
        if (DialogOverlay* dialog = exam->answerDialog())
            dialog->dismiss();
        return QTest::qWaitFor([exam] { return !exam->answerDialog(); }, 5000);
    }

    static int storedAnswers(const QString& lang)
    {
        const std::optional<Json> record = ExamServices::getQuestionsStorage(QStringLiteral("C1"), lang, 1);
        const Json* practice = record ? ExamServices::examTypeRecord(*record, QStringLiteral("practice")) : nullptr;
        if (!practice)
            return -1;
        const AnswerList answers = ExamServices::answersOf(*practice);
        return answers.count(true) + answers.count(false);
    }

    bool startBackend()
    {
        m_backend = std::make_unique<BackendProcess>(m_options);
        if (!m_backend->start())
            return false;
        useBackend(*m_backend);
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(writeContent(m_content.path(), ListLength));
        m_options.contentDir = m_content.path();
        m_options.stateDir = m_state.path();
        QVERIFY2(startBackend(), qPrintable(m_backend->errorString()));
        // Started again on the same port, so that the program's address stays right.
        m_options.extraArguments = {QStringLiteral("--port"), QString::number(m_backend->baseUrl().port())};
    }

    void init()
    {
        if (!m_backend || !m_backend->isRunning())
            QVERIFY2(startBackend(), qPrintable(m_backend->errorString()));
        QVERIFY(m_backend->reset());
        m_app = std::make_unique<PracticeHarness>();
        QVERIFY(m_app->storeOpen());
        // Each test's program starts like a new process: no picture in memory from an earlier test.
        NetworkImageLoader::instance()->clearMemory();
    }

    void cleanup()
    {
        m_app.reset();
        QuestionCache::close();
        QuestionCache::setCapBytes(QuestionCache::DefaultCapBytes);
        QTRY_COMPARE_WITH_TIMEOUT(HttpsManager::pendingCount(), 0, 10000);
    }

    void practiceGoesOnWhenTheBackendStops_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("Chinese") << QStringLiteral("zh");
        QTest::newRow("Uyghur") << QStringLiteral("uy");
    }

    void practiceGoesOnWhenTheBackendStops()
    {
        QFETCH(QString, lang);
        const AppLocalizations& texts = AppLocalizations::of(localeOf(lang));
        storeLearner(*m_backend, lang, 1, false);
        QList<qint64> ids;
        for (int n = 1; n <= ListLength; ++n)
            ids.append(questionId(n, lang));
        storeList(QStringLiteral("practice"), ids, lang, 1);
        m_app->start();
        // Nothing of the cache at start-up: it opens with the first question records.
        QTRY_COMPARE_WITH_TIMEOUT(m_app->routeName(), QStringLiteral("home"), 10000);
        QVERIFY(!QuestionCache::isOpen());

        // Online: the first 25 questions answered, then a look further down the list (up to question 71).
        ExamPage* exam = openPractice();
        QVERIFY(exam);
        for (int n = 0; n < 25; ++n) {
            QVERIFY2(goTo(exam, n), qPrintable(QString::number(n)));
            QVERIFY2(answer(exam), qPrintable(QString::number(n)));
        }
        QVERIFY(goTo(exam, 40));
        QVERIFY(goTo(exam, 60));
        QCOMPARE(exam->questionAreaState(), QStringLiteral("question"));
        QVERIFY(QFile::exists(QuestionCache::filePath()));
        auto* notice = exam->findChild<OfflineNotice*>();
        QVERIFY(notice);
        QVERIFY(!notice->isVisible());

        // The backend goes away half way through the list. The learner leaves the practice and comes back.
        m_backend->stop();
        m_app->router().go(QStringLiteral("home"));
        exam = openPractice();
        QVERIFY(exam);
        notice = exam->findChild<OfflineNotice*>();
        QTRY_COMPARE_WITH_TIMEOUT(exam->questionAreaState(), QStringLiteral("question"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 10000);
        QCOMPARE(notice->text(), texts.offlineNotice());
        QVERIFY(ConnectionState::instance()->offline());

        // 25 more answers from the kept records: 50 in all, each booked in the store at once.
        for (int n = 25; n < 50; ++n) {
            QVERIFY2(goTo(exam, n), qPrintable(QString::number(n)));
            QCOMPARE(exam->questionAreaState(), QStringLiteral("question"));
            QVERIFY2(answer(exam), qPrintable(QString::number(n)));
            QCOMPARE(storedAnswers(lang), n + 1);
        }
        QCOMPARE(engine()->answerNum() + engine()->errorNum(), 50);
        shoot(QStringLiteral("offline-question-") + lang);

        // The picture of question 1, seen online, comes from the disk (not from memory).
        NetworkImageLoader::instance()->clearMemory();
        QVERIFY(goTo(exam, 0));
        QTRY_COMPARE_WITH_TIMEOUT(exam->picture()->state(), NetworkImage::State::Ready, 10000);

        // A question never fetched says so, in the interface language; the store keeps every answer.
        QVERIFY(goTo(exam, 80)); // the windows fetched online held 90-99 (around the first question) and 0-70
        QCOMPARE(exam->questionAreaState(), QStringLiteral("failed"));
        QVERIFY(exam->failedView()->isVisible());
        QCOMPARE(exam->failedView()->line()->text(), texts.questionNotStored());
        QVERIFY(notice->isVisible());
        shoot(QStringLiteral("offline-not-stored-") + lang);
        QCOMPARE(storedAnswers(lang), 50);

        // The backend is back: the retry shows the question and the notice goes.
        QVERIFY2(startBackend(), qPrintable(m_backend->errorString()));
        click(exam->failedView()->retryButton());
        QTRY_COMPARE_WITH_TIMEOUT(exam->questionAreaState(), QStringLiteral("question"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 10000);
        QVERIFY(!ConnectionState::instance()->offline());
        QCOMPARE(storedAnswers(lang), 50);
        QCOMPARE(engine()->answerNum() + engine()->errorNum(), 50);
    }

    // The cache keeps to its cap: the records kept longest ago make room, the newest stay.
    void theCacheKeepsToItsCap()
    {
        QuestionCache::setCapBytes(4000);
        Json record = Json::object();
        record["title"] = std::string(180, 'x');
        for (int id = 1; id <= 100; ++id) {
            record["id"] = id;
            QuestionCache::put({{QString::number(id), record}});
        }
        QVERIFY(QuestionCache::sizeBytes() <= QuestionCache::capBytes());
        QVERIFY(QuestionCache::sizeBytes() > QuestionCache::capBytes() / 2);
        QVERIFY(!QuestionCache::get(QStringLiteral("1")));
        const std::optional<Json> newest = QuestionCache::get(QStringLiteral("100"));
        QVERIFY(newest);
        QCOMPARE(JsonText::intAt(*newest, "id"), 100);
    }

    // A cache file that is no database is made anew; the store is not touched.
    void aDamagedCacheIsMadeAnew()
    {
        Storage::setData(StoreKeys::Lang, "zh");
        const QString path = QuestionCache::filePath();
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, '\x5a'));
        file.close();
        Json record = Json::object();
        record["id"] = 7;
        QuestionCache::put({{QStringLiteral("7"), record}});
        QVERIFY(QuestionCache::get(QStringLiteral("7")));
        QCOMPARE(Storage::getData(StoreKeys::Lang), Json("zh"));
    }
};

QTEST_MAIN(TestPracticeOffline)
#include "tst_practice_offline.moc"
