#include "ExamProvider.h"

#include "model/JsonMember.h"
#include "model/JsonNumber.h"
#include "model/ReplyJson.h"
#include "services/BackendApi.h"
#include "services/CommonServices.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/PeriodicTimer.h"
#include "services/QuestionCache.h"
#include "services/RetryBackoff.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "services/TimerSource.h"

#include <QDate>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcEngine, "kelvatra.engine")

namespace {
const char* const SelectList = "selectList";
const char* const MyAnswer = "myAnswer";
const char* const Work = "work";
const QString SimulatedExam = QString::fromLatin1(ExamServices::SimulatedExam);
// Where answers go while no exam type has been stored yet (a category or marked list opened on a first run):
// the sequential practice, whose list takes them over once it is fetched (ExamServices::setQuestionsStorage).
const QString FallbackExamType = QString::fromLatin1(ExamServices::Practice);
constexpr int WindowRadius = 10;

QString storedString(const QString& key)
{
    const Json value = Storage::getData(key);
    return value.is_string() ? JsonText::toQString(value.get<std::string>()) : QString();
}

bool storedExamNixt()
{
    // SettingsProvider stores true on the first run; an absent or unusable value means the default, true.
    const Json value = Storage::getData(StoreKeys::ExamNixt);
    return value.is_boolean() ? value.get<bool>() : true;
}

// The id of a question record as a number: integers, or decimal text.
std::optional<qint64> numericId(const Json& id)
{
    if (auto number = JsonNumber::integerOf(id))
        return number;
    if (id.is_string()) {
        bool ok = false;
        const qint64 value = JsonText::toQString(id.get<std::string>()).toLongLong(&ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

// A wrong answer puts `id` on "errorList", a right one takes its first occurrence off. True when the record changed.
bool applyErrorList(Json& record, const QString& id, bool right)
{
    const QString before = JsonText::stringAt(record, ExamServices::ErrorList);
    QString after = before;
    if (!before.isEmpty()) {
        QStringList ids = before.split(QLatin1Char(','));
        const qsizetype at = ids.indexOf(id);
        if (at >= 0 && right)
            ids.removeAt(at);
        else if (at < 0 && !right)
            ids.append(id);
        after = ids.join(QLatin1Char(','));
    } else if (!right) {
        after = id;
    }
    if (after == before && record.contains(ExamServices::ErrorList))
        return false;
    record[ExamServices::ErrorList] = JsonText::fromQString(after);
    return true;
}

bool contains(const Json& array, const Json& value)
{
    return array.is_array() && std::find(array.begin(), array.end(), value) != array.end();
}
} // namespace

ExamProvider::ExamProvider(QObject* parent)
    : QObject(parent), m_timerSource(TimerSource::system()),
      m_detailsRetry(std::make_unique<RetryBackoff>([this] { refetchWindow(); }, m_timerSource)),
      m_listRetry(std::make_unique<RetryBackoff>([this] { retryList(); }, m_timerSource))
{
}

ExamProvider::~ExamProvider() = default;

void ExamProvider::setTimerSource(TimerSource* source)
{
    if (m_countDownTimer)
        m_countDownTimer->stop();
    m_countDownTimer.reset();
    m_timerSource = source ? source : TimerSource::system();
    m_detailsRetry = std::make_unique<RetryBackoff>([this] { refetchWindow(); }, m_timerSource);
    m_listRetry = std::make_unique<RetryBackoff>([this] { retryList(); }, m_timerSource);
}

void ExamProvider::retryDetails()
{
    m_detailsRetry->retryNow();
}

void ExamProvider::retryList()
{
    // Only while the failed mock exam is what is loaded: a list opened since is never replaced by it.
    if (!m_listFailed || m_listPending)
        return;
    m_listRetry->cancel();
    responseExam();
}

void ExamProvider::stopRetries()
{
    m_detailsRetry->cancel();
    m_listRetry->cancel();
}

const Json& ExamProvider::currentQuestion() const
{
    static const Json empty = Json::object();
    if (m_shownIndex < 0 || m_shownIndex >= static_cast<int>(m_details.size()) || !m_details[m_shownIndex].is_object())
        return empty;
    return m_details[m_shownIndex];
}

bool ExamProvider::countDownRunning() const
{
    return m_countDownTimer && m_countDownTimer->isActive();
}

void ExamProvider::setExamMode(int mode)
{
    m_examMode = mode;
    Q_EMIT changed();
}

QString ExamProvider::recordKey() const
{
    return ExamServices::questionsKey(ExamServices::storedCarName(), m_lang, m_subject);
}

QString ExamProvider::bookingExamType() const
{
    // A marked, wrong-question or category list opened after a mock exam answers into sequential practice: the
    // mock exam's sub-record is replaced, answers and all, when the next mock exam starts.
    if (m_examType.isEmpty() || (m_examType == SimulatedExam && !m_source.isEmpty()))
        return FallbackExamType;
    return m_examType;
}

// --- loading ---

void ExamProvider::useExamType(const QString& examType)
{
    Storage::setData(StoreKeys::ExamType, JsonText::fromQString(examType));
}

void ExamProvider::fetchQuestionList(const QString& examType, int subject, QObject* context, ListDone done)
{
    useExamType(examType);
    prefetchQuestionList(examType, subject, context, std::move(done));
}

void ExamProvider::prefetchQuestionList(const QString& examType, int subject, QObject* context, ListDone done)
{
    if (!done)
        done = [](ListFetch) {};
    if (ExamServices::getQuestionsState(ExamServices::storedCarName(), CommonServices::languageWord(), subject,
                                        examType)) {
        done(ListFetch::AlreadyStored);
        return;
    }
    const QString path = examType == QLatin1String(ExamServices::Simplify) ? BackendApi::questionsSimplifyPath()
                                                                           : BackendApi::questionsPracticePath();
    requestQuestionList(path, subject, examType, context, {}, std::move(done));
}

void ExamProvider::requestQuestionList(const QString& path, int subject, const QString& examType, QObject* context,
                                       std::function<bool()> stillWanted, ListDone done)
{
    const Json car = Storage::getData(StoreKeys::Car);
    const QString carName = JsonText::stringAt(car, "name");
    const QString lang = CommonServices::languageWord();
    const std::optional<qint64> carId = JsonNumber::integerOf(JsonText::memberOf(car, "id"));
    HttpsManager::post(path, BackendApi::questionSetParams(CommonServices::langIndex(), subject, carId), context,
                       [carName, lang, subject, examType, stillWanted = std::move(stillWanted),
                        done = std::move(done)](const std::optional<QByteArray>& body) {
                           if (stillWanted && !stillWanted()) {
                               done(ListFetch::Stale);
                               return;
                           }
                           const std::optional<Json> reply = ReplyJson::decode(body);
                           if (reply && ReplyJson::isSuccess(*reply) && ReplyJson::examIds(*reply)) {
                               // Stored as the list that was asked for, whatever exam type is in use by now.
                               ExamServices::setQuestionsStorage(carName, lang, subject, (*reply)["data"]["exam"],
                                                                 examType);
                               done(ListFetch::Stored);
                               return;
                           }
                           // A readable envelope that says no (another "code") is a refusal; anything else means the
                           // server could not be reached or gave nothing usable.
                           const bool refused = reply && reply->is_object() && !ReplyJson::isSuccess(*reply);
                           done(refused ? ListFetch::Refused : ListFetch::Failed);
                       });
}

bool ExamProvider::storeCategory(int subject, const Json& ids)
{
    QStringList texts;
    if (ids.is_array()) {
        for (const Json& id : ids)
            texts.append(ExamServices::idText(id));
    }
    // Decided case: with no progress record yet for this licence type, language and subject (no list of any exam
    // type was ever stored), a fresh record is made to hold the category.
    const QString key =
        ExamServices::questionsKey(ExamServices::storedCarName(), CommonServices::languageWord(), subject);
    Json record = m_records.take(key).value_or(ExamServices::newRecord());
    record[ExamServices::Cate] = JsonText::fromQString(texts.join(u','));
    return m_records.store(key, std::move(record));
}

void ExamProvider::newMockExam(Done done)
{
    Storage::setData(StoreKeys::ExamType, ExamServices::SimulatedExam);
    responseExam(std::move(done));
}

void ExamProvider::responseExam(Done done)
{
    // A newer load (another exam, or a list opened meanwhile) makes this request's answer stale.
    const quint64 generation = ++m_generation;
    const int subject = CommonServices::subjectInUse();
    m_examType = storedString(StoreKeys::ExamType);
    m_subject = subject;
    m_lang = CommonServices::languageWord();
    m_loading = true;
    m_listPending = true;
    Q_EMIT changed();

    requestQuestionList(
        BackendApi::questionsExamPath(), subject, m_examType, this,
        [this, generation] { return generation == m_generation; },
        [this, subject, done](ListFetch outcome) {
            m_listPending = false;
            if (outcome == ListFetch::Stale) {
                qCInfo(lcEngine) << "mock-exam list arrived after another list was opened; dropped";
                if (done)
                    done();
                return;
            }
            const bool usable = outcome == ListFetch::Stored;
            if (!usable)
                qCInfo(lcEngine) << "no mock-exam list; opening what the progress record holds";
            m_listFetchFailed = !usable;
            getDataExam(QString::number(subject), QString(), done);
        });
}

void ExamProvider::getDataExam(const QString& subject, const QString& source, Done done)
{
    ++m_generation;
    m_loading = true;
    m_examType = storedString(StoreKeys::ExamType);
    bool ok = false;
    const int subjectNumber = subject.trimmed().toInt(&ok);
    m_subject = ok ? subjectNumber : CommonServices::subjectInUse();
    m_lang = CommonServices::languageWord();
    m_source = source;

    // Read once here; every use of `record` comes before the next store access (handleIndexChange below).
    const Json* record = m_records.peek(recordKey());
    const Json* subRecord = record ? ExamServices::examTypeRecord(*record, bookingExamType()) : nullptr;

    m_data.clear();
    m_current = 0;
    m_list = Json::object();
    m_loadedAnswers = AnswerList();
    m_answerNum = 0;
    m_errorNum = 0;
    if (!source.isEmpty()) {
        // "" splits into one empty id: the screens show their empty-list text for it, and it is never fetched.
        m_data = record ? ExamServices::idList(*record, source.toUtf8().constData()) : QStringList{QString()};
    } else if (subRecord && !m_examType.isEmpty()) {
        const Json& ids = JsonText::memberOf(*subRecord, ExamServices::Data);
        if (ids.is_array()) {
            m_data.reserve(static_cast<qsizetype>(ids.size()));
            for (const Json& id : ids)
                m_data.append(ExamServices::idText(id));
        }
        const auto current = JsonNumber::integerOf(JsonText::memberOf(*subRecord, ExamServices::Current));
        // A position outside the list (hand-edited, or a shorter list) starts the list from the top.
        if (current && *current >= 0 && *current < m_data.size())
            m_current = static_cast<int>(*current);
        m_loadedAnswers = ExamServices::answersOf(*subRecord);
        m_list = m_loadedAnswers.toJson();
        m_answerNum = m_loadedAnswers.count(true);
        m_errorNum = m_loadedAnswers.count(false);
    }
    if (m_examType == SimulatedExam) {
        m_answerNum = 0;
        m_errorNum = 0;
    }
    m_details.assign(static_cast<size_t>(m_data.size()), Json());
    m_detailsFailed = false;
    m_fromCache = false;
    m_detailsRetry->succeeded();
    // A failed fetch of the mock-exam list with nothing stored to fall back on leaves no exam to take.
    m_listFailed = m_listFetchFailed && (m_data.isEmpty() || (m_data.size() == 1 && m_data.constFirst().isEmpty()));
    m_listFetchFailed = false;
    if (m_listFailed)
        m_listRetry->failed();
    else
        m_listRetry->succeeded();
    m_shownIndex = -1;
    m_isCollect = false;
    m_numList.clear();

    handleIndexChange(std::move(done));
    Q_EMIT changed();
}

NeighborWindow ExamProvider::getNeighboringElements(const QStringList& ids, int index)
{
    NeighborWindow window;
    const int count = static_cast<int>(ids.size());
    if (count == 0)
        return window; // nothing to wrap into: an empty list has no window
    QStringList windowIds;
    for (int i = index - WindowRadius; i <= index + WindowRadius; ++i) {
        const int position = ((i % count) + count) % count;
        window.result.append(QString::number(position) + QLatin1Char(':') + ids.at(position));
        windowIds.append(ids.at(position));
    }
    window.resultString = windowIds.join(QLatin1Char(','));
    return window;
}

void ExamProvider::handleIndexChange(Done done)
{
    const quint64 generation = m_generation;
    const int count = static_cast<int>(m_details.size());
    const auto empty = [this](int i) { return !m_details[static_cast<size_t>(i)].is_object(); };
    bool fetch = false;
    if (m_current >= 0 && m_current < count) {
        if (m_current == 0)
            fetch = !m_data.at(0).isEmpty() && empty(0);
        else
            fetch = empty(m_current) || empty(m_current - 1) || (m_current != count - 1 && empty(m_current + 1));
    }
    if (!fetch) {
        showCurrent(generation, done);
        return;
    }
    goDetails(getNeighboringElements(m_data, m_current),
              [this, generation, done = std::move(done)] { showCurrent(generation, done); });
}

void ExamProvider::showCurrent(quint64 generation, const Done& done)
{
    if (generation == m_generation) {
        m_loading = false;
        // Taken at the moment the fetch ends, so quick successive moves end on the last position.
        const bool filled = m_current >= 0 && m_current < static_cast<int>(m_details.size()) &&
                            m_details[static_cast<size_t>(m_current)].is_object();
        m_shownIndex = filled ? m_current : -1;
        isCollectFn();
        Q_EMIT changed();
    }
    if (done)
        done();
}

void ExamProvider::goDetails(const NeighborWindow& window, Done done)
{
    const quint64 generation = m_generation;
    ++m_pendingFetches;
    HttpsManager::post(BackendApi::questionsDetailsPath(), BackendApi::questionsDetailsParams(window.resultString),
                       this, [this, generation, window, done](const std::optional<QByteArray>& body) {
                           --m_pendingFetches;
                           const bool filled = fillWindow(generation, window, body);
                           if (generation == m_generation) {
                               // Without an answer the records kept from earlier fetches stand in, so a stored
                               // list can be practised while the backend cannot be reached.
                               // (A retry that finds the window filled from the cache already stays offline.)
                               m_fromCache = !filled && (fillFromCache(window) > 0 || m_fromCache);
                               const bool missing = m_current >= 0 && m_current < static_cast<int>(m_details.size()) &&
                                                    !m_data.at(m_current).isEmpty() &&
                                                    !m_details[static_cast<size_t>(m_current)].is_object();
                               m_detailsFailed = !filled || missing;
                               if (m_detailsFailed)
                                   m_detailsRetry->failed();
                               else
                                   m_detailsRetry->succeeded();
                           }
                           if (done)
                               done();
                       });
}

bool ExamProvider::fillWindow(quint64 generation, const NeighborWindow& window, const std::optional<QByteArray>& body)
{
    if (generation != m_generation) {
        qCInfo(lcEngine) << "question records arrived for a list that has been replaced; dropped";
        return false;
    }
    const std::optional<Json> reply = ReplyJson::decode(body);
    if (!reply || !ReplyJson::isSuccess(*reply))
        return false;
    std::optional<Json> records = ReplyJson::dataList(*reply);
    if (!records)
        return false;

    struct Entry
    {
        int position = -1;
        std::optional<qint64> id;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(window.result.size()));
    for (const QString& item : window.result) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        Entry entry;
        bool ok = false;
        entry.position = item.left(colon).toInt(&ok);
        if (!ok || colon < 0)
            continue;
        const qint64 id = item.mid(colon + 1).toLongLong(&ok);
        if (ok)
            entry.id = id;
        entries.push_back(entry);
    }

    std::vector<QuestionCache::Record> kept;
    kept.reserve(records->size());
    for (const Json& question : *records) {
        if (const std::optional<qint64> id =
                question.is_object() ? numericId(JsonText::memberOf(question, "id")) : std::nullopt)
            kept.push_back({QString::number(*id), question});
    }
    QuestionCache::put(kept);

    for (Json& question : *records) {
        if (!question.is_object())
            continue;
        const std::optional<qint64> id = numericId(JsonText::memberOf(question, "id"));
        if (!id)
            continue;
        prepareRecord(question);
        auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == id; });
        if (entry == entries.end() || entry->position < 0 || entry->position >= static_cast<int>(m_details.size()))
            continue; // not asked for in this window
        Json& slot = m_details[static_cast<size_t>(entry->position)];
        if (slot.is_object())
            continue; // a filled slot keeps its record and answer state for the life of the list
        slot = std::move(question);
    }
    return true;
}

void ExamProvider::prepareRecord(Json& question)
{
    question[SelectList] = Json::array();
    question[MyAnswer] = Json::array();
    question[Work] = false;
}

int ExamProvider::fillFromCache(const NeighborWindow& window)
{
    int filled = 0;
    for (const QString& item : window.result) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        bool ok = false;
        const int position = item.left(colon).toInt(&ok);
        if (!ok || colon < 0 || position < 0 || position >= static_cast<int>(m_details.size()))
            continue;
        Json& slot = m_details[static_cast<size_t>(position)];
        if (slot.is_object())
            continue;
        std::optional<Json> record = QuestionCache::get(item.mid(colon + 1));
        if (!record)
            continue;
        prepareRecord(*record);
        slot = std::move(*record);
        ++filled;
    }
    if (filled > 0)
        qCInfo(lcEngine) << filled << "question records taken from the question cache";
    return filled;
}

void ExamProvider::refetchWindow()
{
    // Asked again even when the window is all there (from the cache): the answer tells that the backend is back.
    if (m_data.isEmpty() || m_current < 0 || m_current >= m_data.size())
        return;
    const quint64 generation = m_generation;
    goDetails(getNeighboringElements(m_data, m_current), [this, generation] { showCurrent(generation, {}); });
}

// --- moving ---

void ExamProvider::setCurrentIndex(int kind, int value, Done done)
{
    const int count = static_cast<int>(m_details.size());
    switch (kind) {
    case MoveNext:
        if (m_current < count - 1)
            ++m_current;
        break;
    case MovePrevious:
        if (m_current > 0)
            --m_current;
        break;
    case MoveCommitAndNext: {
        const int before = m_current;
        const Json& question = currentQuestion();
        const Json& selected = JsonText::memberOf(question, SelectList);
        if (selected.is_array() && !selected.empty() && JsonText::memberOf(question, Work) != true)
            selectClickIng();
        // "Commit and next" is one step: when the commit itself moved on (automatic next), do not move again.
        if (m_current == before && m_current < count - 1)
            ++m_current;
        break;
    }
    default:
        // The answer sheet passes the index of a cell; anything outside the list is no question to go to.
        if (value >= 0 && value < count)
            m_current = value;
        else
            qCWarning(lcEngine) << "jump to" << value << "outside a list of" << count << "ignored";
        break;
    }
    storePosition();
    handleIndexChange(std::move(done));
}

bool ExamProvider::positionIsStored() const
{
    // Only the exam type's own list has its position in the record: the index of a marked, wrong or category
    // list points into another list and would overwrite the sequential-practice position.
    return m_source.isEmpty() && !m_examType.isEmpty() && !m_data.isEmpty();
}

void ExamProvider::storePosition()
{
    if (!positionIsStored())
        return;
    const QString key = recordKey();
    const Json* stored = m_records.peek(key);
    const Json* subRecord = stored ? ExamServices::examTypeRecord(*stored, m_examType) : nullptr;
    if (!subRecord)
        return; // no list of this exam type: the position is not stored
    if (JsonText::memberOf(*subRecord, ExamServices::Current) == m_current)
        return;
    Json record = *m_records.take(key);
    record[JsonText::fromQString(m_examType)][ExamServices::Current] = m_current;
    m_records.store(key, std::move(record));
}

// --- answering ---

bool ExamProvider::selectClick(const QString& key)
{
    const int index = m_shownIndex;
    if (index < 0 || !m_details[static_cast<size_t>(index)].is_object())
        return true; // no question on screen: nothing to select
    Json& question = m_details[static_cast<size_t>(index)];
    const int option = ExamServices::getIndexSelect(key, JsonText::memberOf(question, "testList"));
    if (JsonText::memberOf(question, Work) == true)
        return true;
    Json selected = JsonText::memberOf(question, SelectList);
    if (!selected.is_array())
        selected = Json::array();

    if (JsonNumber::integerOf(JsonText::memberOf(question, "type")) == 2) {
        auto it = std::find(selected.begin(), selected.end(), Json(option));
        if (it == selected.end())
            selected.push_back(option);
        else
            selected.erase(it);
        question[SelectList] = std::move(selected);
        Q_EMIT changed();
        return true;
    }
    if (m_examMode == ModeHall) {
        question[SelectList] = Json::array({option}); // only the latest click counts until "next"
        Q_EMIT changed();
        return true;
    }
    selected.push_back(option);
    question[SelectList] = std::move(selected);
    question[Work] = true;
    question[MyAnswer] = Json::array({option});
    // The verdict of this question, taken before booking: with automatic next the screen may already show the
    // following question when the booking returns.
    const bool right = isAnswerRight(question);
    bookAnswer(index, right);
    if (!right) {
        Q_EMIT changed();
        return false;
    }
    return true;
}

int ExamProvider::selectClickIng()
{
    const int index = m_shownIndex;
    if (index < 0 || !m_details[static_cast<size_t>(index)].is_object())
        return CommitNothing; // no question on screen: nothing committed
    Json& question = m_details[static_cast<size_t>(index)];
    if (JsonText::memberOf(question, Work) == true)
        return isAnswerRight(question) ? CommitRight : CommitWrong; // committed once; never booked twice
    Json selected = JsonText::memberOf(question, SelectList);
    if (!selected.is_array())
        selected = Json::array();
    // A multiple choice needs at least two options; an empty selection commits nothing either.
    if (JsonNumber::integerOf(JsonText::memberOf(question, "type")) == 2 && selected.size() <= 1)
        return CommitNothing;
    question[Work] = true;
    question[MyAnswer] = selected;
    const bool right = isAnswerRight(question);
    bookAnswer(index, right);
    Q_EMIT changed();
    return right ? CommitRight : CommitWrong;
}

bool ExamProvider::isAnswerRight(const Json& question)
{
    const Json& mine = JsonText::memberOf(question, MyAnswer);
    const Json& answer = JsonText::memberOf(question, "answer");
    if (!mine.is_array() || !answer.is_array() || mine.size() != answer.size())
        return false;
    return std::all_of(mine.begin(), mine.end(), [&](const Json& element) { return contains(answer, element); });
}

QString ExamProvider::recordErrorFn() const
{
    return isAnswerRight(currentQuestion()) ? QStringLiteral("answer") : QStringLiteral("error");
}

void ExamProvider::record()
{
    if (m_shownIndex < 0)
        return;
    bookAnswer(m_shownIndex, isAnswerRight(currentQuestion()));
}

void ExamProvider::bookAnswer(int index, bool right)
{
    const QString id = ExamServices::idText(JsonText::memberOf(m_details[static_cast<size_t>(index)], "id"));
    if (id.isEmpty()) {
        qCWarning(lcEngine) << "committed question has no id; answer not booked";
        return;
    }

    // 1. The answer into the exam type's "list", on the record as it is stored now.
    // Decided case: when the record has no list of this exam type (a marked, wrong or category list opened before
    // any list of that type was stored), the answer is booked into a sub-record without ids. It keeps the answer
    // for the answer sheet and is taken over by the first list of that type; getQuestionsState still reports no
    // list, so the dashboard fetches one. Without any record at all, a fresh record is made.
    const QString key = recordKey();
    const QString examType = bookingExamType();
    Json record = m_records.take(key).value_or(ExamServices::newRecord());
    if (!ExamServices::examTypeRecord(record, examType))
        record[JsonText::fromQString(examType)] = ExamServices::newSubRecord(Json::array());
    Json& subRecord = record[JsonText::fromQString(examType)];
    // The answers decoded last time are used again only when the stored text is exactly what they were made from.
    const QString answersKey = key + QLatin1Char('/') + examType;
    const Json& storedList = JsonText::memberOf(subRecord, ExamServices::List);
    AnswerList answers;
    if (m_answersKey == answersKey && storedList.is_string() &&
        storedList.get_ref<const std::string&>() == m_answersText)
        answers = std::move(m_answers);
    else
        answers = ExamServices::answersOf(subRecord);
    m_answersKey.clear();
    answers.set(JsonText::fromQString(id), right);
    std::string text = answers.toText();
    subRecord[ExamServices::List] = text;

    // 2. "errorList" on the same record: both changes reach the store in one write, so nothing can come between
    // them.
    applyErrorList(record, id, right);

    // 3. With automatic next, the position the learner moves to goes into the same write: one write per answer,
    // and the answer and the position reach the store together (storePosition then finds it stored).
    const bool examNixt = storedExamNixt();
    const bool moveOn = examNixt && right && m_examMode != ModeHall;
    if (moveOn && positionIsStored() && examType == m_examType) {
        const int next = m_current < static_cast<int>(m_details.size()) - 1 ? m_current + 1 : m_current;
        Json& own = record[JsonText::fromQString(examType)]; // looked up again: errorList may have been added
        if (JsonText::memberOf(own, ExamServices::Current) != next)
            own[ExamServices::Current] = next;
    }
    if (m_records.store(key, std::move(record))) {
        m_answersKey = answersKey;
        m_answersText = std::move(text);
        m_answers = std::move(answers);
    }

    // 4. The counters, against the answers stored when the list was loaded.
    const std::optional<bool> before = m_loadedAnswers.answer(JsonText::fromQString(id));
    if (!before) {
        ++(right ? m_answerNum : m_errorNum);
    } else if (*before && !right) {
        ++m_errorNum;
        if (m_answerNum > 0)
            --m_answerNum;
    } else if (!*before && right) {
        if (m_errorNum > 0)
            --m_errorNum;
        ++m_answerNum;
    }

    // 5. Move on or show the verdict.
    if (moveOn)
        setCurrentIndex(MoveNext, 0);
    else if (!examNixt || !right)
        Q_EMIT changed();
}

void ExamProvider::errorFn(bool right)
{
    const QString id = ExamServices::idText(JsonText::memberOf(currentQuestion(), "id"));
    if (id.isEmpty())
        return;
    bookErrorList(id, right);
}

void ExamProvider::bookErrorList(const QString& id, bool right)
{
    const QString key = recordKey();
    Json record = m_records.take(key).value_or(ExamServices::newRecord());
    if (applyErrorList(record, id, right))
        m_records.store(key, std::move(record));
}

// --- marks and the answer sheet ---

void ExamProvider::examCollect()
{
    const QString id = ExamServices::idText(JsonText::memberOf(currentQuestion(), "id"));
    if (id.isEmpty())
        return; // no question on screen: there is nothing to mark
    m_isCollect = !m_isCollect;

    const QString key = recordKey();
    Json record = m_records.take(key).value_or(ExamServices::newRecord());
    const QString before = JsonText::stringAt(record, ExamServices::CollectList);
    QStringList ids;
    if (before.isEmpty()) {
        ids = QStringList{id};
    } else {
        ids = before.split(QLatin1Char(','));
        if (ids.contains(id))
            ids.removeAll(id);
        else
            ids.append(id);
    }
    record[ExamServices::CollectList] = JsonText::fromQString(ids.join(QLatin1Char(',')));
    m_records.store(key, std::move(record));
    m_isCollect = ids.contains(id); // the mark follows what is stored
    Q_EMIT changed();
}

void ExamProvider::isCollectFn()
{
    const QString id = ExamServices::idText(JsonText::memberOf(currentQuestion(), "id"));
    if (m_details.empty() || id.isEmpty()) {
        m_isCollect = false;
        return;
    }
    const Json* record = m_records.peek(recordKey());
    m_isCollect = record && ExamServices::idList(*record, ExamServices::CollectList).contains(id);
}

void ExamProvider::getNumList()
{
    const Json* record = m_records.peek(recordKey());
    const Json* subRecord = record ? ExamServices::examTypeRecord(*record, bookingExamType()) : nullptr;
    const AnswerList answers = subRecord ? ExamServices::answersOf(*subRecord) : AnswerList();
    m_numList.clear();
    m_numList.reserve(m_data.size());
    for (const QString& id : m_data)
        m_numList.append(answers.answer(JsonText::fromQString(id)));
    Q_EMIT changed();
}

// --- countdown and scoring ---

QString ExamProvider::timeText(int seconds)
{
    seconds = std::max(seconds, 0);
    const int minutes = (seconds % 3600) / 60;
    const int rest = seconds % 60;
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

void ExamProvider::startCountDown(int mode)
{
    m_examMode = mode;
    m_countDownSeconds = ExamSeconds;
    m_countDownText = timeText(ExamSeconds);
    if (!m_countDownTimer)
        m_countDownTimer = m_timerSource->createTimer();
    m_countDownTimer->stop();
    m_countDownTimer->start(std::chrono::seconds(1), [this] { countDownTick(); });
    Q_EMIT changed();
}

void ExamProvider::countDownTick()
{
    // No list to answer: the time is not the learner's to lose.
    if (m_listFailed)
        return;
    if (m_countDownSeconds <= 0) {
        m_countDownTimer->stop();
        submetExam();
        Q_EMIT routeRequested(m_examMode == ModeAtOnce ? QStringLiteral("simulated_result")
                                                       : QStringLiteral("real_simulation_exam_submet"));
        return;
    }
    --m_countDownSeconds;
    m_countDownText = timeText(m_countDownSeconds);
    Q_EMIT changed();
}

void ExamProvider::submetExam()
{
    if (m_countDownTimer)
        m_countDownTimer->stop();
    const Json car = Storage::getData(StoreKeys::Car);
    m_time = timeText(std::clamp(ExamSeconds - m_countDownSeconds, 0, ExamSeconds));

    // Whole points of 100, truncated: 100 * right / questions in integers. (The same quotient in floating point
    // loses the last point on some list lengths: 97 right of 97 would give 99.) No questions score 0.
    const qint64 questions = static_cast<qint64>(m_details.size());
    const qint64 right = std::max(m_answerNum, 0);
    m_transcriptNum = questions == 0 ? 0 : static_cast<int>(std::min<qint64>(100 * right / questions, 100));
    // A licence type without a pass mark never passes.
    const std::optional<qint64> pass = JsonNumber::integerOf(JsonText::memberOf(car, "pass"));
    m_transcript = pass && m_transcriptNum >= *pass;

    const QDate today = QDate::currentDate();
    Json entry = Json::object();
    entry["answerNum"] = m_answerNum;
    entry["errorNum"] = m_errorNum;
    entry["time"] = JsonText::fromQString(m_time);
    entry["transcriptNum"] = m_transcriptNum;
    entry["transcript"] = m_transcript;
    entry["dateTime"] =
        JsonText::fromQString(QStringLiteral("%1_%2_%3").arg(today.year()).arg(today.month()).arg(today.day()));
    ExamServices::updateExamSubmet(JsonText::stringAt(car, "name"), m_lang, m_subject, entry);
    Q_EMIT changed();
}
