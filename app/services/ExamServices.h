#pragma once

#include "model/Json.h"
#include "services/AnswerList.h"

#include <QString>
#include <QStringList>

#include <optional>

// The progress record (one per licence type, language and subject: the question list of each exam type with its
// answers and position, the marked, wrong and last-category id strings) and the exam history. No state of its
// own: every call reads or writes the store afresh, and every write replaces the whole value, so a caller reads,
// changes and writes back without any other store access of the same record in between.
//
// Record layout (key order is part of the stored format):
//   {"collectList": "12,34", "errorList": "", "cate": "", "practice": {"data": [ids], "list": "<JSON text of
//    {\"12\": true}>", "current": 0}, "simplify": {...}, "simulatedExam": {...}}
class ExamServices
{
public:
    ExamServices() = delete;

    // Keys of the record.
    static constexpr const char* CollectList = "collectList";
    static constexpr const char* ErrorList = "errorList";
    static constexpr const char* Cate = "cate";
    // Keys of an exam type's sub-record.
    static constexpr const char* Data = "data";
    static constexpr const char* List = "list";
    static constexpr const char* Current = "current";
    // The exam types (store key "examType"), each the key of its sub-record.
    static constexpr const char* Practice = "practice";
    static constexpr const char* Simplify = "simplify";
    static constexpr const char* SimulatedExam = "simulatedExam";

    // car name + language word + subject word + "Content".
    static QString questionsKey(const QString& carName, const QString& languageWord, int subject);
    // A record with empty "collectList", "errorList" and "cate" and no question list yet.
    static Json newRecord();
    // A sub-record holding the list `ids` (an array), no answers and the position at the top.
    static Json newSubRecord(const Json& ids);

    // The progress record, or nullopt when none is stored (a stored value that is not an object counts as none
    // and is logged). A present record is always a JSON object.
    static std::optional<Json> getQuestionsStorage(const QString& carName, const QString& languageWord, int subject);
    // Stores `record` as a whole under its key. False when the store refused it.
    static bool updateQuestionsStorage(const QString& carName, const QString& languageWord, int subject,
                                       const Json& record);
    // Stores a fresh list {"data": ids, "list": "", "current": 0} for the exam type in use (store key
    // "examType"), creating the record when needed. Other keys of the record stay as they are.
    static bool setQuestionsStorage(const QString& carName, const QString& languageWord, int subject, const Json& ids);
    // The same for the list of `examType`, whatever exam type is stored now (an answer that arrives after the
    // learner moved on to another list stores where it was asked for).
    static bool setQuestionsStorage(const QString& carName, const QString& languageWord, int subject, const Json& ids,
                                    const QString& examType);
    // Whether the exam type in use already has a question list in the record.
    static bool getQuestionsState(const QString& carName, const QString& languageWord, int subject);
    // Whether `examType` has a question list in the record, whatever exam type is in use.
    static bool getQuestionsState(const QString& carName, const QString& languageWord, int subject,
                                  const QString& examType);
    // The index of the last option whose "key" is `key`; 0 when none matches.
    static int getIndexSelect(const QString& key, const Json& options);

    // Appends one exam history record (car name + language word + subject word + "examSubmit"), oldest first.
    static bool updateExamSubmet(const QString& carName, const QString& languageWord, int subject, const Json& record);
    // The exam history of the licence type, language and subject in use (store keys "car", "lang", "subject"),
    // or nullopt when none is stored.
    static std::optional<Json> getExamSubmet();

    // --- helpers shared by the engine and the pages ---
    // The exam-type sub-record of `record` when it has the right shape, else nullptr.
    static const Json* examTypeRecord(const Json& record, const QString& examType);
    // The stored answers of a sub-record: its "list" decoded ("" and undecodable text give no answers; the latter
    // is reported as "错误信息 => " and the error).
    static AnswerList answersOf(const Json& subRecord);
    // The same as a JSON object.
    static Json decodeAnswers(const Json& subRecord);
    // The string at `key` of the record split at ","; "" gives {""}.
    static QStringList idList(const Json& record, const char* key);
    // A question id as decimal text (integers) or as given (strings); "" for anything else.
    static QString idText(const Json& id);
    // The name of the stored licence type (store key "car"), "" when none is stored.
    static QString storedCarName();
};
