// Loading lists and fetching question records in windows, against the sample backend and its sample content
// over HTTPS on loopback.
#include "EngineTestSupport.h"

#include "BackendProcess.h"
#include "provider/ExamProvider.h"

#include <QSignalSpy>

using namespace engine_test;
using kelvatra::test::BackendProcess;

// Drives ExamProvider against a loopback HTTPS backend and checks what it requests, what it holds
// and what it stores. initTestCase starts the backend once, points HttpsManager at it and reads
// the bank order of subject-1 ids from its practice endpoint. init gives each test empty storage
// and a backend with no faults and no recorded requests. The tests store learners, lists and
// progress records through the support helpers, then call getDataExam, setCurrentIndex,
// responseExam, fetchQuestionList, prefetchQuestionList or storeCategory. Each test then compares
// the backend's recorded requests, the provider's slots and the stored progress record.
class TestExamWindows : public QObject
{
    Q_OBJECT

private:
    // Started once for the whole class; init clears its faults and recorded requests, so each test
    // sees only the requests it caused itself.
    BackendProcess m_backend;
    // Created in init and deleted in cleanup after Storage::close, so every test opens a storage
    // directory that holds nothing yet.
    QTemporaryDir* m_dir = nullptr;
    // Filled in initTestCase from the "data.exam" array of the practice endpoint's reply, which
    // must hold at least 100 ids.
    QList<qint64> m_bank; // Chinese subject-1 question ids of the sample content, in bank order

    QList<kelvatra::test::RecordedRequest> detailRequests()
    {
        // Only the question-record fetches are returned; other endpoints' requests are filtered
        // out.
        return m_backend.requestsTo(QStringLiteral("questions_details"));
    }

    // Returns the ids at positions from to from+count-1 as decimal text, the form exam.data()
    // holds them in; from+count must not exceed the bank size.
    QStringList bankIds(int from, int count) const
    {
        QStringList ids;
        for (int i = from; i < from + count; ++i)
            ids << QString::number(m_bank.at(i));
        return ids;
    }

    // The ids at `positions` of the first 100 bank ids.
    QStringList windowIds(const QList<int>& positions) const
    {
        QStringList ids;
        // Positions may repeat and their order is kept, so a wrapped window such as 90..99
        // followed by 0..10 comes out in that order.
        for (int p : positions)
            ids << QString::number(m_bank.at(p));
        return ids;
    }

    // Both ends are inclusive: range(90, 99) yields 10 positions and range(0, 10) yields 11.
    static QList<int> range(int from, int to)
    {
        QList<int> positions;
        for (int p = from; p <= to; ++p)
            positions << p;
        return positions;
    }

    // A practice list of the first `count` bank ids at position `current`.
    void storePracticeList(int count, int current = 0)
    {
        storeLearner(QStringLiteral("practice"));
        // The list is stored through the engine's own storage call; its progress record is then
        // read back and only practice.current is rewritten, so the provider opens at that
        // position.
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1,
                                                  idArray(m_bank.mid(0, count))));
        Json record = progressRecord();
        record["practice"]["current"] = current;
        storeProgressRecord(record);
    }

    // Null slots are skipped; each filled slot i must hold the record whose id matches data()[i],
    // so a record landing in a wrong slot fails the test.
    static void verifySlotsHoldTheirOwnRecords(const ExamProvider& exam)
    {
        for (size_t i = 0; i < exam.details().size(); ++i) {
            const Json& slot = exam.details()[i];
            if (slot.is_object())
                QCOMPARE(ExamServices::idText(slot["id"]), exam.data().at(static_cast<qsizetype>(i)));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        // Base URL, auth value and CA file come from the running backend, so the engine's requests
        // reach the loopback server and accept its certificate.
        HttpsManager::configure(
            {m_backend.baseUrl().toString(), QString::fromLatin1(m_backend.authValue()), m_backend.caFile()});
        // The bank order is read straight from the backend, not through the engine, so the tests
        // compare the provider against an independent list.
        const auto reply = m_backend.api("POST", QStringLiteral("questions_practice?lang=2&subject=1&car=1"));
        const auto ids = JsonText::parse(reply.body);
        QVERIFY(ids);
        for (const Json& id : (*ids)["data"]["exam"])
            m_bank << id.get<qint64>();
        // The window tests index positions up to 99 of this list.
        QVERIFY2(m_bank.size() >= 100, "the sample content needs at least 100 subject-1 questions");
    }

    void init()
    {
        m_dir = new QTemporaryDir();
        // Each test opens storage in its own temporary directory; a failed open fails the test
        // before it runs.
        QVERIFY(Storage::open(m_dir->path()));
        QVERIFY(m_backend.clearFaults());
        QVERIFY(m_backend.clearRequests());
    }

    void cleanup()
    {
        // Storage is closed before its directory is deleted.
        Storage::close();
        delete m_dir;
    }

    // With 100 ids at position 0, the window is positions -10..10 wrapped modulo 100: 90..99 then
    // 0..10, 21 ids in one POST.
    void firstWindowWrapsAroundInOneRequest()
    {
        storePracticeList(100);
        ExamProvider exam;
        QSignalSpy changed(&exam, &ExamProvider::changed);
        QVERIFY(runAndWait([&](auto done) {
            exam.getDataExam(QStringLiteral("1"), QString(), done);
            // Checked right after the call, inside the wait: the provider reports loading and
            // already holds all 100 ids before any record has arrived.
            QVERIFY(exam.loading());
            QCOMPARE(exam.data(), bankIds(0, 100));
        }));
        QVERIFY(!exam.loading());
        QVERIFY(!changed.isEmpty());
        const auto requests = detailRequests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).method, QStringLiteral("POST"));
        QCOMPARE(requestedIds(requests.at(0).target), windowIds(range(90, 99) + range(0, 10)));
        QCOMPARE(ExamServices::idText(exam.currentQuestion()["id"]), bankIds(0, 1).at(0));
        // Exactly the 21 window slots are filled: positions 0..10 and 90..99.
        for (int i = 0; i < 100; ++i)
            QCOMPARE(exam.details()[static_cast<size_t>(i)].is_object(), i <= 10 || i >= 90);
        verifySlotsHoldTheirOwnRecords(exam);
        const Json& first = exam.currentQuestion();
        // A freshly loaded record starts with no selection, no answer and work set to false.
        QCOMPARE(first["selectList"], Json::array());
        QCOMPARE(first["myAnswer"], Json::array());
        QCOMPARE(first["work"], Json(false));
    }

    // With only 5 ids the same -10..10 window wraps several times, so ids repeat in the request
    // while each of the 5 slots is filled once.
    void shortListRepeatsIdsAndFillsEachSlotOnce()
    {
        storePracticeList(5);
        ExamProvider exam;
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), QString(), done); }));
        const auto requests = detailRequests();
        QCOMPARE(requests.size(), 1);
        QList<int> positions;
        // (i + 10) % 5 runs 0,1,2,3,4,0,... over the 21 window positions i = -10..10.
        for (int i = -10; i <= 10; ++i)
            positions << (i + 10) % 5;
        QCOMPARE(requestedIds(requests.at(0).target), windowIds(positions));
        QCOMPARE(exam.details().size(), size_t(5));
        for (size_t i = 0; i < 5; ++i)
            QVERIFY(exam.details()[i].is_object());
        verifySlotsHoldTheirOwnRecords(exam);
    }

    // Opening at 30 fetches 20..40; the jump to 52 (kind 4, as the data rows below name it)
    // fetches 42..62, since 52 is missing.
    void windowIsFetchedOnlyWhenTheQuestionOrANeighbourIsMissing()
    {
        storePracticeList(100, 30);
        ExamProvider exam;
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), QString(), done); }));
        QCOMPARE(exam.current(), 30);
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(4, 52, done); }));
        auto requests = detailRequests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requestedIds(requests.at(0).target), windowIds(range(20, 40)));
        QCOMPARE(requestedIds(requests.at(1).target), windowIds(range(42, 62)));

        // Inside a fetched window: no request.
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(4, 31, done); }));
        // 31 and 61 are each filled with both neighbours filled, so neither move sends a request.
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(4, 61, done); }));
        QCOMPARE(detailRequests().size(), 2);
        // 41 itself is missing: the window around it.
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(4, 41, done); }));
        requests = detailRequests();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requestedIds(requests.at(2).target), windowIds(range(31, 51)));
        QCOMPARE(ExamServices::idText(exam.currentQuestion()["id"]), windowIds({41}).at(0));
        // 40 now has both neighbours.
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(1, 0, done); }));
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(4, 40, done); }));
        QCOMPARE(detailRequests().size(), 3);
        verifySlotsHoldTheirOwnRecords(exam);
    }

    // Each row gives the starting position, the move kind (1 next, 2 previous, 4 jump), the jump
    // target and the position expected after the move in a 5-id list.
    void movingStopsAtBothEndsAndStoresThePosition_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("current");
        QTest::newRow("previous on the first") << 0 << 2 << 0 << 0;
        QTest::newRow("next on the last") << 4 << 1 << 0 << 4;
        QTest::newRow("next") << 2 << 1 << 0 << 3;
        QTest::newRow("previous") << 2 << 2 << 0 << 1;
        QTest::newRow("jump") << 0 << 4 << 3 << 3;
        // Target 5 is past the last index 4, so the position stays at 1.
        QTest::newRow("jump beyond the end") << 1 << 4 << 5 << 1;
        QTest::newRow("jump before the start") << 1 << 4 << -1 << 1;
    }

    void movingStopsAtBothEndsAndStoresThePosition()
    {
        QFETCH(int, start);
        QFETCH(int, kind);
        QFETCH(int, value);
        QFETCH(int, current);
        storePracticeList(5, start);
        ExamProvider exam;
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), QString(), done); }));
        QCOMPARE(exam.current(), start);
        // Out-of-range jumps must log a warning matching "outside a list"; ignoreMessage has to be
        // registered before the move that logs it.
        if (value < 0 || value >= 5)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside a list")));
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(kind, value, done); }));
        QCOMPARE(exam.current(), current);
        // The move is also written to the stored progress record, not only to the provider.
        QCOMPARE(progressRecord()["practice"]["current"], Json(current));
        QCOMPARE(ExamServices::idText(exam.currentQuestion()["id"]), exam.data().at(current));
    }

    // Each row gives the list source passed to getDataExam, the progress record to store and the
    // ids the provider is expected to hold.
    void listsWithoutQuestionsFetchNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("record"); // empty: none stored
        QTest::addColumn<QStringList>("data");
        QTest::newRow("empty wrong-question list")
            << "errorList"
            << R"({"collectList":"","errorList":"","cate":""})" << QStringList{QString()};
        QTest::newRow("marked list without a record") << "collectList"
                                                      << "" << QStringList{QString()};
        QTest::newRow("practice list without ids")
            << ""
            << R"({"collectList":"","errorList":"","cate":"","practice":{"data":[],"list":"","current":3}})"
            << QStringList{};
        QTest::newRow("no practice list") << ""
                                          << R"({"collectList":"1","errorList":"","cate":""})" << QStringList{};
        QTest::newRow("no record") << ""
                                   << "" << QStringList{};
    }

    void listsWithoutQuestionsFetchNothing()
    {
        QFETCH(QString, source);
        QFETCH(QString, record);
        QFETCH(QStringList, data);
        storeLearner(QStringLiteral("practice"));
        // An empty record text means no progress record is stored at all.
        if (!record.isEmpty())
            storeProgressRecord(json(record.toUtf8().constData()));
        ExamProvider exam;
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), source, done); }));
        QCOMPARE(exam.data(), data);
        QVERIFY(!exam.loading());
        QCOMPARE(exam.currentQuestion(), Json::object());
        QCOMPARE(exam.current(), 0);
        // Every move and every answer on an empty list is harmless.
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(1, 0, done); }));
        QVERIFY(runAndWait([&](auto done) { exam.setCurrentIndex(2, 0, done); }));
        // Selecting on an empty list still returns true and counts one click, but nothing is
        // fetched or stored, as the checks below show.
        QVERIFY(exam.selectClick(QStringLiteral("A")));
        QCOMPARE(exam.selectClickIng(), 1);
        exam.examCollect();
        QVERIFY(!exam.isCollect());
        QCOMPARE(exam.current(), 0);
        QCOMPARE(detailRequests().size(), 0);
        // The stored record must be exactly what was stored before, or still null when none was.
        QCOMPARE(progressRecord(), record.isEmpty() ? Json() : json(record.toUtf8().constData()));
    }

    void quickMovesEndOnTheLastPosition()
    {
        storePracticeList(100);
        ExamProvider exam;
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), QString(), done); }));
        // Every record fetch from here on is delayed by 300, so the second move starts while the
        // first is still waiting.
        QVERIFY(m_backend.setFault(QStringLiteral("questions_details"), QStringLiteral("delay"), 300));
        int finished = 0;
        // Neither move is awaited before the next one is issued; both callbacks must still run.
        exam.setCurrentIndex(4, 50, [&] { ++finished; });
        exam.setCurrentIndex(4, 80, [&] { ++finished; });
        QTRY_COMPARE_WITH_TIMEOUT(finished, 2, 20000);
        QCOMPARE(exam.current(), 80);
        QCOMPARE(ExamServices::idText(exam.currentQuestion()["id"]), windowIds({80}).at(0));
        // The records from the first move's window are kept even though the learner moved on
        // before they arrived.
        QVERIFY(exam.details()[50].is_object());
        verifySlotsHoldTheirOwnRecords(exam);
    }

    void recordsForAReplacedListAreDropped()
    {
        // The practice list's window around 15 is still on its way when the category list (the same ids in
        // reverse order) is opened. None of its records may land in the category list's slots: those the
        // category list has not fetched itself stay empty.
        storePracticeList(100, 15);
        Json record = progressRecord();
        QList<int> reversed;
        // Bank positions 39 down to 0: slot i of the category list holds bank position 39 - i.
        for (int p = 39; p >= 0; --p)
            reversed << p;
        record["cate"] = JsonText::fromQString(windowIds(reversed).join(QLatin1Char(',')));
        storeProgressRecord(record);
        ExamProvider exam;
        bool firstDone = false;
        // Not awaited: the category list is opened at once, while the practice window around 15 is
        // still in flight.
        exam.getDataExam(QStringLiteral("1"), QString(), [&] { firstDone = true; });
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), QStringLiteral("cate"), done); }));
        // Both callbacks are awaited, so any late practice records would already have landed
        // before the slots are checked.
        QTRY_VERIFY_WITH_TIMEOUT(firstDone, 20000);
        QCOMPARE(exam.data(), windowIds(reversed));
        for (int i = 0; i < 40; ++i)
            QCOMPARE(exam.details()[static_cast<size_t>(i)].is_object(), i <= 10 || i >= 30);
        verifySlotsHoldTheirOwnRecords(exam);
        QCOMPARE(ExamServices::idText(exam.currentQuestion()["id"]), windowIds({39}).at(0));
    }

    // Each row is a fault injected into the record endpoint: an HTTP status, a refusing code in
    // the body, a cut-off body, fields of the wrong types or an empty body.
    void refusedOrBrokenRecordsLeaveSlotsEmpty_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("value");
        QTest::newRow("status 500") << "status" << 500;
        QTest::newRow("code 500") << "code" << 500;
        QTest::newRow("truncated") << "truncated" << 0;
        QTest::newRow("wrong types") << "wrong-types" << 0;
        QTest::newRow("empty body") << "empty" << 0;
    }

    void refusedOrBrokenRecordsLeaveSlotsEmpty()
    {
        QFETCH(QString, kind);
        QFETCH(int, value);
        storePracticeList(30);
        QVERIFY(m_backend.setFault(QStringLiteral("questions_details"), kind, value));
        ExamProvider exam;
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), QString(), done); }));
        QVERIFY(!exam.loading());
        QCOMPARE(exam.currentQuestion(), Json::object());
        // None of the fetched window's slots takes a record from a refused or broken reply.
        for (const Json& slot : exam.details())
            QVERIFY(slot.is_null());
        QVERIFY(exam.selectClick(QStringLiteral("A"))); // nothing on screen: nothing booked
        // With no question shown, the click books no answer, so the stored answer list stays empty
        // text.
        QCOMPARE(progressRecord()["practice"]["list"], Json(""));
    }

    void mockExamListIsFetchedStoredAndLoaded()
    {
        storeLearner(QStringLiteral("practice"));
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1,
                                                  idArray(m_bank.mid(0, 3))));
        // The exam type in use is the mock exam, and the car record is stored with it; the request
        // target checked below carries car=1.
        Storage::setData(StoreKeys::ExamType, "simulatedExam");
        Storage::setData(StoreKeys::Car, json(R"({"id":1,"name":"C1","pass":90})"));
        Json record = progressRecord();
        // The stored mock-exam record is deliberately stale: two ids, position 1 and one answer,
        // all of which must be replaced.
        record["simulatedExam"] = json(R"({"data":[1,2],"list":"","current":1})");
        // The answer list is stored as JSON text, not as a nested object.
        record["simulatedExam"]["list"] = JsonText::dump(json(R"({"1":true})"));
        storeProgressRecord(record);

        ExamProvider exam;
        QVERIFY(runAndWait([&](auto done) { exam.responseExam(done); }));
        const auto requests = m_backend.requests();
        QVERIFY(requests);
        QCOMPARE(requests->first().endpoint, QStringLiteral("questions_exam"));
        QCOMPARE(requests->first().method, QStringLiteral("POST"));
        QCOMPARE(requests->first().target, QStringLiteral("/computer/questions_exam?lang=2&subject=1&car=1"));
        // The fresh list replaces the stale record: answers cleared, position reset to 0 and the
        // data the provider loaded.
        const Json stored = progressRecord()["simulatedExam"];
        QCOMPARE(stored["list"], Json(""));
        QCOMPARE(stored["current"], Json(0));
        QCOMPARE(static_cast<int>(stored["data"].size()), exam.data().size());
        QCOMPARE(exam.examType(), QStringLiteral("simulatedExam"));
        QCOMPARE(exam.current(), 0);
        QCOMPARE(exam.answerNum(), 0);
        QVERIFY(exam.currentQuestion().is_object() && !exam.currentQuestion().empty());
        // The practice list is untouched.
        QCOMPARE(progressRecord()["practice"]["data"], idArray(m_bank.mid(0, 3)));
    }

    // When the mock-exam endpoint refuses, nothing in the progress record changes and the provider
    // opens the list already stored.
    void refusedMockExamListOpensWhatIsStored()
    {
        storeLearner(QStringLiteral("simulatedExam"));
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1,
                                                  idArray(m_bank.mid(0, 4))));
        const Json before = progressRecord();
        QVERIFY(m_backend.setFault(QStringLiteral("questions_exam"), QStringLiteral("code"), 500));
        ExamProvider exam;
        QVERIFY(runAndWait([&](auto done) { exam.responseExam(done); }));
        QCOMPARE(progressRecord(), before);
        QCOMPARE(exam.data(), bankIds(0, 4));
        QVERIFY(!exam.loading());
    }

    // --- fetching and storing a question list for a screen ---

    // Runs fetchQuestionList and waits for its outcome.
    static std::optional<ExamProvider::ListFetch> fetchList(ExamProvider& exam, const QString& examType)
    {
        // The callback writes into the local optional; a 20-second timeout returns nullopt, which
        // fails any comparison with an outcome.
        std::optional<ExamProvider::ListFetch> outcome;
        // The context lives only for this call; the wait keeps it alive until the outcome arrives.
        QObject context;
        exam.fetchQuestionList(examType, 1, &context, [&outcome](ExamProvider::ListFetch result) { outcome = result; });
        if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 20000))
            return std::nullopt;
        return outcome;
    }

    // Each exam type is paired with the endpoint its list is fetched from.
    void questionListIsFetchedAndStoredOnce_data()
    {
        QTest::addColumn<QString>("examType");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("practice") << "practice"
                                  << "questions_practice";
        QTest::newRow("simplify") << "simplify"
                                  << "questions_simplify";
    }

    void questionListIsFetchedAndStoredOnce()
    {
        QFETCH(QString, examType);
        QFETCH(QString, endpoint);
        storeLearner(QStringLiteral("simulatedExam"));
        Storage::setData(StoreKeys::Car, json(R"({"id":1,"name":"C1","pass":90})"));
        ExamProvider exam;
        QCOMPARE(fetchList(exam, examType), ExamProvider::ListFetch::Stored);
        // The exam type in use is switched, and the list stored as its sub-record, fresh.
        QCOMPARE(Storage::getData(StoreKeys::ExamType), Json(JsonText::fromQString(examType)));
        const Json stored = progressRecord()[JsonText::fromQString(examType)];
        QVERIFY(stored["data"].is_array() && !stored["data"].empty());
        QCOMPARE(stored["list"], Json(""));
        QCOMPARE(stored["current"], Json(0));
        QStringList asked = m_backend.requestedTargets(endpoint);
        // Exactly one request was sent, with the language, subject and car in its query.
        QCOMPARE(asked, QStringList{QStringLiteral("/computer/%1?lang=2&subject=1&car=1").arg(endpoint)});

        // Asked again: the record holds the list, nothing is fetched and nothing changes.
        const Json before = progressRecord();
        QCOMPARE(fetchList(exam, examType), ExamProvider::ListFetch::AlreadyStored);
        QCOMPARE(m_backend.requestedTargets(endpoint).size(), 1);
        QCOMPARE(progressRecord(), before);
    }

    // A code refused in the reply body maps to Refused; transport or parse failures map to Failed.
    // The outcome is carried as an int and cast back in the test.
    void questionListThatCannotBeFetchedStoresNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("outcome");
        QTest::newRow("another code") << "code" << 500 << int(ExamProvider::ListFetch::Refused);
        QTest::newRow("status 500") << "status" << 500 << int(ExamProvider::ListFetch::Failed);
        QTest::newRow("truncated") << "truncated" << 0 << int(ExamProvider::ListFetch::Failed);
        QTest::newRow("empty body") << "empty" << 0 << int(ExamProvider::ListFetch::Failed);
    }

    void questionListThatCannotBeFetchedStoresNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, value);
        QFETCH(int, outcome);
        storeLearner(QString());
        QVERIFY(m_backend.setFault(QStringLiteral("questions_practice"), kind, value));
        ExamProvider exam;
        QCOMPARE(fetchList(exam, QStringLiteral("practice")), ExamProvider::ListFetch(outcome));
        // Nothing at all is stored on failure: the progress record stays null.
        QVERIFY(progressRecord().is_null());
    }

    void answerForAScreenThatIsGoneIsNotReported()
    {
        storeLearner(QString());
        QVERIFY(m_backend.setFault(QStringLiteral("questions_practice"), QStringLiteral("delay"), 300));
        ExamProvider exam;
        bool reported = false;
        auto* context = new QObject();
        exam.fetchQuestionList(QStringLiteral("practice"), 1, context,
                               [&reported](ExamProvider::ListFetch) { reported = true; });
        // The context is deleted before the 300 delay ends, so the answer arrives for a screen
        // that no longer exists.
        delete context;
        // The wait is longer than the injected delay, so the answer has had time to arrive.
        QTest::qWait(800);
        QVERIFY(!reported);
    }

    // A list whose answer arrives after another exam type was put in use is stored as the list that was asked
    // for: under the other type it would replace that type's list and answers with the wrong questions.
    void aLateListIsStoredUnderTheExamTypeAskedFor()
    {
        storeLearner(QString());
        QVERIFY(m_backend.setFault(QStringLiteral("questions_simplify"), QStringLiteral("delay"), 300));
        ExamProvider exam;
        std::optional<ExamProvider::ListFetch> outcome;
        QObject context;
        exam.fetchQuestionList(QStringLiteral("simplify"), 1, &context,
                               [&outcome](ExamProvider::ListFetch result) { outcome = result; });
        // The exam type is switched at the moment of the call, before the reply arrives.
        QCOMPARE(Storage::getData(StoreKeys::ExamType), Json("simplify"));
        Storage::setData(StoreKeys::ExamType, "practice"); // the learner opened the sequential practice meanwhile
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 20000);
        QCOMPARE(*outcome, ExamProvider::ListFetch::Stored);
        const Json record = progressRecord();
        QVERIFY(record["simplify"]["data"].is_array() && !record["simplify"]["data"].empty());
        // No practice sub-record is created even though practice is the type in use when the list
        // arrives.
        QVERIFY(!record.contains("practice"));
        QCOMPARE(Storage::getData(StoreKeys::ExamType), Json("practice"));
    }

    // The background fetch (the dashboard's retry) stores the list without taking the exam type in use from the
    // learner; a later click then finds it stored and fetches nothing.
    void aPrefetchedListLeavesTheExamTypeInUse()
    {
        storeLearner(QStringLiteral("practice"));
        ExamProvider exam;
        // Same wait as fetchList, but through prefetchQuestionList, which must not switch the exam
        // type in use.
        const auto prefetch = [&exam] {
            std::optional<ExamProvider::ListFetch> outcome;
            QObject context;
            exam.prefetchQuestionList(QStringLiteral("simplify"), 1, &context,
                                      [&outcome](ExamProvider::ListFetch result) { outcome = result; });
            if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 20000))
                return std::optional<ExamProvider::ListFetch>();
            return outcome;
        };
        QCOMPARE(prefetch(), ExamProvider::ListFetch::Stored);
        QCOMPARE(Storage::getData(StoreKeys::ExamType), Json("practice"));
        QVERIFY(!progressRecord()["simplify"]["data"].empty());
        // A second prefetch finds the list stored and sends nothing.
        QCOMPARE(prefetch(), ExamProvider::ListFetch::AlreadyStored);
        // The later screen fetch also finds it stored, yet still switches the exam type in use to
        // simplify.
        QCOMPARE(fetchList(exam, QStringLiteral("simplify")), ExamProvider::ListFetch::AlreadyStored);
        QCOMPARE(Storage::getData(StoreKeys::ExamType), Json("simplify"));
        // Across two prefetches and one screen fetch, only the first sent a request.
        QCOMPARE(m_backend.requestedTargets(QStringLiteral("questions_simplify")).size(), 1);
    }

    // Each row says whether a progress record with a practice list exists before the category is
    // stored.
    void categoryIsStoredIntoTheRecordOrAFreshOne_data()
    {
        QTest::addColumn<bool>("recordBefore");
        QTest::newRow("no record yet") << false;
        QTest::newRow("a record with a list") << true;
    }

    void categoryIsStoredIntoTheRecordOrAFreshOne()
    {
        QFETCH(bool, recordBefore);
        storeLearner(QStringLiteral("practice"));
        if (recordBefore)
            QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1,
                                                      idArray(m_bank.mid(0, 3))));
        ExamProvider exam;
        // The ids mix numbers and a quoted text id; all are stored as one comma-joined string.
        QVERIFY(exam.storeCategory(1, sq("[12, '34', 56]")));
        const Json record = progressRecord();
        QCOMPARE(record["cate"], Json("12,34,56"));
        // An existing record keeps its practice list; without one, a fresh record holds only the
        // category and empty lists.
        QCOMPARE(record.contains("practice"), recordBefore);
        QCOMPARE(record["collectList"], Json(""));
        // The engine opens exactly those questions as the "cate" list.
        QVERIFY(runAndWait([&](auto done) { exam.getDataExam(QStringLiteral("1"), QStringLiteral("cate"), done); }));
        QCOMPARE(exam.data(), (QStringList{QStringLiteral("12"), QStringLiteral("34"), QStringLiteral("56")}));
    }
};

// Runs the test class under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestExamWindows)
#include "tst_exam_windows.moc"
