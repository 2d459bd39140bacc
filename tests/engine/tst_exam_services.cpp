// The progress record, the exam history, the window arithmetic, the judge, and the countdown and scoring of a
// mock exam: everything of the engine that needs no question records from the backend.
#include "EngineTestSupport.h"

#include "ManualTimerSource.h"
#include "provider/ExamProvider.h"

#include <QDate>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace engine_test;
using namespace std::chrono_literals;

// Each test gets a fresh temporary store from init and loses it in cleanup.
class TestExamServices : public QObject
{
    Q_OBJECT

private:
    // Created in init and deleted in cleanup, after the store on it is closed.
    QTemporaryDir* m_dir = nullptr;

    // Writes text straight into the store table, past Storage, so a test can plant a record of any
    // shape. INSERT OR REPLACE overwrites an existing key.
    static void writeRaw(const QString& key, const QString& text)
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("kelvatra-store")));
        query.prepare(QStringLiteral("INSERT OR REPLACE INTO store (key, value) VALUES (?, ?)"));
        query.addBindValue(key);
        query.addBindValue(text);
        QVERIFY(query.exec());
    }

    // Deletes a key from the store table so a test sees a setting as never stored.
    static void removeKey(const QString& key)
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("kelvatra-store")));
        query.prepare(QStringLiteral("DELETE FROM store WHERE key = ?"));
        query.addBindValue(key);
        QVERIFY(query.exec());
    }

    // Year, month and day joined by underscores without zero padding, the form the history entries
    // are expected to carry.
    static QString today()
    {
        const QDate date = QDate::currentDate();
        return QStringLiteral("%1_%2_%3").arg(date.year()).arg(date.month()).arg(date.day());
    }

    // A practice list of `count` ids of which the first `right` are stored as answered right, loaded into
    // `exam`. The records are never fetched (the backend address leads nowhere), which scoring does not need.
    static void loadPracticeList(ExamProvider& exam, int count, int right)
    {
        // Ids are 900000 upward, and the first `right` of them get a stored true. For example,
        // count 10 and right 3 give ids 900000 to 900009 with answers for 900000 to 900002.
        Json ids = Json::array();
        Json answers = Json::object();
        for (int i = 0; i < count; ++i) {
            ids.push_back(900000 + i);
            if (i < right)
                answers[std::to_string(900000 + i)] = true;
        }
        // Creates the record first, then replaces its answer text with the prepared answers.
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, ids));
        Json record = progressRecord();
        record["practice"]["list"] = JsonText::dump(answers);
        storeProgressRecord(record);
        exam.getDataExam(QStringLiteral("1"), QString());
        // Each stored true answer counts once, so answerNum must equal right right after loading.
        QCOMPARE(exam.answerNum(), right);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Nothing listens on port 1: every request of these tests fails at once, on loopback.
        HttpsManager::configure({QStringLiteral("https://127.0.0.1:1/computer/"), QStringLiteral("qmvaz"), {}});
    }

    void init()
    {
        // A new directory per test keeps every record from the tests before it out of this one.
        m_dir = new QTemporaryDir();
        QVERIFY(Storage::open(m_dir->path()));
    }

    void cleanup()
    {
        // Closes the store before the directory holding it is deleted.
        Storage::close();
        delete m_dir;
    }

    // --- the progress record ---

    void recordKeyJoinsNameLanguageSubjectWord_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("subject");
        QTest::addColumn<QString>("key");
        // Only subject 1 gives "one" in these rows; both 4 and 2 give "four".
        QTest::newRow("uy subject 4") << "uy" << 4 << "C1uyfourContent";
        QTest::newRow("zh subject 1") << "zh" << 1 << "C1zhoneContent";
        QTest::newRow("subject 2 is four") << "zh" << 2 << "C1zhfourContent";
    }

    void recordKeyJoinsNameLanguageSubjectWord()
    {
        QFETCH(QString, lang);
        QFETCH(int, subject);
        QFETCH(QString, key);
        QCOMPARE(ExamServices::questionsKey(QStringLiteral("C1"), lang, subject), key);
        storeLearner(QStringLiteral("practice"));
        // The key is checked twice: by the formula, and by the record setQuestionsStorage actually
        // writes under it.
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), lang, subject, json("[1]")));
        QVERIFY(Storage::getData(key).is_object());
    }

    void firstListCreatesTheRecordInItsStoredLayout()
    {
        storeLearner(QStringLiteral("practice"));
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, json("[30,10,20]")));
        // Compared as raw text, so the key order, the empty-string lists and the ids in the given
        // unsorted order are all part of the layout.
        QCOMPARE(Storage::rawText(QStringLiteral("C1zhoneContent")),
                 QStringLiteral(R"({"collectList":"","errorList":"","cate":"","practice":{"data":[30,10,20],)"
                                R"("list":"","current":0}})"));
    }

    void anotherExamTypeIsAddedBehindAndLeavesTheRestAlone()
    {
        storeLearner(QStringLiteral("practice"));
        storeProgressRecord(sq(R"({'collectList':'5','errorList':'6','cate':'7,8',
            'practice':{'data':[5,6],'list':'{\'5\':true}','current':1}})"));
        // With the exam type set to "simplify", the new list goes into a "simplify" sub-record
        // added after the existing fields. Every other field keeps its value.
        Storage::setData(StoreKeys::ExamType, "simplify");
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, json("[9]")));
        QCOMPARE(progressRecord(), sq(R"({'collectList':'5','errorList':'6','cate':'7,8',
            'practice':{'data':[5,6],'list':'{\'5\':true}','current':1},
            'simplify':{'data':[9],'list':'','current':0}})"));
    }

    void storingAListAgainDiscardsItsAnswersAndPosition()
    {
        storeLearner(QStringLiteral("practice"));
        storeProgressRecord(sq(R"({'collectList':'','errorList':'','cate':'',
            'practice':{'data':[5,6],'list':'{\'5\':true}','current':1},'simplify':{'data':[1],'list':'','current':0}})"));
        // The exam type is practice, so its sub-record is replaced with the new ids, no answers
        // and position 0. The simplify sub-record is left unchanged.
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, json("[7,8]")));
        QCOMPARE(progressRecord(), json(R"({"collectList":"","errorList":"","cate":"",
            "practice":{"data":[7,8],"list":"","current":0},"simplify":{"data":[1],"list":"","current":0}})"));
    }

    void answersWaitingForTheirListAreTakenOver_data()
    {
        QTest::addColumn<QString>("examType");
        QTest::addColumn<QString>("list");
        // Waiting answers are taken over for practice, but a simulatedExam list starts with no
        // answers.
        QTest::newRow("practice takes them over") << "practice"
                                                  << R"({"5":true})";
        QTest::newRow("a mock exam starts clean") << "simulatedExam"
                                                  << "";
    }

    void answersWaitingForTheirListAreTakenOver()
    {
        // Answers booked from a marked or wrong list before the exam type had a list wait in a sub-record
        // without ids (ExamProvider::record); it does not count as a list.
        QFETCH(QString, examType);
        QFETCH(QString, list);
        storeLearner(examType);
        Json record = ExamServices::newRecord();
        record[examType.toStdString()] = sq(R"({'data':[],'list':'{\'5\':true}','current':0})");
        storeProgressRecord(record);
        // A sub-record with an empty id list makes the state false, as its absence would.
        QVERIFY(!ExamServices::getQuestionsState(QStringLiteral("C1"), QStringLiteral("zh"), 1));
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, json("[5,6]")));
        QCOMPARE(progressRecord()[examType.toStdString()]["list"], Json(list.toStdString()));
        // After the ids are stored, the same exam type reads as having a list.
        QVERIFY(ExamServices::getQuestionsState(QStringLiteral("C1"), QStringLiteral("zh"), 1));
    }

    void listStateFollowsTheExamTypeInUse_data()
    {
        QTest::addColumn<QString>("examType"); // empty: none stored
        QTest::addColumn<QString>("record");   // empty: none stored
        QTest::addColumn<bool>("state");
        const QString onlyPractice = QStringLiteral(
            R"({"collectList":"","errorList":"","cate":"","practice":{"data":[1],"list":"","current":0}})");
        QTest::newRow("practice stored") << "practice" << onlyPractice << true;
        QTest::newRow("other exam type") << "simulatedExam" << onlyPractice << false;
        QTest::newRow("no exam type") << "" << onlyPractice << false;
        // An empty record column stores no record at all.
        QTest::newRow("no record") << "practice"
                                   << "" << false;
        QTest::newRow("list without ids")
            << "practice"
            << R"({"collectList":"","errorList":"","cate":"","practice":{"data":[],"list":"","current":0}})" << false;
        QTest::newRow("sub-record of the wrong shape")
            << "practice"
            << R"({"collectList":"","errorList":"","cate":"","practice":"x"})" << false;
    }

    void listStateFollowsTheExamTypeInUse()
    {
        QFETCH(QString, examType);
        QFETCH(QString, record);
        QFETCH(bool, state);
        storeLearner(examType);
        // The record text is parsed and stored as JSON only when the row has one.
        if (!record.isEmpty())
            storeProgressRecord(json(record.toUtf8().constData()));
        QCOMPARE(ExamServices::getQuestionsState(QStringLiteral("C1"), QStringLiteral("zh"), 1), state);
    }

    void languagesKeepIndependentRecords()
    {
        storeLearner(QStringLiteral("practice"));
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, json("[1]")));
        // Same name and subject with another lang value: a separate key, so neither list
        // overwrites the other.
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("uy"), 1, json("[2]")));
        QCOMPARE(progressRecord(QStringLiteral("zh"))["practice"]["data"], json("[1]"));
        QCOMPARE(progressRecord(QStringLiteral("uy"))["practice"]["data"], json("[2]"));
    }

    void wrongShapedRecordReadsAsAbsentAndIsReplaced_data()
    {
        QTest::addColumn<QString>("raw");
        // An array, a bare string and text that is not JSON are all wrong shapes for the record.
        QTest::newRow("array") << "[1,2]";
        QTest::newRow("text") << R"("C1")";
        QTest::newRow("not JSON") << "{broken";
    }

    void wrongShapedRecordReadsAsAbsentAndIsReplaced()
    {
        QFETCH(QString, raw);
        storeLearner(QStringLiteral("practice"));
        writeRaw(QStringLiteral("C1zhoneContent"), raw);
        // Reading must warn with the key in the message and report no record.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("C1zhoneContent")));
        QVERIFY(!ExamServices::getQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("C1zhoneContent")));
        // Storing over the bad value warns again, then writes a fresh record that holds only the
        // new list.
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, json("[4]")));
        QCOMPARE(progressRecord(),
                 json(R"({"collectList":"","errorList":"","cate":"","practice":{"data":[4],"list":"","current":0}})"));
    }

    void listThatIsNoArrayIsNotStored()
    {
        storeLearner(QStringLiteral("practice"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not an array")));
        // A list that is no array is refused with a warning, and no record is created.
        QVERIFY(!ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, json(R"({"a":1})")));
        QVERIFY(progressRecord().is_null());
    }

    void storedAnswersThatDoNotDecodeCountAsNone()
    {
        // An answer text that does not decode logs a debug message starting with this text and
        // decodes to an empty object.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^错误信息 => ")));
        QCOMPARE(ExamServices::decodeAnswers(sq(R"({'data':[1],'list':'{\'1\':tru','current':0})")), Json::object());
        // A false answer survives decoding as false; it is not dropped.
        QCOMPARE(ExamServices::decodeAnswers(sq(R"({'data':[1],'list':'{\'1\':false}','current':0})")),
                 json(R"({"1":false})"));
    }

    void answerListKeepsOrderAndText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("after"); // the text after answering 7 right; empty when unreadable
        // Empty text reads as an empty list, so the first answer makes a one-entry object.
        QTest::newRow("empty") << "" << true << R"({"7":true})";
        QTest::newRow("known id keeps its place")
            << R"({"9":false,"7":false,"8":true})" << true << R"({"9":false,"7":true,"8":true})";
        QTest::newRow("new id goes last") << R"({"9":false})" << true << R"({"9":false,"7":true})";
        QTest::newRow("spaces") << R"( { "9" : false } )" << true << R"({"9":false,"7":true})";
        // The later value of a repeated key wins, but the key stays at the place where it first
        // appeared.
        QTest::newRow("repeated key keeps the first place")
            << R"({"9":false,"8":true,"9":true})" << true << R"({"9":true,"8":true,"7":true})";
        // Values that are not booleans are kept as they are, in their places.
        QTest::newRow("nested values are kept")
            << R"({"9":[1,{"a":2}],"8":null})" << true << R"({"9":[1,{"a":2}],"8":null,"7":true})";
        // JSON text with backslashes as plain literals: moc cannot read raw strings that hold them.
        QTest::newRow("odd key is escaped") << "{\"a\\u0022b\":true}" << true << "{\"a\\\"b\":true,\"7\":true}";
        // Anything that is not one complete JSON object is unreadable, including text that follows
        // a complete object.
        QTest::newRow("list") << "[1,2]" << false << "";
        QTest::newRow("text") << R"("x")" << false << "";
        QTest::newRow("truncated") << R"({"9":fal)" << false << "";
        QTest::newRow("trailing garbage") << R"({"9":false}x)" << false << "";
    }

    // For each readable row it sets "7" to true, then checks that toText, toJson and the dump of
    // toJson all match `after`.
    void answerListKeepsOrderAndText()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(QString, after);
        std::optional<AnswerList> list = AnswerList::parse(text.toStdString());
        QCOMPARE(list.has_value(), readable);
        if (!list)
            return;
        list->set("7", true);
        QCOMPARE(QString::fromStdString(list->toText()), after);
        QCOMPARE(list->toJson(), json(after.toUtf8().constData()));
        QCOMPARE(QString::fromStdString(list->toJson().dump()), after);
        QCOMPARE(list->answer("7"), std::optional<bool>(true));
    }

    void optionIndexOfAKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("index");
        const QString ab = QStringLiteral(R"([{"key":"A","name":"x"},{"key":"B","name":"y"}])");
        QTest::newRow("B") << "B" << ab << 1;
        // A key no option has falls back to index 0.
        QTest::newRow("no match is the first option") << "C" << ab << 0;
        // Of equal keys the last one wins, so "A" gives 1 here.
        QTest::newRow("last of equal keys") << "A"
                                            << R"([{"key":"A"},{"key":"A"},{"key":"B"}])" << 1;
        // Entries that are not objects, or whose key is not a string, never match but still count
        // toward the index, so "B" gives 2.
        QTest::newRow("options of the wrong shape") << "B"
                                                    << R"([1,{"key":2},{"key":"B"}])" << 2;
        // A null option list gives index 0.
        QTest::newRow("no list") << "A"
                                 << "null" << 0;
    }

    void optionIndexOfAKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, options);
        QFETCH(int, index);
        QCOMPARE(ExamServices::getIndexSelect(key, json(options.toUtf8().constData())), index);
    }

    // --- exam history ---

    void historyIsAppendedOldestFirstUnderTheStoredChoice_data()
    {
        QTest::addColumn<QString>("lang"); // empty: none stored
        QTest::addColumn<int>("subject");
        QTest::addColumn<QString>("key");
        // The history key is name, lang value, subject word and "examSubmit".
        QTest::newRow("zh subject 1") << "zh" << 1 << "C1zhoneexamSubmit";
        QTest::newRow("uy subject 4") << "uy" << 4 << "C1uyfourexamSubmit";
        QTest::newRow("no language is uy") << "" << 4 << "C1uyfourexamSubmit";
    }

    void historyIsAppendedOldestFirstUnderTheStoredChoice()
    {
        QFETCH(QString, lang);
        QFETCH(int, subject);
        QFETCH(QString, key);
        // With an empty lang the stored Lang key is removed as well, so the engine must fall back
        // to "uy" when reading.
        storeLearner(QString(), subject, lang);
        if (lang.isEmpty())
            removeKey(StoreKeys::Lang);
        // Nothing stored yet reads as no history.
        QVERIFY(!ExamServices::getExamSubmet());
        const QString word = lang.isEmpty() ? QStringLiteral("uy") : lang;
        QVERIFY(ExamServices::updateExamSubmet(QStringLiteral("C1"), word, subject, json(R"({"answerNum":1})")));
        QVERIFY(ExamServices::updateExamSubmet(QStringLiteral("C1"), word, subject, json(R"({"answerNum":2})")));
        // The entries are appended, so the oldest comes first.
        QCOMPARE(Storage::getData(key), json(R"([{"answerNum":1},{"answerNum":2}])"));
        QCOMPARE(ExamServices::getExamSubmet().value_or(Json()), json(R"([{"answerNum":1},{"answerNum":2}])"));
    }

    void historyOfTheWrongShapeIsStartedAfresh()
    {
        storeLearner(QString());
        // An object where a list belongs.
        writeRaw(QStringLiteral("C1zhoneexamSubmit"), QStringLiteral(R"({"answerNum":1})"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a list")));
        // Reading warns and reports no history.
        QVERIFY(!ExamServices::getExamSubmet());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a list")));
        // Appending warns too, then starts a new list that holds only the new entry.
        QVERIFY(ExamServices::updateExamSubmet(QStringLiteral("C1"), QStringLiteral("zh"), 1, json(R"({"a":1})")));
        QCOMPARE(ExamServices::getExamSubmet().value_or(Json()), json(R"([{"a":1}])"));
    }

    // --- window, time text, judge ---

    void windowAroundAPosition_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("positions");
        // For 100 ids at position 0 the window wraps backwards: positions 90 to 99, then 0 to 10,
        // for 10 before, the position itself and 10 after, 21 in all.
        QList<int> first;
        for (int p = 90; p < 100; ++p)
            first << p;
        for (int p = 0; p <= 10; ++p)
            first << p;
        QTest::newRow("100 ids at 0 wraps to the end") << 100 << 0 << first;
        // At position 99 it wraps forwards: 89 to 99, then 0 to 9.
        QList<int> last;
        for (int p = 89; p < 100; ++p)
            last << p;
        for (int p = 0; p < 10; ++p)
            last << p;
        QTest::newRow("100 ids at 99 wraps to the start") << 100 << 99 << last;
        // Fewer ids than 21 still give 21 entries, cycling through the list.
        QTest::newRow("5 ids repeat") << 5 << 0
                                      << QList<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
        // A single id fills all 21 entries with position 0.
        QTest::newRow("one id") << 1 << 0 << QList<int>(21, 0);
        // No ids give an empty window.
        QTest::newRow("no ids") << 0 << 0 << QList<int>{};
    }

    void windowAroundAPosition()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(QList<int>, positions);
        QStringList ids;
        for (int i = 0; i < count; ++i)
            ids << QString::number(1000 + i);
        const NeighborWindow window = ExamProvider::getNeighboringElements(ids, index);
        QStringList result;
        QStringList windowIds;
        for (int p : positions) {
            // Each result entry is "position:id", for example "90:1090"; resultString holds only
            // the ids, joined by commas.
            result << QStringLiteral("%1:%2").arg(p).arg(1000 + p);
            windowIds << QString::number(1000 + p);
        }
        QCOMPARE(window.result, result);
        QCOMPARE(window.resultString, windowIds.join(QLatin1Char(',')));
    }

    void timeText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // 2700 seconds is the full 45 minutes.
        QTest::newRow("full") << 2700 << "45:00";
        QTest::newRow("one second used") << 2699 << "44:59";
        QTest::newRow("61") << 61 << "01:01";
        QTest::newRow("10 minutes 5 seconds") << 605 << "10:05";
        QTest::newRow("zero") << 0 << "00:00";
        // Hours are dropped and only the minutes within the hour are shown, so 3605 seconds gives
        // 00:05.
        QTest::newRow("minutes of the hour") << 3605 << "00:05";
        // Negative seconds show as zero.
        QTest::newRow("negative is zero") << -3 << "00:00";
    }

    void timeText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(ExamProvider::timeText(seconds), text);
    }

    void judge_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("right");
        // Judged as sets, so the order of the committed options does not matter.
        QTest::newRow("same options in another order") << R"({"answer":[0,2],"myAnswer":[2,0]})" << true;
        QTest::newRow("one of two") << R"({"answer":[0,2],"myAnswer":[0]})" << false;
        QTest::newRow("one wrong of two") << R"({"answer":[0,2],"myAnswer":[0,1]})" << false;
        QTest::newRow("single right") << R"({"answer":[1],"myAnswer":[1]})" << true;
        QTest::newRow("single wrong") << R"({"answer":[1],"myAnswer":[0]})" << false;
        // Without myAnswer nothing is committed and the question is wrong.
        QTest::newRow("nothing committed") << R"({"answer":[1]})" << false;
        // An answer that is not an array is never right.
        QTest::newRow("answer of the wrong shape") << R"({"answer":"1","myAnswer":[1]})" << false;
    }

    void judge()
    {
        QFETCH(QString, question);
        QFETCH(bool, right);
        QCOMPARE(ExamProvider::isAnswerRight(json(question.toUtf8().constData())), right);
    }

    // --- scoring and countdown ---

    void scoreAgainstThePassMark_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("pass"); // JSON of "pass", empty: missing
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("passed");
        // The score is the percentage of right answers, and passing needs a score of at least the
        // pass mark: 89 fails and 90 passes.
        QTest::newRow("89 of 100") << 100 << 89 << "90" << 89 << false;
        QTest::newRow("90 of 100") << 100 << 90 << "90" << 90 << true;
        QTest::newRow("45 of 50") << 50 << 45 << "90" << 90 << true;
        // 1 right of 3 gives 33.
        QTest::newRow("1 of 3") << 3 << 1 << "90" << 33 << false;
        QTest::newRow("97 of 97 is full marks") << 97 << 97 << "90" << 100 << true;
        // An empty list scores 0 without dividing by zero.
        QTest::newRow("empty list scores 0") << 0 << 0 << "90" << 0 << false;
        // Without a pass mark, or with one that is not a number, even 100 never passes.
        QTest::newRow("no pass mark never passes") << 100 << 100 << "" << 100 << false;
        QTest::newRow("pass mark of the wrong type") << 100 << 100 << R"("90")" << 100 << false;
    }

    void scoreAgainstThePassMark()
    {
        QFETCH(int, questions);
        QFETCH(int, right);
        QFETCH(QString, pass);
        QFETCH(int, score);
        QFETCH(bool, passed);
        storeLearner(QStringLiteral("practice"));
        Json car = Storage::getData(StoreKeys::Car);
        if (pass.isEmpty())
            car.erase("pass");
        else
            car["pass"] = json(pass.toUtf8().constData());
        // The pass mark is read from the stored car setting, so each row rewrites that setting
        // before loading.
        Storage::setData(StoreKeys::Car, car);

        ExamProvider exam;
        loadPracticeList(exam, questions, right);
        QSignalSpy changed(&exam, &ExamProvider::changed);
        exam.submetExam();
        QCOMPARE(exam.transcriptNum(), score);
        QCOMPARE(exam.transcript(), passed);
        // Submitting must emit at least one change notification.
        QVERIFY(!changed.isEmpty());
        // No wrong answers are stored, so errorNum is 0, and no countdown ran, so the time used is
        // "00:00". The stored history is compared as raw text, so the field order counts.
        Json entry = Json::object();
        entry["answerNum"] = right;
        entry["errorNum"] = 0;
        entry["time"] = "00:00";
        entry["transcriptNum"] = score;
        entry["transcript"] = passed;
        entry["dateTime"] = today().toStdString();
        QCOMPARE(Storage::rawText(QStringLiteral("C1zhoneexamSubmit")),
                 QString::fromStdString(Json::array({entry}).dump()));
    }

    void submittingRecordsTheTimeUsed()
    {
        storeLearner(QStringLiteral("practice"));
        // The manual clock advances the countdown only when the test calls advance.
        ManualTimerSource clock;
        ExamProvider exam;
        exam.setTimerSource(&clock);
        loadPracticeList(exam, 10, 3);
        exam.startCountDown(1);
        clock.advance(10min + 5s);
        // 45 minutes minus 10 minutes 5 seconds leaves 2095 seconds, shown as 34:55.
        QCOMPARE(exam.countDownText(), QStringLiteral("34:55"));
        exam.submetExam();
        // Submitting stops the countdown.
        QVERIFY(!exam.countDownRunning());
        // The stored time is the time used, not the time left.
        QCOMPARE(exam.time(), QStringLiteral("10:05"));
        // Two submissions on one day: two records, the same date, oldest first.
        exam.startCountDown(1);
        clock.advance(1s);
        exam.submetExam();
        const Json history = Storage::getData(QStringLiteral("C1zhoneexamSubmit"));
        QCOMPARE(history.size(), size_t(2));
        QCOMPARE(history[0]["time"], Json("10:05"));
        QCOMPARE(history[1]["time"], Json("00:01"));
        QCOMPARE(history[0]["dateTime"], history[1]["dateTime"]);
        // 3 right of 10 gives a score of 30.
        QCOMPARE(history[1]["transcriptNum"], Json(30));
    }

    void timeOutSubmitsAndAsksForTheResultRoute_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("route");
        // Mode 1 asks for the "simulated_result" route on time-out, and mode 2 for
        // "real_simulation_exam_submet".
        QTest::newRow("mock exam") << 1 << "simulated_result";
        QTest::newRow("exam hall") << 2 << "real_simulation_exam_submet";
    }

    void timeOutSubmitsAndAsksForTheResultRoute()
    {
        QFETCH(int, mode);
        QFETCH(QString, route);
        storeLearner(QStringLiteral("practice"));
        ManualTimerSource clock;
        ExamProvider exam;
        exam.setTimerSource(&clock);
        loadPracticeList(exam, 50, 20);
        QSignalSpy routes(&exam, &ExamProvider::routeRequested);
        exam.startCountDown(mode);
        QCOMPARE(exam.examMode(), mode);
        QCOMPARE(exam.countDownText(), QStringLiteral("45:00"));
        // At exactly 2700 seconds the countdown shows 00:00, but nothing is submitted yet.
        clock.advance(2700s);
        QCOMPARE(exam.countDownText(), QStringLiteral("00:00"));
        QVERIFY(routes.isEmpty());
        QVERIFY(Storage::getData(QStringLiteral("C1zhoneexamSubmit")).is_null());
        // The next second submits once: the route is asked for, 45:00 is recorded as the time
        // used, and 20 right of 50 score 40.
        clock.advance(1s);
        QCOMPARE(routes.size(), 1);
        QCOMPARE(routes.at(0).at(0).toString(), route);
        QCOMPARE(exam.time(), QStringLiteral("45:00"));
        QCOMPARE(exam.transcriptNum(), 40);
        QVERIFY(!exam.countDownRunning());
        QCOMPARE(Storage::getData(QStringLiteral("C1zhoneexamSubmit"))[0]["time"], Json("45:00"));
        clock.advance(10s); // stopped: no second submission
        QCOMPARE(routes.size(), 1);
        QCOMPARE(Storage::getData(QStringLiteral("C1zhoneexamSubmit")).size(), size_t(1));
    }

    void newCountDownReplacesTheRunningOne()
    {
        ManualTimerSource clock;
        ExamProvider exam;
        exam.setTimerSource(&clock);
        exam.startCountDown(1);
        clock.advance(30s);
        // 30 seconds of the first countdown leave 2670.
        QCOMPARE(exam.countDownSeconds(), 2670);
        exam.startCountDown(2);
        QCOMPARE(exam.countDownSeconds(), 2700);
        // The restarted countdown begins again at 2700 with one timer active, so each tick is
        // counted once: 2699 after a second, not 2698.
        QCOMPARE(clock.activeCount(), 1);
        clock.advance(1s);
        QCOMPARE(exam.countDownSeconds(), 2699);
    }
};

QTEST_GUILESS_MAIN(TestExamServices)
#include "tst_exam_services.moc"
