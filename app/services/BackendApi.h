#pragma once

#include "services/QueryParams.h"

#include <QString>

#include <optional>

// Every backend endpoint the program calls, as the path (relative to the base address) and, for the
// requests that take a parameter map, the map in the order it is sent. Callers never assemble an address
// themselves: values put into a path are percent-encoded here.
//
// `lang` is the numeric language (1 Uyghur, 2 Chinese; CommonServices::langIndex), `subject` 1 to 4,
// `carId` the `id` of a licence type, `sign` the machine signature (DeviceInfoServices::machineSign).
class BackendApi
{
public:
    BackendApi() = delete;

    // GET "home" with homeParams: licence types, licences, QR-code entries, question totals.
    static QString homePath();
    // "lang", "car"; a car of nullopt (no licence type stored yet) is sent as the bare key.
    static QueryParams homeParams(int lang, std::optional<qint64> carId);

    // POST, each with questionSetParams: the question ids of a practice set.
    static QString questionsPracticePath();
    static QString questionsSimplifyPath();
    static QString questionsExamPath();
    // "lang", "subject", "car".
    static QueryParams questionSetParams(int lang, int subject, std::optional<qint64> carId);

    // POST "questions_details" with questionsDetailsParams: question records.
    static QString questionsDetailsPath();
    // "question": the wanted ids joined by ",".
    static QueryParams questionsDetailsParams(const QString& joinedIds);

    // GET "questions_cate?lang=…&subject=…&car=…": the categories.
    static QString questionsCatePath(int lang, int subject, qint64 carId);
    // GET "exam_icon": sign kinds and signs.
    static QString examIconPath();
    // GET "exam_icon_detail?id=…": the signs of one kind.
    static QString examIconDetailPath(qint64 id);
    // GET "movie?suject=…" (the backend's spelling): the videos of subject 2 or 3.
    static QString moviePath(int subject);
    // GET "video_detail?id=…&unionid=…": a video, its chapters and the learner. `id` comes from the route.
    static QString videoDetailPath(const QString& id, const QString& unionid);
    // GET "video_url?id=…": the address of one chapter's video.
    static QString videoUrlPath(qint64 id);
    // GET "skill?type=…": 1 the skill articles, 2 the user manual.
    static QString skillPath(int type);
    // GET "get_about", "get_agent", "get_customer": the information pages.
    static QString aboutPath();
    static QString agentPath();
    static QString customerPath();
    // GET with the machine signature: the login picture's address, the user once the code is scanned, the
    // user record.
    static QString loginQrcodePath(const QString& sign);
    static QString loginUserQrcodePath(const QString& sign);
    static QString userInfoPath(const QString& sign);

    static constexpr int SkillArticles = 1;
    static constexpr int SkillManual = 2;
};
