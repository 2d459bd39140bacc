/*
 * Gives the backend path and query of each request, relative to the configured API base. Some
 * return a bare path and a QueryParams list for the caller to encode; the rest write the query
 * into the path. Numbers are written in decimal, and text values are percent-encoded through
 * QueryString::component.
 */
#include "BackendApi.h"

#include "QueryString.h"

namespace {
// No car id gives a null QVariant; how that parameter is then written is left to whoever encodes
// the QueryParams.
QVariant optionalId(std::optional<qint64> id)
{
    return id ? QVariant(*id) : QVariant();
}

QString number(qint64 value)
{
    return QString::number(value);
}

// Encoding keeps '&', '=' or spaces inside a sign or id from splitting the query.
QString encoded(const QString& value)
{
    return QueryString::component(value);
}
} // namespace

QString BackendApi::homePath()
{
    return QStringLiteral("home");
}

QueryParams BackendApi::homeParams(int lang, std::optional<qint64> carId)
{
    // The car parameter is in the list even when there is no car, as a null QVariant.
    return {{QStringLiteral("lang"), lang}, {QStringLiteral("car"), optionalId(carId)}};
}

QString BackendApi::questionsPracticePath()
{
    return QStringLiteral("questions_practice");
}

QString BackendApi::questionsSimplifyPath()
{
    return QStringLiteral("questions_simplify");
}

QString BackendApi::questionsExamPath()
{
    return QStringLiteral("questions_exam");
}

QueryParams BackendApi::questionSetParams(int lang, int subject, std::optional<qint64> carId)
{
    return {{QStringLiteral("lang"), lang},
            {QStringLiteral("subject"), subject},
            {QStringLiteral("car"), optionalId(carId)}};
}

QString BackendApi::questionsDetailsPath()
{
    return QStringLiteral("questions_details");
}

QueryParams BackendApi::questionsDetailsParams(const QString& joinedIds)
{
    // The ids go as one value, already joined by the caller.
    return {{QStringLiteral("question"), joinedIds}};
}

QString BackendApi::questionsCatePath(int lang, int subject, qint64 carId)
{
    // For example lang 1, subject 4, car 7 gives "questions_cate?lang=1&subject=4&car=7".
    return QStringLiteral("questions_cate?lang=") + number(lang) + QStringLiteral("&subject=") + number(subject) +
           QStringLiteral("&car=") + number(carId);
}

QString BackendApi::examIconPath()
{
    return QStringLiteral("exam_icon");
}

QString BackendApi::examIconDetailPath(qint64 id)
{
    return QStringLiteral("exam_icon_detail?id=") + number(id);
}

QString BackendApi::moviePath(int subject)
{
    // For example subject 4 gives "movie?suject=4".
    return QStringLiteral("movie?suject=") + number(subject);
}

QString BackendApi::videoDetailPath(const QString& id, const QString& unionid)
{
    // Both the id and unionid are text here and encoded, unlike the numeric id of videoUrlPath.
    return QStringLiteral("video_detail?id=") + encoded(id) + QStringLiteral("&unionid=") + encoded(unionid);
}

QString BackendApi::videoUrlPath(qint64 id)
{
    return QStringLiteral("video_url?id=") + number(id);
}

QString BackendApi::skillPath(int type)
{
    return QStringLiteral("skill?type=") + number(type);
}

QString BackendApi::aboutPath()
{
    return QStringLiteral("get_about");
}

QString BackendApi::agentPath()
{
    return QStringLiteral("get_agent");
}

QString BackendApi::customerPath()
{
    return QStringLiteral("get_customer");
}

QString BackendApi::loginQrcodePath(const QString& sign)
{
    // The login picture, its scan status and the user record are all asked for with an encoded
    // sign.
    return QStringLiteral("login_qrcode?sign=") + encoded(sign);
}

QString BackendApi::loginUserQrcodePath(const QString& sign)
{
    return QStringLiteral("login_user_qrcode?sign=") + encoded(sign);
}

QString BackendApi::userInfoPath(const QString& sign)
{
    return QStringLiteral("user_info?sign=") + encoded(sign);
}
