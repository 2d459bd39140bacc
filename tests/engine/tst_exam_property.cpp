// Long seeded random sequences of answers, moves, marks, setting changes and reloads on one practice list.
// After every step the stored progress record must be exactly what a small reference model of the rules
// predicts, and the engine's position, counters, mark and answer sheet must agree with it.
// A failing run names its seed; KELVATRA_PROPERTY_SEED=<n> replays one seed alone.
#include "EngineTestSupport.h"

#include "BackendProcess.h"
#include "provider/ExamProvider.h"

#include <QRandomGenerator>

#include <map>
#include <utility>
#include <vector>

using namespace engine_test;
using kelvatra::test::BackendProcess;

namespace {

// One question as the reference model needs it, filled from the backend's question details in
// initTestCase.
struct Question
{
    // runSequence drives only type 2 as multiple choice; every other value is answered with a
    // single click.
    int type = 1;
    // Indices into keys of the right options. commit compares them with the picked indices as a
    // set, so their order does not matter.
    std::vector<int> answer;
    QStringList keys; // option keys in display order
};

// The rules, written down once more without looking at the engine: what is stored and what is counted.
class ReferenceModel
{
public:
    QStringList practice; // ids of the practice list
    int practiceCurrent = 0;
    std::vector<std::pair<QString, bool>> answers; // the practice "list", in the order ids were first answered
    // Ids whose latest commit was wrong, in the order they first became wrong. A right commit
    // takes the id out again.
    QStringList errorList;
    // Toggled by mark. Ids are appended at the end, so the stored text keeps the order of marking.
    QStringList collectList;

    QString source; // "" or the key of the list that is loaded
    // The list the engine should show. For an empty wrong or marked list it holds one empty id, so
    // shownId is empty and no answer step is tried.
    QStringList loaded;
    int current = 0;
    std::map<QString, bool> snapshot; // answers as they were when the list was loaded
    // The counters of the list as loaded. A practice load seeds them from the stored answers; any
    // other load starts them at zero.
    int answerNum = 0;
    int errorNum = 0;
    std::map<int, std::vector<int>> selected; // per position of the loaded list
    // Positions committed since the last load. runSequence answers a position at most once per
    // load, whether the commit was right or wrong.
    std::map<int, bool> committed;

    // Linear search through answers. Returns nullopt for an id never answered, which is how the
    // answer sheet shows an open question.
    std::optional<bool> answerOf(const QString& id) const
    {
        for (const auto& [key, right] : answers) {
            if (key == id)
                return right;
        }
        return std::nullopt;
    }

    // Empty when current is past the end of loaded; the engine's shown question then has no id
    // either.
    QString shownId() const { return current < loaded.size() ? loaded.at(current) : QString(); }

    // Mirrors one call of getDataExam. Selections, commits and counters of the previous list are
    // all dropped.
    void load(const QString& from)
    {
        source = from;
        selected.clear();
        committed.clear();
        snapshot.clear();
        answerNum = errorNum = 0;
        // A practice load returns to the remembered position and counts each stored answer once.
        // For example, two stored right answers and one wrong give answerNum 2 and errorNum 1.
        if (from.isEmpty()) {
            loaded = practice;
            current = practiceCurrent;
            for (const auto& [id, right] : answers) {
                snapshot[id] = right;
                ++(right ? answerNum : errorNum);
            }
        } else {
            // Any non-empty source other than "errorList" selects collectList.
            const QStringList& ids = from == QLatin1String("errorList") ? errorList : collectList;
            // A copy is taken, so later commits and marks do not change the list already loaded
            // until the next load.
            loaded = ids.isEmpty() ? QStringList{QString()} : ids;
            current = 0;
        }
    }

    // Kind 1 steps forward and kind 2 steps back, both stopping at the ends without wrapping. Kind
    // 4 jumps to value and is ignored when value is out of range.
    void move(int kind, int value)
    {
        const int count = static_cast<int>(loaded.size());
        if (kind == 1 && current < count - 1)
            ++current;
        else if (kind == 2 && current > 0)
            --current;
        else if (kind == 4 && value >= 0 && value < count)
            current = value;
        // The position is remembered for the practice record only while the practice list is the
        // one loaded.
        if (source.isEmpty() && count > 0)
            practiceCurrent = current;
    }

    // A commit of `mine` on the question shown; returns whether it was right.
    bool commit(const Question& question, const std::vector<int>& mine, bool examNixt)
    {
        // Set before judging, so a wrong commit also keeps this position from being answered
        // again.
        committed[current] = true;
        // Right only when the number of picks equals the number of right options and every pick is
        // one of them. With answer {0,2}, picks {2,0} are right, while {0} and {0,1} are wrong.
        bool right = mine.size() == question.answer.size();
        for (int index : mine)
            right = right && std::find(question.answer.begin(), question.answer.end(), index) != question.answer.end();
        const QString id = shownId();

        // A known id keeps its place and only its value changes; a new id goes last. This is the
        // order AnswerList keeps in the stored text.
        bool found = false;
        for (auto& [key, value] : answers) {
            if (key == id) {
                value = right;
                found = true;
            }
        }
        if (!found)
            answers.emplace_back(id, right);

        // A wrong commit appends the id once; a right commit removes it.
        const qsizetype at = errorList.indexOf(id);
        if (right && at >= 0)
            errorList.removeAt(at);
        else if (!right && at < 0)
            errorList.append(id);

        // Counts are relative to the answers stored at load time. An id with no stored answer adds
        // to one counter. A change from right to wrong moves one from answerNum to errorNum, and
        // the reverse moves it back. The same result as stored changes nothing. For example,
        // stored right, answerNum 3, errorNum 1, then a wrong commit gives 2 and 2.
        auto before = snapshot.find(id);
        if (before == snapshot.end()) {
            ++(right ? answerNum : errorNum);
        } else if (before->second && !right) {
            ++errorNum;
            answerNum = std::max(answerNum - 1, 0);
        } else if (!before->second && right) {
            errorNum = std::max(errorNum - 1, 0);
            ++answerNum;
        }
        // With automatic next on, only a right commit advances, exactly like move(1, 0). At the
        // last position it stays put, and on the practice list it updates practiceCurrent.
        if (examNixt && right)
            move(1, 0);
        return right;
    }

    // Called by runSequence only when a question is shown. removeAll drops every copy of the id.
    void mark()
    {
        const QString id = shownId();
        if (collectList.contains(id))
            collectList.removeAll(id);
        else
            collectList.append(id);
    }

    // Built to be compared as dumped text with the raw stored value, so key order and field
    // formats must match as well as values.
    Json expectedRecord() const
    {
        Json record = Json::object();
        // Both lists are stored as comma-joined text, an empty string when empty.
        record["collectList"] = collectList.join(QLatin1Char(',')).toStdString();
        record["errorList"] = errorList.join(QLatin1Char(',')).toStdString();
        record["cate"] = "";
        Json ids = Json::array();
        // The practice ids are stored as numbers, not as text.
        for (const QString& id : practice)
            ids.push_back(id.toLongLong());
        Json list = Json::object();
        for (const auto& [id, right] : answers)
            list[id.toStdString()] = right;
        record["practice"] = Json::object();
        record["practice"]["data"] = ids;
        // The answers are stored as JSON text inside the record, and as an empty string rather
        // than "{}" while nothing is answered.
        record["practice"]["list"] = answers.empty() ? std::string() : list.dump();
        record["practice"]["current"] = practiceCurrent;
        return record;
    }
};

// Same rule as ExamServices::getIndexSelect: the last option with the key wins, and a key no
// option has counts as option 0. For keys A, B, C, D, "Z" gives 0.
int optionIndex(const QStringList& keys, const QString& key)
{
    const qsizetype index = keys.lastIndexOf(key);
    return index < 0 ? 0 : static_cast<int>(index);
}

} // namespace

class TestExamProperty : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase; it supplies the question ids and details used by every seed.
    BackendProcess m_backend;
    // Ids of subjects 1 and 4 in the order the backend returned them. runSequence takes a
    // consecutive slice as the practice list.
    QList<qint64> m_bank;
    // Keyed by the same idText form as the model's string ids, so shownId can look a question up
    // directly.
    std::map<QString, Question> m_questions;

    // Waits until no window of records is on its way.
    static bool settle(const ExamProvider& exam)
    {
        // Fails after 20 seconds, so a window request that never finishes fails the step instead
        // of hanging the run.
        return QTest::qWaitFor([&exam] { return !exam.fetching(); }, 20000);
    }

    // Each run has its own temporary store, so seeds do not see each other's records.
    void runSequence(quint32 seed, int steps)
    {
        QTemporaryDir dir;
        QVERIFY(Storage::open(dir.path()));
        storeLearner(QStringLiteral("practice"), 1, QStringLiteral("zh"), 1);
        // Every random choice below comes from this generator, so one seed always replays the same
        // sequence.
        QRandomGenerator random(seed);

        ReferenceModel model;
        // The list holds 30 to 59 ids. The offset keeps the slice inside the bank, which
        // initTestCase checks holds at least 60 ids. For example, count 45 in a bank of 200 gives
        // an offset below 155.
        const int count = 30 + static_cast<int>(random.bounded(30));
        const int offset = static_cast<int>(random.bounded(static_cast<int>(m_bank.size()) - count));
        for (int i = 0; i < count; ++i)
            model.practice << QString::number(m_bank.at(offset + i));
        // Creates the record with this list, empty lists and position 0, which is the model's
        // starting state.
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1,
                                                  idArray(m_bank.mid(offset, count))));
        // The model starts with automatic next on, and the setting is written to storage only when
        // a step toggles it.
        bool examNixt = true;

        ExamProvider exam;
        exam.getDataExam(QStringLiteral("1"), QString());
        model.load(QString());
        QVERIFY(settle(exam));

        // Actions by the value of action: below 45 answer, below 75 move, below 85 mark, below 90
        // toggle automatic next, the rest reload a list.
        for (int step = 0; step < steps; ++step) {
            const QString where = QStringLiteral("seed %1 step %2").arg(seed).arg(step);
            const quint32 action = random.bounded(100);
            const QString shown = model.shownId();
            const bool hasQuestion = !shown.isEmpty();
            QString what;
            // When nothing is shown or the position is already committed, an answer draw falls
            // through to the move branch.
            if (action < 45 && hasQuestion && !model.committed[model.current]) {
                const Question& question = m_questions.at(shown);
                // One draw in ten is "Z", a key no option has, which both the engine and
                // optionIndex take as option 0.
                auto pick = [&] {
                    return random.bounded(10) == 0
                               ? QStringLiteral("Z")
                               : question.keys.at(random.bounded(static_cast<int>(question.keys.size())));
                };
                // Each click toggles its option in the kept selection, so clicking a key twice
                // undoes it. "Z" toggles option 0 too, so "A" then "Z" leaves nothing selected
                // when A is the first key.
                if (question.type == 2) {
                    std::vector<int>& selected = model.selected[model.current];
                    const int clicks = 1 + static_cast<int>(random.bounded(3));
                    for (int c = 0; c < clicks; ++c) {
                        const QString key = pick();
                        // Every click on a multiple choice question must be accepted.
                        QVERIFY2(exam.selectClick(key), qPrintable(where));
                        const int index = optionIndex(question.keys, key);
                        auto it = std::find(selected.begin(), selected.end(), index);
                        if (it == selected.end())
                            selected.push_back(index);
                        else
                            selected.erase(it);
                    }
                    const std::vector<int> mine = selected;
                    // With fewer than two options selected, the engine must refuse the commit with
                    // 1 and the model stays uncommitted. Otherwise it commits and returns 3 when
                    // right and 2 when wrong.
                    const int result = exam.selectClickIng();
                    if (mine.size() <= 1)
                        QVERIFY2(result == 1, qPrintable(where));
                    else
                        QVERIFY2(result == (model.commit(question, mine, examNixt) ? 3 : 2), qPrintable(where));
                    what = QStringLiteral("multiple choice");
                } else {
                    const QString key = pick();
                    // A single click commits at once; the engine's return must say whether the
                    // commit was right.
                    const bool right = model.commit(question, {optionIndex(question.keys, key)}, examNixt);
                    QVERIFY2(exam.selectClick(key) == right, qPrintable(where));
                    what = QStringLiteral("single choice ") + key;
                }
            } else if (action < 75) {
                // A jump is drawn one time in three, otherwise a forward or backward step with
                // equal chance.
                const int kind = static_cast<int>(random.bounded(3)) == 0 ? 4 : 1 + static_cast<int>(random.bounded(2));
                // Values run from -1 to the list size, so jumps past both ends are drawn too.
                const int value = random.bounded(static_cast<int>(model.loaded.size()) + 2) - 1;
                // A jump outside the list must log a warning containing "outside a list"; it is
                // expected here so the run does not stop on it.
                if (kind == 4 && (value < 0 || value >= model.loaded.size()))
                    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside a list")));
                exam.setCurrentIndex(kind, value);
                model.move(kind, value);
                what = QStringLiteral("move %1 %2").arg(kind).arg(value);
            } else if (action < 85) {
                // The engine is asked to mark even when nothing is shown, but only a shown id
                // changes the model.
                if (hasQuestion)
                    model.mark();
                exam.examCollect();
                what = QStringLiteral("mark");
            } else if (action < 90) {
                // The new value takes effect in the model on the next commit.
                examNixt = !examNixt;
                Storage::setData(StoreKeys::ExamNixt, examNixt);
                what = QStringLiteral("automatic next %1").arg(examNixt);
            } else {
                // Practice appears twice, so half of the reloads go back to it.
                static const QStringList sources{QString(), QString(), QStringLiteral("errorList"),
                                                 QStringLiteral("collectList")};
                const QString source = sources.at(random.bounded(static_cast<int>(sources.size())));
                exam.getDataExam(QStringLiteral("1"), source);
                model.load(source);
                what = QStringLiteral("load ") + source;
            }
            QVERIFY2(settle(exam), qPrintable(where));
            const QString context = where + QStringLiteral(" (") + what + QLatin1Char(')');

            // The whole stored record is compared as text after every step, so any stray field or
            // reordering fails with both texts printed.
            const QString stored = Storage::rawText(QStringLiteral("C1zhoneContent"));
            const QString expected = QString::fromStdString(model.expectedRecord().dump());
            if (stored != expected)
                QFAIL(qPrintable(context + QStringLiteral("\n stored:   ") + stored + QStringLiteral("\n expected: ") +
                                 expected));
            QVERIFY2(exam.data() == model.loaded, qPrintable(context));
            QVERIFY2(exam.current() == model.current, qPrintable(context));
            QVERIFY2(ExamServices::idText(exam.currentQuestion().value("id", Json())) == model.shownId(),
                     qPrintable(context));
            QVERIFY2(exam.answerNum() == model.answerNum && exam.errorNum() == model.errorNum, qPrintable(context));
            // The collect flag must be set only when an id is shown and that id is marked.
            QVERIFY2(exam.isCollect() == (!model.shownId().isEmpty() && model.collectList.contains(model.shownId())),
                     qPrintable(context));
            // The answer sheet is checked every 25th step, step 0 included. Unanswered ids and the
            // empty id give nullopt.
            if (step % 25 == 0) {
                exam.getNumList();
                QList<std::optional<bool>> sheet;
                for (const QString& id : model.loaded)
                    sheet << model.answerOf(id);
                QVERIFY2(exam.numList() == sheet, qPrintable(context));
            }
        }
        // Closed before the temporary directory is removed at the end of the scope.
        Storage::close();
    }

private Q_SLOTS:
    // Fetches the practice ids of subjects 1 and 4, then their details with one request per
    // subject.
    void initTestCase()
    {
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        // Points every engine request at the started backend, with its credentials and certificate
        // file.
        HttpsManager::configure(
            {m_backend.baseUrl().toString(), QString::fromLatin1(m_backend.authValue()), m_backend.caFile()});
        for (int subject : {1, 4}) {
            const auto ids = JsonText::parse(
                m_backend.api("POST", QStringLiteral("questions_practice?lang=2&subject=%1&car=1").arg(subject)).body);
            QVERIFY(ids);
            QStringList joined;
            // The ids arrive under data.exam. They are kept as numbers in the bank and joined with
            // commas for the details request.
            for (const Json& id : (*ids)["data"]["exam"]) {
                m_bank << id.get<qint64>();
                joined << QString::number(id.get<qint64>());
            }
            const auto records = JsonText::parse(
                m_backend.api("POST", QStringLiteral("questions_details?question=") + joined.join(QLatin1Char(',')))
                    .body);
            QVERIFY(records);
            // One details record per id, giving its type, its right option indices and its option
            // keys in display order.
            for (const Json& record : (*records)["data"]) {
                Question question;
                question.type = record["type"].get<int>();
                for (const Json& index : record["answer"])
                    question.answer.push_back(index.get<int>());
                for (const Json& option : record["testList"])
                    question.keys << QString::fromStdString(option["key"].get<std::string>());
                m_questions[ExamServices::idText(record["id"])] = question;
            }
        }
        // At least 60 ids are needed for the longest list runSequence draws.
        QVERIFY(m_bank.size() >= 60);
        // Every id in the bank needs details, or m_questions.at would throw during a run.
        QCOMPARE(m_questions.size(), size_t(m_bank.size()));
    }

    void storedRecordFollowsTheRules_data()
    {
        QTest::addColumn<quint32>("seed");
        // A non-numeric value converts to 0 and replays seed 0.
        const QString replay = qEnvironmentVariable("KELVATRA_PROPERTY_SEED");
        if (!replay.isEmpty()) {
            QTest::newRow("replay") << replay.toUInt();
            return;
        }
        for (quint32 seed : {1u, 7u, 42u, 2024u, 31337u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    void storedRecordFollowsTheRules()
    {
        QFETCH(quint32, seed);
        // Each seed runs 400 steps.
        runSequence(seed, 400);
    }
};

QTEST_GUILESS_MAIN(TestExamProperty)
#include "tst_exam_property.moc"
