// The results page: the best score in the ring, the counts and the history rows, newest first, read from the exam
// history of the licence type, language and subject in use.
#include "PracticeHarness.h"

#include "main/MyApp.h"
#include "pages/home/HomePage.h"
#include "pages/home/SubjectTab.h"
#include "pages/ranking/HistoryRow.h"
#include "pages/ranking/RankingPage.h"
#include "router/Router.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/ProgressRing.h"

#include <QLabel>
#include <QTest>

#include <memory>

using namespace practice_test;
using kelvatra::test::BackendProcess;

// Registers Json as a metatype so the data table can hold Json values through
// QTest::addColumn<Json> and QFETCH.
Q_DECLARE_METATYPE(Json)

namespace {
// One exam history record: score, passed, time used.
Json exam(int score, bool passed, const char* time)
{
    // Answers and errors always add up to 100, and transcriptNum repeats the score. The fixed
    // dateTime is what every shown row must carry in column 0.
    Json record = Json::object();
    record["answerNum"] = score;
    record["errorNum"] = 100 - score;
    record["time"] = time;
    record["transcriptNum"] = score;
    record["transcript"] = passed;
    record["dateTime"] = "2024_3_5";
    return record;
}
} // namespace

// The backend process is started once for the whole test case, while each test row gets a new
// harness.
class TestPracticeRanking : public QObject
{
    Q_OBJECT

private:
    // m_backend lives for all rows and is created in initTestCase; m_app is rebuilt in init and
    // dropped in cleanup.
    std::unique_ptr<BackendProcess> m_backend;
    std::unique_ptr<PracticeHarness> m_app;

private Q_SLOTS:
    void initTestCase()
    {
        m_backend = std::make_unique<BackendProcess>(BackendProcess::fixtureOptions());
        // On failure, the backend's errorString becomes the failure message.
        QVERIFY2(m_backend->start(), qPrintable(m_backend->errorString()));
        useBackend(*m_backend);
    }

    void init()
    {
        m_app = std::make_unique<PracticeHarness>();
        // The store must be open before a test writes its history with Storage::setData.
        QVERIFY(m_app->storeOpen());
    }

    // Dropping the harness after each row keeps one row's pages and route apart from the next.
    void cleanup() { m_app.reset(); }

    // The history column is a null Json when nothing is to be stored for the subject. Scores and
    // verdicts give the expected rows in display order.
    void historyOfTheSubjectInUse_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<Json>("history");
        QTest::addColumn<QString>("best");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QStringList>("scores");
        QTest::addColumn<QStringList>("verdicts");
        // Stored oldest first as 80, 95, 90, so the rows read 90, 95, 80. The best is the highest,
        // 95. Two passed (95 and 90) and one failed. The count texts keep their spacing, including
        // the trailing space after the passed count.
        QTest::newRow("three exams, the best passed")
            << 1 << Json::array({exam(80, false, "44:10"), exam(95, true, "20:01"), exam(90, true, "31:00")}) << "95%"
            << QStringList{"考试次数 : 3 次", "合格 : 2 次 ", "不合格 : 1 次"} << QStringList{"90 分", "95 分", "80 分"}
            << QStringList{"合格", "合格", "不合格"};
        // The best is the highest score even when no exam passed: 85 shows as 85% with both
        // counted as failed.
        QTest::newRow("all failed") << 4 << Json::array({exam(70, false, "45:00"), exam(85, false, "40:00")}) << "85%"
                                    << QStringList{"考试次数 : 2 次", "合格 : 0 次 ", "不合格 : 2 次"}
                                    << QStringList{"85 分", "70 分"} << QStringList{"不合格", "不合格"};
        // Nothing is stored for the subject, so the page shows 0%, zero counts and no rows.
        QTest::newRow("none") << 1 << Json() << "0%" << QStringList{"考试次数 : 0 次", "合格 : 0 次 ", "不合格 : 0 次"}
                              << QStringList{} << QStringList{};
    }

    void historyOfTheSubjectInUse()
    {
        QFETCH(int, subject);
        QFETCH(Json, history);
        QFETCH(QString, best);
        QFETCH(QStringList, counts);
        QFETCH(QStringList, scores);
        QFETCH(QStringList, verdicts);
        storeLearner(*m_backend, QStringLiteral("zh"), subject, false);
        // A null history leaves the subject's key unwritten rather than storing an empty list.
        if (!history.is_null())
            Storage::setData(StoreKeys::examHistoryKey(QStringLiteral("C1"), QStringLiteral("zh"), subject), history);
        // Another subject's history is not shown.
        Storage::setData(StoreKeys::examHistoryKey(QStringLiteral("C1"), QStringLiteral("zh"), subject == 1 ? 4 : 1),
                         Json::array({exam(99, true, "01:00")}));
        m_app->start();
        // The subject is that of the tab clicked last (the home page stores 1 when it opens).
        auto* home = m_app->page<HomePage>();
        QVERIFY(home);
        // Tabs count from 0, so subject 1 clicks tab 0 and subject 4 clicks tab 3.
        QTest::mouseClick(home->tab(subject - 1), Qt::LeftButton);
        m_app->router().go(QStringLiteral("ranking"));
        auto* page = m_app->page<RankingPage>();
        QVERIFY(page);

        QCOMPARE(page->scoreLabel()->text(), best);
        // The ring value follows the label: "95%" chopped to "95" gives 95.0, and "0%" gives 0.0.
        QCOMPARE(page->ring()->value(), best.chopped(1).toDouble());
        QCOMPARE(page->ring()->maximum(), 100.0);
        // The braced list contains commas, so it needs its own parentheses inside the macro.
        QCOMPARE((QStringList{page->frequencyLabel()->text(), page->qualifiedLabel()->text(),
                              page->unqualifiedLabel()->text()}),
                 counts);
        QCOMPARE(page->headerRow()->text(0), QStringLiteral("日期"));
        QCOMPARE(page->headerRow()->text(3), QStringLiteral("分"));
        QStringList shownScores;
        QStringList shownVerdicts;
        // Within each row, column 0 holds the date, column 2 the verdict and column 3 the score.
        for (HistoryRow* row : page->rows()) {
            shownScores.append(row->text(3));
            shownVerdicts.append(row->text(2));
            QCOMPARE(row->text(0), QStringLiteral("2024_3_5"));
        }
        QCOMPARE(shownScores, scores);
        QCOMPARE(shownVerdicts, verdicts);
    }
};

QTEST_MAIN(TestPracticeRanking)
#include "tst_practice_ranking.moc"
