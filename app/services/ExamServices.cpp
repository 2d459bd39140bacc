/*
 * Reads and writes the progress record and the exam history through Storage. The overloads without
 * an exam type take the stored "examType" through storedExamType. getQuestionsStorage and
 * examTypeRecord log values of the wrong shape and then ignore them instead of failing. A
 * sub-record keeps its answers as JSON text under "list", which answersOf decodes with
 * AnswerList::parse. The history is a list that is read, appended to and written back whole.
 */
#include "ExamServices.h"

#include "CommonServices.h"
#include "Storage.h"
#include "StoreKeys.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProgress, "kelvatra.progress")

namespace {
QString storedExamType()
{
    // Absent or non-string values give "". Callers take "" as no exam type: setQuestionsStorage
    // then stores nothing and getQuestionsState answers false.
    const Json value = Storage::getData(StoreKeys::ExamType);
    if (value.is_string())
        return JsonText::toQString(value.get<std::string>());
    if (!value.is_null())
        qCWarning(lcProgress) << "stored exam type is not a string; treated as absent";
    return {};
}

bool hasQuestions(const Json* subRecord)
{
    // True only when "data" is a non-empty array. A null pointer, a missing key and [] all count
    // as no list.
    if (!subRecord)
        return false;
    auto it = subRecord->find(ExamServices::Data);
    return it != subRecord->end() && it->is_array() && !it->empty();
}
} // namespace

QString ExamServices::questionsKey(const QString& carName, const QString& languageWord, int subject)
{
    return StoreKeys::progressKey(carName, languageWord, subject);
}

Json ExamServices::newRecord()
{
    // The keys are added in the order the stored layout lists them.
    Json record = Json::object();
    record[CollectList] = "";
    record[ErrorList] = "";
    record[Cate] = "";
    return record;
}

Json ExamServices::newSubRecord(const Json& ids)
{
    Json subRecord = Json::object();
    subRecord[Data] = ids;
    subRecord[List] = "";
    subRecord[Current] = 0;
    return subRecord;
}

std::optional<Json> ExamServices::getQuestionsStorage(const QString& carName, const QString& languageWord, int subject)
{
    const QString key = questionsKey(carName, languageWord, subject);
    Json value = Storage::getData(key);
    // A missing key reads as null and gives nullopt without a warning; only a present value of the
    // wrong shape is logged.
    if (value.is_null())
        return std::nullopt;
    if (!value.is_object()) {
        qCWarning(lcProgress) << "progress record" << key << "is not an object; treated as absent";
        return std::nullopt;
    }
    return value;
}

bool ExamServices::updateQuestionsStorage(const QString& carName, const QString& languageWord, int subject,
                                          const Json& record)
{
    // Checked here so that a value that is not an object never replaces a stored record.
    if (!record.is_object()) {
        qCWarning(lcProgress) << "refusing to store a progress record that is not an object";
        return false;
    }
    return Storage::setData(questionsKey(carName, languageWord, subject), record);
}

bool ExamServices::setQuestionsStorage(const QString& carName, const QString& languageWord, int subject,
                                       const Json& ids)
{
    return setQuestionsStorage(carName, languageWord, subject, ids, storedExamType());
}

bool ExamServices::setQuestionsStorage(const QString& carName, const QString& languageWord, int subject,
                                       const Json& ids, const QString& examType)
{
    if (examType.isEmpty()) {
        qCWarning(lcProgress) << "no exam type stored; question list not stored";
        return false;
    }
    if (!ids.is_array()) {
        qCWarning(lcProgress) << "question list is not an array; not stored";
        return false;
    }
    // A missing or malformed record starts again as newRecord(), so the collect, error and
    // category strings are kept only from a valid stored record. This exam type's sub-record is
    // replaced whole, including its position.
    Json record = getQuestionsStorage(carName, languageWord, subject).value_or(newRecord());
    const std::string typeKey = JsonText::fromQString(examType);

    Json subRecord = newSubRecord(ids);

    // Answers booked from a marked, wrong or category list before this exam type had a list of its own wait in a
    // sub-record without ids (see ExamProvider::record). They belong to the learner, not to a list, so the first
    // real practice list takes them over; a mock exam always starts clean.
    if (const Json* old = examTypeRecord(record, examType); old && !hasQuestions(old) && examType != SimulatedExam) {
        // Only a string "list" is carried over; any other value is dropped, and the new sub-record
        // keeps "".
        auto list = old->find(List);
        if (list != old->end() && list->is_string())
            subRecord[List] = *list;
    }
    // The sub-records of the other exam types come along from the record read above, because the
    // whole record is written.
    record[typeKey] = std::move(subRecord);
    return Storage::setData(questionsKey(carName, languageWord, subject), record);
}

bool ExamServices::getQuestionsState(const QString& carName, const QString& languageWord, int subject)
{
    return getQuestionsState(carName, languageWord, subject, storedExamType());
}

bool ExamServices::getQuestionsState(const QString& carName, const QString& languageWord, int subject,
                                     const QString& examType)
{
    if (examType.isEmpty())
        return false;
    const std::optional<Json> record = getQuestionsStorage(carName, languageWord, subject);
    if (!record)
        return false;
    // A sub-record without ids (answers waiting for their list, or an empty list) asks for a list to be fetched.
    return hasQuestions(examTypeRecord(*record, examType));
}

int ExamServices::getIndexSelect(const QString& key, const Json& options)
{
    if (!options.is_array())
        return 0;
    const std::string wanted = JsonText::fromQString(key);
    int found = 0;
    int index = 0;
    // The loop does not stop at the first match, so with duplicate keys the later one wins: keys
    // ["a","b","a"] with key "a" give 2. Options that are not objects still advance the index.
    for (const Json& option : options) {
        if (option.is_object()) {
            auto it = option.find("key");
            if (it != option.end() && it->is_string() && it->get<std::string>() == wanted)
                found = index;
        }
        ++index;
    }
    return found;
}

bool ExamServices::updateExamSubmet(const QString& carName, const QString& languageWord, int subject,
                                    const Json& record)
{
    const QString key = StoreKeys::examHistoryKey(carName, languageWord, subject);
    Json history = Storage::getData(key);
    // A stored value that is not a list is replaced by a new list that holds only this record.
    if (!history.is_array()) {
        if (!history.is_null())
            qCWarning(lcProgress) << "exam history" << key << "is not a list; started afresh";
        history = Json::array();
    }
    history.push_back(record);
    return Storage::setData(key, history);
}

std::optional<Json> ExamServices::getExamSubmet()
{
    // Any stored subject other than 1, including none, reads the subject 4 history; a stored 3
    // gives 4.
    const int subjectNumber = CommonServices::storedSubject() == 1 ? 1 : 4;
    const QString key = StoreKeys::examHistoryKey(storedCarName(), CommonServices::languageWord(), subjectNumber);
    Json history = Storage::getData(key);
    if (history.is_null())
        return std::nullopt;
    if (!history.is_array()) {
        qCWarning(lcProgress) << "exam history" << key << "is not a list; treated as absent";
        return std::nullopt;
    }
    return history;
}

const Json* ExamServices::examTypeRecord(const Json& record, const QString& examType)
{
    if (!record.is_object() || examType.isEmpty())
        return nullptr;
    auto it = record.find(JsonText::fromQString(examType));
    // A null value counts as absent without a log; only other non-object values are logged.
    if (it == record.end() || it->is_null())
        return nullptr;
    if (!it->is_object()) {
        qCWarning(lcProgress) << "question list of" << examType << "is not an object; treated as absent";
        return nullptr;
    }
    // The pointer points into `record`, so it stays valid only while that record lives and is not
    // changed.
    return &*it;
}

AnswerList ExamServices::answersOf(const Json& subRecord)
{
    if (!subRecord.is_object())
        return {};
    auto it = subRecord.find(List);
    // A missing or null "list" gives no answers and logs nothing.
    if (it == subRecord.end() || it->is_null())
        return {};
    if (!it->is_string()) {
        qDebug().noquote() << QStringLiteral("错误信息 => ") + QStringLiteral("stored answers are not text");
        return {};
    }
    QString error;
    std::optional<AnswerList> answers = AnswerList::parse(it->get_ref<const std::string&>(), &error);
    if (!answers) {
        qDebug().noquote() << QStringLiteral("错误信息 => ") + error;
        return {};
    }
    return std::move(*answers);
}

Json ExamServices::decodeAnswers(const Json& subRecord)
{
    return answersOf(subRecord).toJson();
}

QStringList ExamServices::idList(const Json& record, const char* key)
{
    return JsonText::stringAt(record, key).split(QLatin1Char(','));
}

QString ExamServices::idText(const Json& id)
{
    // Unsigned values are read as quint64 so that an id above the qint64 range keeps its digits. A
    // floating value such as 12.0 gives "".
    if (id.is_number_unsigned())
        return QString::number(id.get<quint64>());
    if (id.is_number_integer())
        return QString::number(id.get<qint64>());
    if (id.is_string())
        return JsonText::toQString(id.get<std::string>());
    return {};
}

QString ExamServices::storedCarName()
{
    return JsonText::stringAt(Storage::getData(StoreKeys::Car), "name");
}
