// Selecting, committing, judging and booking answers, the wrong-question and marked lists, the counters and the
// answer sheet, against the sample backend serving the small test content (tests/fixtures/backend-content):
//   110001 single choice, right option C (index 2)     110002 true/false, right "A"
//   110004 single choice, right option A
//   140001 multiple choice, right options A and C      140002 single choice, right option B
#include "EngineTestSupport.h"

#include "BackendProcess.h"
#include "provider/ExamProvider.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace engine_test;
using kelvatra::test::BackendProcess;

// Runs the answering engine against the sample backend on the small fixture content. Each test
// function gets a fresh store in its own temporary directory through init() and cleanup().
class TestExamAnswers : public QObject
{
    Q_OBJECT

private:
    // Serves the fixture content. Started once in initTestCase() and reused by every test
    // function.
    BackendProcess m_backend{BackendProcess::fixtureOptions()};
    // Replaced for each test function. Deleted in cleanup() only after Storage::close(), so the
    // store is never open on a removed directory.
    QTemporaryDir* m_dir = nullptr;

    // Stores `ids` as the practice list (with `answers`, a JSON object text, as its stored answers and the
    // given lists) and loads it, or the list under `source`.
    static void open(ExamProvider& exam, const QList<qint64>& ids, const QString& source = QString(),
                     const char* answers = nullptr, const char* errorList = "", const char* collectList = "")
    {
        // Makes ids the list of the current exam type. The record is then re-read, because the
        // later edits must apply to what setQuestionsStorage wrote.
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, idArray(ids)));
        Json record = progressRecord();
        // Stored answers are kept as JSON text inside a string member, not as a nested object;
        // without answers, the stored list stays as written.
        if (answers)
            record["practice"]["list"] = JsonText::dump(json(answers));
        // Both lists are comma-separated id strings. They are always overwritten, defaulting to
        // empty.
        record["errorList"] = errorList;
        record["collectList"] = collectList;
        storeProgressRecord(record);
        // An empty source loads the list of the stored exam type; "errorList", "collectList" or
        // "cate" loads that list of the record instead.
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), source, done); }));
        QVERIFY(!exam.currentQuestion().empty());
    }

    static QString shownId(const ExamProvider& exam) { return ExamServices::idText(exam.currentQuestion()["id"]); }

    // Decodes the answers text of the practice sub-record into an object that maps id to right or
    // wrong.
    static Json storedAnswers() { return ExamServices::decodeAnswers(progressRecord()["practice"]); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        // Points the engine's HTTPS requests at the sample backend, with its credentials and CA
        // file, before any test loads questions.
        HttpsManager::configure(
            {m_backend.baseUrl().toString(), QString::fromLatin1(m_backend.authValue()), m_backend.caFile()});
    }

    void init()
    {
        m_dir = new QTemporaryDir();
        QVERIFY(Storage::open(m_dir->path()));
        // Every test starts as a C1 learner in Chinese, subject 1, practice mode, with automatic
        // next on.
        storeLearner(QStringLiteral("practice"));
    }

    void cleanup()
    {
        // The store is closed before its directory is removed.
        Storage::close();
        delete m_dir;
    }

    void multipleChoiceNeedsTwoOptionsAndCommitsOnConfirm()
    {
        ExamProvider exam;
        open(exam, {140001, 140002});
        // Clicking A, then C, then A again toggles A back off and leaves only C, which is index 2.
        QCOMPARE(exam.selectClick(QStringLiteral("A")), true);
        QCOMPARE(exam.selectClick(QStringLiteral("C")), true);
        QCOMPARE(exam.selectClick(QStringLiteral("A")), true);
        QCOMPARE(exam.currentQuestion()["selectList"], json("[2]"));
        // With one option selected, the multiple choice stays uncommitted: "work" stays false and
        // no answers text is stored.
        QCOMPARE(exam.selectClickIng(), 1);
        QCOMPARE(exam.currentQuestion()["work"], Json(false));
        QCOMPARE(progressRecord()["practice"]["list"], Json(""));

        QCOMPARE(exam.selectClick(QStringLiteral("A")), true);
        QSignalSpy changed(&exam, &ExamProvider::changed);
        // The second option commits a right answer, and the changed signal fires.
        QCOMPARE(exam.selectClickIng(), 3);
        QVERIFY(!changed.isEmpty());
        // Right, automatic next on: the next question is shown; the committed one keeps its answer.
        QTRY_COMPARE(shownId(exam), QStringLiteral("140002"));
        const Json& committed = exam.details()[0];
        QCOMPARE(committed["myAnswer"], json("[2,0]"));
        QCOMPARE(committed["work"], Json(true));
        // The exact raw text pins the stored layout: member order, the answers as an escaped JSON
        // string, and current 1 written with the answer.
        QCOMPARE(Storage::rawText(QStringLiteral("C1zhoneContent")),
                 QStringLiteral(R"({"collectList":"","errorList":"","cate":"","practice":{"data":[140001,140002],)") +
                     QStringLiteral("\"list\":\"{\\\"140001\\\":true}\",\"current\":1}}"));
        QCOMPARE(exam.answerNum(), 1);

        // A committed question does not change any more.
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(2, 0, done); }));
        QCOMPARE(exam.selectClick(QStringLiteral("B")), true);
        QCOMPARE(exam.currentQuestion()["selectList"], json("[2,0]"));
        // On a committed question the click and the confirm change nothing: the selection, the
        // counter and the position all stay.
        QCOMPARE(exam.selectClickIng(), 3);
        QCOMPARE(exam.answerNum(), 1);
        QCOMPARE(exam.current(), 0);
    }

    // Columns: the clicked key, whether automatic next is on, the return of selectClick, the
    // position and wrong-question list afterwards, and the verdict recordErrorFn() reports while
    // the question is still shown.
    void singleChoiceIsCommittedAtTheFirstClick_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("examNixt");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("errorList");
        QTest::addColumn<QString>("verdict");
        // Every commit is one store write: with automatic next, the new position travels with the answer, so no
        // moment exists where the answer is stored and the position is not (or the other way round).
        QTest::newRow("wrong stays even with automatic next") << "A" << true << false << 0 << "110001"
                                                              << "error";
        QTest::newRow("right moves on") << "C" << true << true << 1 << ""
                                        << "answer";
        QTest::newRow("right stays without automatic next") << "C" << false << true << 0 << ""
                                                            << "answer";
        // For 110001 the right option is C, so "Z", counted as option A, is wrong.
        QTest::newRow("unknown key counts as the first option") << "Z" << true << false << 0 << "110001"
                                                                << "error";
    }

    void singleChoiceIsCommittedAtTheFirstClick()
    {
        QFETCH(QString, key);
        QFETCH(bool, examNixt);
        QFETCH(bool, result);
        QFETCH(int, current);
        QFETCH(QString, errorList);
        QFETCH(QString, verdict);
        Storage::setData(StoreKeys::ExamNixt, examNixt);
        ExamProvider exam;
        open(exam, {110001, 110004, 110002});
        QSignalSpy changed(&exam, &ExamProvider::changed);
        const Storage::ChangeStamp before = Storage::changeStamp();
        QCOMPARE(exam.selectClick(key), result);
        // The change stamp's own-changes counter must rise by exactly 1, proving that the answer
        // and the new position went into one store write.
        QCOMPARE(Storage::changeStamp().ownChanges - before.ownChanges, 1); // one write for answer and position
        QVERIFY(!changed.isEmpty());
        QCOMPARE(exam.current(), current);
        QCOMPARE(progressRecord()["practice"]["current"], Json(current));
        QCOMPARE(progressRecord()["errorList"], Json(errorList.toStdString()));
        // Only the clicked question is booked; the other two stay unanswered.
        QCOMPARE(storedAnswers(), Json::object({{"110001", result}}));
        QCOMPARE(exam.details()[0]["work"], Json(true));
        QCOMPARE(exam.details()[0]["selectList"].size(), size_t(1));
        // The verdict is checked only when the engine stayed on the question.
        if (current == 0)
            QCOMPARE(exam.recordErrorFn(), verdict);
    }

    // The stored answers hold 110001 right and 110004 wrong, so both counters start at 1. For
    // example, row one answers 110001 wrong: it moves from right to wrong, giving 0 right and 2
    // wrong. The "new" rows answer 110002, which has no stored answer.
    void countersStartFromTheStoredAnswers_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("answerNum");
        QTest::addColumn<int>("errorNum");
        QTest::newRow("stored right answered wrong") << 0 << "A" << 0 << 2;
        QTest::newRow("stored right answered right") << 0 << "C" << 1 << 1;
        QTest::newRow("stored wrong answered right") << 1 << "A" << 2 << 0;
        QTest::newRow("stored wrong answered wrong") << 1 << "B" << 1 << 1;
        QTest::newRow("new right") << 2 << "A" << 2 << 1;
        QTest::newRow("new wrong") << 2 << "B" << 1 << 2;
    }

    void countersStartFromTheStoredAnswers()
    {
        QFETCH(int, position);
        QFETCH(QString, key);
        QFETCH(int, answerNum);
        QFETCH(int, errorNum);
        // Automatic next is off, so each click judges only the question jumped to.
        Storage::setData(StoreKeys::ExamNixt, false);
        ExamProvider exam;
        open(exam, {110001, 110004, 110002}, QString(), R"({"110001":true,"110004":false})");
        QCOMPARE(exam.answerNum(), 1);
        QCOMPARE(exam.errorNum(), 1);
        // The first argument 4 jumps straight to the given position.
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(4, position, done); }));
        exam.selectClick(key);
        QCOMPARE(exam.answerNum(), answerNum);
        QCOMPARE(exam.errorNum(), errorNum);
    }

    // Even though the practice sub-record holds one right and one wrong answer, the mock exam
    // counts neither.
    void mockExamCountsFromZero()
    {
        Storage::setData(StoreKeys::ExamType, "simulatedExam");
        ExamProvider exam;
        open(exam, {110001, 110004}, QString(), R"({"110001":true,"110004":false})");
        QCOMPARE(exam.answerNum(), 0);
        QCOMPARE(exam.errorNum(), 0);
    }

    // Lists are matched by whole ids: "1100012" never counts as 110001. A right answer removes
    // only the first occurrence, and a repeated wrong answer is not appended twice.
    void wrongListFollowsTheLatestAnswer_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("first wrong") << ""
                                     << "A"
                                     << "110001";
        QTest::newRow("right on an empty list") << ""
                                                << "C"
                                                << "";
        QTest::newRow("wrong is appended") << "5"
                                           << "A"
                                           << "5,110001";
        QTest::newRow("wrong again stays once") << "5,110001"
                                                << "A"
                                                << "5,110001";
        QTest::newRow("right takes it off") << "5,110001,7"
                                            << "C"
                                            << "5,7";
        QTest::newRow("right takes the first of two off") << "110001,5,110001"
                                                          << "C"
                                                          << "5,110001";
        QTest::newRow("right leaves a longer id") << "1100012"
                                                  << "C"
                                                  << "1100012";
        QTest::newRow("wrong beside a longer id") << "1100012"
                                                  << "A"
                                                  << "1100012,110001";
    }

    void wrongListFollowsTheLatestAnswer()
    {
        QFETCH(QString, before);
        QFETCH(QString, key);
        QFETCH(QString, after);
        Storage::setData(StoreKeys::ExamNixt, false);
        ExamProvider exam;
        // The before value is stored as the wrong-question list.
        open(exam, {110001, 110004}, QString(), nullptr, before.toUtf8().constData());
        exam.selectClick(key);
        QCOMPARE(progressRecord()["errorList"], Json(after.toStdString()));
    }

    // The marked list follows the same whole-id matching as the wrong-question list.
    void markingTogglesTheQuestionOnScreen_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("markedBefore");
        QTest::addColumn<QString>("after");
        QTest::newRow("first mark") << "" << false << "110001";
        QTest::newRow("unmark the only one") << "110001" << true << "";
        QTest::newRow("unmark in the middle") << "5,110001,7" << true << "5,7";
        QTest::newRow("mark beside another") << "5" << false << "5,110001";
        QTest::newRow("a longer id is another question") << "1100012" << false << "1100012,110001";
    }

    void markingTogglesTheQuestionOnScreen()
    {
        QFETCH(QString, before);
        QFETCH(bool, markedBefore);
        QFETCH(QString, after);
        ExamProvider exam;
        // The before value is stored as the marked list.
        open(exam, {110001, 110004}, QString(), nullptr, "", before.toUtf8().constData());
        QCOMPARE(exam.isCollect(), markedBefore);
        QSignalSpy changed(&exam, &ExamProvider::changed);
        exam.examCollect();
        QCOMPARE(exam.isCollect(), !markedBefore);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(progressRecord()["collectList"], Json(after.toStdString()));
        // Another question: the mark is read again from the stored list.
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(1, 0, done); }));
        QCOMPARE(exam.isCollect(), false);
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(2, 0, done); }));
        QCOMPARE(exam.isCollect(), !markedBefore);
    }

    void answerSheetFromTheStoredAnswers()
    {
        ExamProvider exam;
        // The sheet follows the shown order 110001, 110002, 110004: false, no answer, true. The
        // stored id 999, which is not in the list, is ignored.
        open(exam, {110001, 110002, 110004}, QString(), R"({"110004":true,"110001":false,"999":true})");
        QSignalSpy changed(&exam, &ExamProvider::changed);
        exam.getNumList();
        QVERIFY(!changed.isEmpty());
        QCOMPARE(exam.numList(), (QList<std::optional<bool>>{false, std::nullopt, true}));
    }

    void examHallCommitsOnNext()
    {
        ExamProvider exam;
        // The mode is set before loading, so the loaded list is answered in exam-hall mode.
        exam.setExamMode(2);
        open(exam, {110001, 140001, 110004, 110002});
        // Single choice: clicks only select, the latest counts.
        QCOMPARE(exam.selectClick(QStringLiteral("A")), true);
        QCOMPARE(exam.selectClick(QStringLiteral("C")), true);
        QCOMPARE(exam.currentQuestion()["selectList"], json("[2]"));
        QCOMPARE(exam.currentQuestion()["work"], Json(false));
        QCOMPARE(progressRecord()["practice"]["list"], Json(""));
        // "Next" commits and moves exactly one on (no automatic next in the exam hall).
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(3, 0, done); }));
        QCOMPARE(exam.current(), 1);
        QCOMPARE(storedAnswers(), json(R"({"110001":true})"));
        QCOMPARE(exam.answerNum(), 1);
        // A multiple choice with one option stays pending, but "next" still moves on.
        exam.selectClick(QStringLiteral("A"));
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(3, 0, done); }));
        QCOMPARE(exam.current(), 2);
        QCOMPARE(exam.details()[1]["work"], Json(false));
        // Nothing selected: nothing committed.
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(3, 0, done); }));
        QCOMPARE(exam.current(), 3);
        QCOMPARE(exam.details()[2]["work"], Json(false));
        // Back to a committed question: "next" does not book it twice.
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(4, 0, done); }));
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(3, 0, done); }));
        QCOMPARE(exam.answerNum(), 1);
        QCOMPARE(exam.errorNum(), 0);
    }

    // Automatic next is on here. Committing a right answer through "next" must move one question,
    // not two: current is 1.
    void commitAndNextIsOneStepWithAutomaticNext()
    {
        ExamProvider exam;
        open(exam, {140001, 140002, 110001});
        exam.selectClick(QStringLiteral("A"));
        exam.selectClick(QStringLiteral("C"));
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(3, 0, done); }));
        QCOMPARE(exam.current(), 1);
        QCOMPARE(storedAnswers(), json(R"({"140001":true})"));
    }

    // Decided case: a marked, wrong or category list is answered while the record has no list of the exam type
    // in use. The answer waits in a sub-record without ids, the dashboard still fetches the list, and that list
    // takes the answer over.
    void answersWithoutAListOfTheExamTypeAreKept_data()
    {
        // The bookedUnder column names the sub-record that must receive the answer.
        QTest::addColumn<QString>("examType"); // empty: none stored yet (first run)
        QTest::addColumn<QString>("bookedUnder");
        QTest::newRow("practice not fetched yet") << "practice"
                                                  << "practice";
        QTest::newRow("difficult questions not fetched yet") << "simplify"
                                                             << "simplify";
        QTest::newRow("no exam type yet") << ""
                                          << "practice";
    }

    void answersWithoutAListOfTheExamTypeAreKept()
    {
        QFETCH(QString, examType);
        QFETCH(QString, bookedUnder);
        // The store is replaced because init() already stored practice as the exam type; the "no
        // exam type" row needs a store without one.
        Storage::close();
        delete m_dir;
        m_dir = new QTemporaryDir();
        QVERIFY(Storage::open(m_dir->path()));
        storeLearner(examType);
        Json record = ExamServices::newRecord();
        // The record has only a category list and no list of any exam type.
        record["cate"] = "110001,110004";
        storeProgressRecord(record);

        Storage::setData(StoreKeys::ExamNixt, false);
        ExamProvider exam;
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), QStringLiteral("cate"), done); }));
        // A is wrong for 110001, so selectClick returns false.
        QCOMPARE(exam.selectClick(QStringLiteral("A")), false);
        // Moving on does not matter to the expected record below; only the answer and the
        // wrong-question list differ from a new record.
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(1, 0, done); }));
        const std::string type = bookedUnder.toStdString();
        Json expected = ExamServices::newRecord();
        expected["errorList"] = "110001";
        expected["cate"] = "110001,110004";
        // The waiting sub-record has an empty id list and position 0, yet it holds the answer as
        // JSON text.
        expected[type] = sq("{'data':[],'list':'{\\'110001\\':false}','current':0}");
        QCOMPARE(progressRecord(), expected);
        exam.getNumList();
        QCOMPARE(exam.numList(), (QList<std::optional<bool>>{false, std::nullopt}));

        // The dashboard still sees no list and fetches one; the answer is taken over.
        Storage::setData(StoreKeys::ExamType, type);
        // The waiting sub-record, having no ids, does not count as a stored list, so the dashboard
        // still fetches one.
        QVERIFY(!ExamServices::getQuestionsState(QStringLiteral("C1"), QStringLiteral("zh"), 1));
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1,
                                                  json("[110004,110001,110002]")));
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), QString(), done); }));
        // The new list takes over the answer: 110001, now at position 1, counts as one wrong
        // answer.
        QCOMPARE(exam.errorNum(), 1);
        exam.getNumList();
        QCOMPARE(exam.numList(), (QList<std::optional<bool>>{std::nullopt, false, std::nullopt}));
    }

    // After a mock exam the exam type in use stays "simulatedExam"; answers given from the marked, wrong-question
    // or category lists meanwhile are booked under sequential practice, so the next mock exam, which replaces its
    // own sub-record, does not wipe them. The stored layout stays as it is.
    void answersAfterAMockExamSurviveTheNextOne_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("right");
        QTest::newRow("marked list, right") << "collectList"
                                            << "C" << true;
        QTest::newRow("wrong-question list, wrong") << "errorList"
                                                    << "A" << false;
        QTest::newRow("category, right") << "cate"
                                         << "C" << true;
    }

    void answersAfterAMockExamSurviveTheNextOne()
    {
        QFETCH(QString, source);
        QFETCH(QString, key);
        QFETCH(bool, right);
        // A practice list and a mock exam were used before; the last exam type is the mock exam.
        QVERIFY(
            ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, json("[110004,110001]")));
        storeLearner(QStringLiteral("simulatedExam"));
        // With the exam type now "simulatedExam", this stores the mock exam's own list beside the
        // practice list.
        QVERIFY(
            ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, json("[110002,110004]")));
        Json record = progressRecord();
        // The chosen source list holds only 110001.
        record[source.toStdString()] = "110001";
        storeProgressRecord(record);
        Storage::setData(StoreKeys::ExamNixt, false);

        ExamProvider exam;
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), source, done); }));
        QCOMPARE(shownId(exam), QStringLiteral("110001"));
        exam.selectClick(key);
        const QString booked = right ? QStringLiteral(R"({"110001":true})") : QStringLiteral(R"({"110001":false})");
        // The answer goes to the practice answers while the mock exam's answers text stays empty.
        QCOMPARE(progressRecord()["practice"]["list"], Json(booked.toStdString()));
        QCOMPARE(progressRecord()["simulatedExam"]["list"], Json(""));
        exam.getNumList();
        QCOMPARE(exam.numList(), QList<std::optional<bool>>{right});

        // The next mock exam replaces its sub-record; the answer stays, and the practice list shows it.
        QVERIFY(runAndWait([&](auto done) { exam.responseExam(done); }));
        QCOMPARE(progressRecord()["practice"]["list"], Json(booked.toStdString()));
        Storage::setData(StoreKeys::ExamType, "practice");
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), QString(), done); }));
        exam.getNumList();
        // The practice list is [110004, 110001], so the booked answer shows at the second place.
        QCOMPARE(exam.numList(), (QList<std::optional<bool>>{std::nullopt, right}));
        // The layout of the record is the one it always had.
        const Json stored = progressRecord();
        // Both sub-records must keep the data, list and current members.
        for (const char* member : {"practice", "simulatedExam"})
            QVERIFY2(stored[member].is_object() && stored[member].contains("data") && stored[member].contains("list") &&
                         stored[member].contains("current"),
                     member);
    }

    void listsOfOtherIdsLeaveThePracticePositionAlone()
    {
        ExamProvider exam;
        // The wrong-question list holds 110004 and 110002, in that order.
        open(exam, {110001, 110004, 110002}, QString(), nullptr, "110004,110002");
        // Jumping to position 2 in the practice list stores practice current 2.
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(4, 2, done); }));
        QCOMPARE(progressRecord()["practice"]["current"], Json(2));
        QVERIFY(
            runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), QStringLiteral("errorList"), done); }));
        // The wrong-question list starts from its own first entry, 110004, and does not take the
        // practice position.
        QCOMPARE(exam.current(), 0);
        QCOMPARE(shownId(exam), QStringLiteral("110004"));
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(1, 0, done); }));
        QCOMPARE(shownId(exam), QStringLiteral("110002"));
        // Moving within the wrong-question list leaves the stored practice position at 2.
        QCOMPARE(progressRecord()["practice"]["current"], Json(2));
        // Answers given there still count for the practice sheet.
        Storage::setData(StoreKeys::ExamNixt, false);
        // A is right for the true/false question 110002, so it is booked as true and removed from
        // the wrong-question list.
        exam.selectClick(QStringLiteral("A"));
        QCOMPARE(storedAnswers(), json(R"({"110002":true})"));
        QCOMPARE(progressRecord()["errorList"], Json("110004"));
    }

    void writesByOthersBetweenAnswersAreKept()
    {
        Storage::setData(StoreKeys::ExamNixt, false);
        ExamProvider exam;
        open(exam, {110001, 110004, 110002});
        exam.selectClick(QStringLiteral("C"));
        // The category page stores a category, and the answers are edited by hand, between two answers.
        Json record = progressRecord();
        record["cate"] = "5,9,12";
        record["practice"]["list"] = JsonText::dump(json(R"({"110001":true,"110002":false})"));
        storeProgressRecord(record);
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(1, 0, done); }));
        // B is wrong for 110004.
        exam.selectClick(QStringLiteral("B"));
        QCOMPARE(progressRecord()["cate"], Json("5,9,12"));
        // The earlier edits are kept, and the new answer is added beside them.
        QCOMPARE(storedAnswers(), json(R"({"110001":true,"110002":false,"110004":false})"));
        QCOMPARE(progressRecord()["practice"]["current"], Json(1));
    }

    // The same, by another program with its own connection to the store (a second copy of the program, a hand
    // edit): the engine does not re-read the record for every answer, so it has to notice such a change.
    void writesOfAnotherConnectionBetweenAnswersAreKept()
    {
        ExamProvider exam;
        open(exam, {110001, 110004, 110002});
        // With automatic next on, the right answer moves to 110004.
        QVERIFY(exam.selectClick(QStringLiteral("C"))); // right: moves on by itself
        // The store is edited only after the move is done, so the engine's own position write
        // cannot come later and overwrite it.
        QTRY_VERIFY(!exam.fetching() && !exam.loading());
        Json record = progressRecord();
        record["collectList"] = "110002";
        record["practice"]["list"] = JsonText::dump(json(R"({"110001":true,"110002":false})"));
        {
            // A second SQLite connection to the same file writes the record directly into the
            // store table.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(Storage::filePath());
            QVERIFY(other.open());
            QSqlQuery query(other);
            query.prepare(QStringLiteral("UPDATE store SET value = ? WHERE key = 'C1zhoneContent'"));
            query.addBindValue(QString::fromStdString(record.dump()));
            QVERIFY(query.exec());
            other.close();
        }
        // removeDatabase runs after the block, when the QSqlDatabase and QSqlQuery objects are
        // gone, so no object still uses the connection.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(exam.current(), 1);
        QVERIFY(!exam.selectClick(QStringLiteral("B"))); // 110004: wrong
        // The marked list written by the other connection survives the engine's write.
        QCOMPARE(progressRecord()["collectList"], Json("110002"));
        QCOMPARE(storedAnswers(), json(R"({"110001":true,"110002":false,"110004":false})"));
        QCOMPARE(progressRecord()["practice"]["current"], Json(1));
        // The wrong answer on 110004 puts it in the wrong-question list.
        QCOMPARE(progressRecord()["errorList"], Json("110004"));
    }

    void undecodableStoredAnswersCountAsNoneAndAreReplaced()
    {
        Storage::setData(StoreKeys::ExamNixt, false);
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, json("[110004]")));
        Json record = progressRecord();
        // The answers text is cut short, so it does not parse.
        record["practice"]["list"] = "{\"110004\":tr";
        storeProgressRecord(record);
        ExamProvider exam;
        // The failed decode logs a debug message with this prefix, once on loading and once on
        // answering; each ignoreMessage expects one.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^错误信息 => ")));
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), QString(), done); }));
        QCOMPARE(exam.answerNum(), 0);
        QCOMPARE(exam.errorNum(), 0);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^错误信息 => ")));
        exam.selectClick(QStringLiteral("A"));
        // A right answer on 110004 replaces the undecodable text with a fresh answers object
        // holding only that answer.
        QCOMPARE(storedAnswers(), json(R"({"110004":true})"));
    }
};

QTEST_GUILESS_MAIN(TestExamAnswers)
#include "tst_exam_answers.moc"
