#pragma once

#include "model/Json.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <functional>

namespace engine_test {

inline Json json(const char* text)
{
    return *JsonText::parse(std::string(text));
}

// JSON written with single quotes, for JSON that holds JSON text ({'list':'{\'5\':true}'}): moc cannot read
// raw string literals that hold escaped double quotes.
inline Json sq(const char* text)
{
    std::string converted(text);
    std::replace(converted.begin(), converted.end(), '\'', '"');
    return *JsonText::parse(converted);
}

// The learner's settings every engine test starts from: licence type C1 (pass 90), Chinese, subject 1.
inline void storeLearner(const QString& examType, int subject = 1, const QString& lang = QStringLiteral("zh"),
                         qint64 carId = 7)
{
    Json car = Json::object();
    car["id"] = carId;
    car["cate"] = "小型汽车";
    car["name"] = "C1";
    car["pass"] = 90;
    Storage::setData(StoreKeys::Car, car);
    Storage::setData(StoreKeys::Lang, JsonText::fromQString(lang));
    Storage::setData(StoreKeys::Subject, subject);
    Storage::setData(StoreKeys::ExamNixt, true);
    if (!examType.isEmpty())
        Storage::setData(StoreKeys::ExamType, JsonText::fromQString(examType));
}

inline Json progressRecord(const QString& lang = QStringLiteral("zh"), int subject = 1)
{
    return Storage::getData(ExamServices::questionsKey(QStringLiteral("C1"), lang, subject));
}

inline void storeProgressRecord(const Json& record, const QString& lang = QStringLiteral("zh"), int subject = 1)
{
    Storage::setData(ExamServices::questionsKey(QStringLiteral("C1"), lang, subject), record);
}

inline Json idArray(const QList<qint64>& ids)
{
    Json array = Json::array();
    for (qint64 id : ids)
        array.push_back(id);
    return array;
}

// Runs an operation that reports its end through a `done` callback and waits for it.
inline bool runAndWait(const std::function<void(std::function<void()>)>& operation, int timeoutMs = 20000)
{
    bool finished = false;
    operation([&finished] { finished = true; });
    return QTest::qWaitFor([&finished] { return finished; }, timeoutMs);
}

// The "question" parameter of a recorded questions_details request, split at ",".
inline QStringList requestedIds(const QString& target)
{
    const QUrl url(target);
    return QUrlQuery(url.query())
        .queryItemValue(QStringLiteral("question"), QUrl::FullyDecoded)
        .split(QLatin1Char(','));
}

} // namespace engine_test
