/*
 * Builds the JSON replies of the content API from a read-only ContentStore. It turns image and
 * file names into URLs through MediaUrls and registers QR code texts in a QrCodeRegistry.
 * kEndpoints maps each endpoint name to its HTTP method, the member function that builds its
 * reply, and whether that reply depends only on content and parameters. find() is the one lookup
 * behind method(), contentOnly() and reply(). Every builder returns the envelope of code, message
 * and data. Picked records always carry their listed keys, so absent content shows up as nulls
 * rather than missing keys. The login endpoints ask the LoginRegistry whether a sign has completed
 * its scan.
 */
#include "ApiHandler.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <random>

namespace kelvatra::backend {

namespace {

constexpr const char* kSuccess = "success";

QString parameter(const QUrlQuery& parameters, const char* key)
{
    return parameters.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).trimmed();
}

std::optional<qint64> integerParameter(const QUrlQuery& parameters, const char* key)
{
    // A missing, empty or non-numeric value gives nullopt: " 4 " gives 4 after trimming, while
    // "4a" gives nullopt. Callers that use value_or(0) then pass subject 0 to the bank.
    bool ok = false;
    const qint64 value = parameter(parameters, key).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

Language language(const QUrlQuery& parameters)
{
    return languageFromParameter(parameter(parameters, "lang"));
}

// The listed keys of a content object, in this order; a key the content lacks is null.
Json pick(const Json& item, std::initializer_list<const char*> keys)
{
    Json result = Json::object();
    for (const char* key : keys)
        result[key] = json::member(item, key);
    return result;
}

Json idList(const QList<qint64>& ids)
{
    Json list = Json::array();
    for (const qint64 id : ids)
        list.push_back(id);
    return list;
}

Json examList(const QList<qint64>& ids)
{
    // Wraps an id list as {"exam": [ids]}, the shape of every question-list reply.
    return Json{{"exam", idList(ids)}};
}

} // namespace

// The last column: the reply depends on the content and the parameters only (see contentOnly()).
const ApiHandler::Endpoint ApiHandler::kEndpoints[] = {
    {"home", "GET", &ApiHandler::home, true},
    {"questions_practice", "POST", &ApiHandler::questionsPractice, true},
    {"questions_simplify", "POST", &ApiHandler::questionsSimplify, true},
    {"questions_exam", "POST", &ApiHandler::questionsExam, false}, // drawn at random each time
    {"questions_details", "POST", &ApiHandler::questionsDetails, true},
    {"questions_cate", "GET", &ApiHandler::questionsCate, true},
    {"exam_icon", "GET", &ApiHandler::examIcon, true},
    {"exam_icon_detail", "GET", &ApiHandler::examIconDetail, true},
    {"movie", "GET", &ApiHandler::movie, true},
    {"video_detail", "GET", &ApiHandler::videoDetail, false},
    {"video_url", "GET", &ApiHandler::videoUrl, true},
    {"skill", "GET", &ApiHandler::skill, true},
    {"get_about", "GET", &ApiHandler::getAbout, true},
    {"get_agent", "GET", &ApiHandler::getAgent, true},
    {"get_customer", "GET", &ApiHandler::getCustomer, true},
    {"login_qrcode", "GET", &ApiHandler::loginQrcode, false},
    {"login_user_qrcode", "GET", &ApiHandler::loginUserQrcode, false},
    {"user_info", "GET", &ApiHandler::userInfo, false},
};

ApiHandler::ApiHandler(const ContentStore& content, const MediaUrls& urls, QrCodeRegistry& qrCodes,
                       LoginRegistry& logins)
    : m_content(content), m_urls(urls), m_qrCodes(qrCodes), m_logins(logins)
{
}

const ApiHandler::Endpoint* ApiHandler::find(const QString& endpoint)
{
    for (const Endpoint& candidate : kEndpoints) {
        // Linear search; the first entry with the name wins, so endpoint names must be unique.
        if (endpoint == QLatin1String(candidate.name))
            return &candidate;
    }
    return nullptr;
}

std::optional<QByteArray> ApiHandler::method(const QString& endpoint)
{
    const Endpoint* found = find(endpoint);
    if (!found)
        return std::nullopt;
    return QByteArray(found->method);
}

bool ApiHandler::contentOnly(const QString& endpoint)
{
    const Endpoint* found = find(endpoint);
    return found && found->contentOnly;
}

Json ApiHandler::reply(const QString& endpoint, const QUrlQuery& parameters)
{
    const Endpoint* found = find(endpoint);
    // An unknown name still yields an envelope, with code 404. A known one calls its builder
    // through the member pointer on this handler.
    if (!found)
        return envelope(404, "unknown endpoint", nullptr);
    return (this->*(found->build))(parameters);
}

Json ApiHandler::envelope(int code, const char* message, Json data)
{
    return Json{{"code", code}, {"message", message}, {"data", std::move(data)}};
}

// --- licence types and home ---------------------------------------------------------------------

Json ApiHandler::licence(const Json& item) const
{
    // The four count keys are picked only to keep their place and are overwritten below. Whatever
    // the content says, they are counted for subjects 1 and 4.
    Json record = pick(item, {"id", "cate", "image", "uy_title", "zh_title", "name", "type", "pass", "uy_one_simplify",
                              "zh_one_simplify", "uy_four_simplify", "zh_four_simplify"});
    record["image"] = json::fromText(m_urls.media(json::textMember(item, "image")));
    // Every licence type uses the whole bank, so the difficult-question counts come from it.
    const QuestionBank& bank = m_content.bank();
    record["uy_one_simplify"] = bank.difficultIds(1, Language::Uyghur).size();
    record["zh_one_simplify"] = bank.difficultIds(1, Language::Chinese).size();
    record["uy_four_simplify"] = bank.difficultIds(4, Language::Uyghur).size();
    record["zh_four_simplify"] = bank.difficultIds(4, Language::Chinese).size();
    return record;
}

Json ApiHandler::qrCodeItem(const Json& item)
{
    Json record = pick(item, {"uy_title", "zh_title", "image", "uy_content", "zh_content"});
    const QString text = json::textMember(item, "qr_text");
    // An item with a non-empty qr_text is registered on each call, and its image becomes the URL
    // of the code generated for that text. Other items keep their media image.
    record["image"] = json::fromText(text.isEmpty() ? m_urls.media(json::textMember(item, "image"))
                                                    : m_urls.qrCode(m_qrCodes.add(text)));
    return record;
}

Json ApiHandler::qrCodeList(const Json& items)
{
    Json list = Json::array();
    if (items.is_array()) {
        for (const Json& item : items)
            list.push_back(qrCodeItem(item));
    }
    return list;
}

Json ApiHandler::home(const QUrlQuery& parameters)
{
    const Language lang = language(parameters);
    Json cars = Json::array();
    for (const Json& item : json::arrayMember(m_content.licences(), "car"))
        cars.push_back(licence(item));
    Json licences = Json::array();
    for (const Json& item : json::arrayMember(m_content.licences(), "license"))
        licences.push_back(licence(item));

    Json data;
    data["car"] = std::move(cars);
    data["qr_code"] = qrCodeList(json::member(m_content.notices(), "home_qr_code"));
    data["license"] = std::move(licences);
    // Question counts per subject follow the requested language; the licence counts above cover
    // both languages.
    data["questions"] =
        Json{{"one", m_content.bank().ids(1, lang).size()}, {"four", m_content.bank().ids(4, lang).size()}};
    return envelope(200, kSuccess, std::move(data));
}

// --- questions ----------------------------------------------------------------------------------

Json ApiHandler::questionsPractice(const QUrlQuery& parameters)
{
    const qint64 subject = integerParameter(parameters, "subject").value_or(0);
    return envelope(200, kSuccess, examList(m_content.bank().ids(subject, language(parameters))));
}

Json ApiHandler::questionsSimplify(const QUrlQuery& parameters)
{
    const qint64 subject = integerParameter(parameters, "subject").value_or(0);
    return envelope(200, kSuccess, examList(m_content.bank().difficultIds(subject, language(parameters))));
}

Json ApiHandler::questionsExam(const QUrlQuery& parameters)
{
    const qint64 subject = integerParameter(parameters, "subject").value_or(0);
    QList<qint64> ids = m_content.bank().ids(subject, language(parameters));
    // Seeded from the global generator on every request, so two calls draw different exams; this
    // is why the endpoint is not content-only.
    std::mt19937_64 random(QRandomGenerator::global()->generate64());
    std::shuffle(ids.begin(), ids.end(), random);
    // Subject 4 draws 50 questions and any other subject 100. A bank with fewer returns all of
    // them, shuffled.
    const qsizetype size = subject == 4 ? 50 : 100;
    if (ids.size() > size)
        ids.resize(size);
    return envelope(200, kSuccess, examList(ids));
}

Json ApiHandler::questionsDetails(const QUrlQuery& parameters)
{
    Json records = Json::array();
    QSet<qint64> seen;
    // Ids are kept in order of first appearance. For example "3, 5,3,x,,7" asks for 3, 5 and 7:
    // the empty part is dropped, "x" fails to parse and the second 3 is skipped. Ids the bank has
    // no record for are left out.
    const QStringList parts = parameter(parameters, "question").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok || seen.contains(id))
            continue;
        seen.insert(id);
        if (auto record = m_content.bank().record(id, m_urls))
            records.push_back(std::move(*record));
    }
    return envelope(200, kSuccess, std::move(records));
}

Json ApiHandler::questionsCate(const QUrlQuery& parameters)
{
    const Language lang = language(parameters);
    const qint64 subject = integerParameter(parameters, "subject").value_or(0);
    Json categories = Json::array();
    for (const Json& item : m_content.bank().categories(subject)) {
        Json record = pick(item, {"id", "uy_title", "zh_title", "image"});
        record["image"] = json::fromText(m_urls.media(json::textMember(item, "image")));
        const auto id = json::integerMember(item, "id");
        // A category without an integer id gets an empty exam list.
        record["exam"] = idList(id ? m_content.bank().categoryIds(subject, lang, *id) : QList<qint64>{});
        categories.push_back(std::move(record));
    }
    return envelope(200, kSuccess, Json{{"cate", std::move(categories)}});
}

// --- road signs ---------------------------------------------------------------------------------

Json ApiHandler::icon(const Json& item) const
{
    Json record = pick(item, {"id", "uy_title", "zh_title", "image", "analysis_image", "uy_content", "zh_content"});
    record["image"] = json::fromText(m_urls.media(json::textMember(item, "image")));
    record["analysis_image"] = json::fromText(m_urls.media(json::textMember(item, "analysis_image")));
    return record;
}

Json ApiHandler::iconsOfType(std::optional<qint64> type) const
{
    Json icons = Json::array();
    if (!type)
        return icons;
    for (const Json& item : json::arrayMember(m_content.signs(), "icons")) {
        // Comparing the optionals means an icon whose type is missing or not an integer never
        // matches.
        if (json::integerMember(item, "type") == type)
            icons.push_back(icon(item));
    }
    return icons;
}

Json ApiHandler::examIcon(const QUrlQuery&)
{
    const Json& types = json::arrayMember(m_content.signs(), "types");
    Json typeList = Json::array();
    for (const Json& item : types) {
        Json record = pick(item, {"id", "uy_title", "zh_title"});
        // The count is the size of the full list iconsOfType() builds for that type.
        record["count"] = iconsOfType(json::integerMember(item, "id")).size();
        typeList.push_back(std::move(record));
    }
    // Only the first type's icons are sent, and an empty type list gives an empty icon list.
    const std::optional<qint64> firstType = types.empty() ? std::nullopt : json::integerMember(types.front(), "id");
    Json data;
    data["icon"] = iconsOfType(firstType);
    data["type"] = std::move(typeList);
    return envelope(200, kSuccess, std::move(data));
}

Json ApiHandler::examIconDetail(const QUrlQuery& parameters)
{
    return envelope(200, kSuccess, Json{{"icon", iconsOfType(integerParameter(parameters, "id"))}});
}

// --- videos -------------------------------------------------------------------------------------

const Json* ApiHandler::findVideo(qint64 id) const
{
    for (const Json& video : m_content.videos()) {
        // Returns a pointer into the content's video list, which videoDetail() later compares by
        // address.
        if (json::integerMember(video, "id") == id)
            return &video;
    }
    return nullptr;
}

Json ApiHandler::movie(const QUrlQuery& parameters)
{
    // The client spells the parameter "suject".
    const auto subject = integerParameter(parameters, "suject");
    Json list = Json::array();
    for (const Json& video : m_content.videos()) {
        // Without a usable "suject" value every video is listed.
        if (subject && json::integerMember(video, "subject") != subject)
            continue;
        Json record = pick(video, {"id", "uy_title", "zh_title", "image", "uy_content_title", "zh_content_title",
                                   "uy_content", "zh_content"});
        record["image"] = json::fromText(m_urls.media(json::textMember(video, "image")));
        list.push_back(std::move(record));
    }
    return envelope(200, kSuccess, std::move(list));
}

Json ApiHandler::videoDetail(const QUrlQuery& parameters)
{
    const auto id = integerParameter(parameters, "id");
    const Json* video = id ? findVideo(*id) : nullptr;
    if (!video)
        return envelope(404, "video not found", nullptr);

    Json record = pick(*video, {"id", "uy_title", "zh_title", "city", "image", "status", "subject", "trainer",
                                "agent_bili", "trainer_bili", "uy_content_title", "zh_content_title", "uy_content",
                                "zh_content", "created_at", "updated_at", "order", "url"});
    record["image"] = json::fromText(m_urls.media(json::textMember(*video, "image")));
    // Defaults for missing fields: status 1, and order set to the video's 1-based position in the
    // list, found by address. The third video without an order gets 3.
    if (record["status"].is_null())
        record["status"] = 1;
    if (record["order"].is_null()) {
        qint64 position = 1;
        for (const Json& other : m_content.videos()) {
            if (&other == video)
                break;
            ++position;
        }
        record["order"] = position;
    }
    const Json& chapters = json::arrayMember(*video, "chapters");
    QString file = json::textMember(*video, "file");
    // The video's own file is preferred, then the first chapter's file. The picked "url" is always
    // replaced.
    if (file.isEmpty() && !chapters.empty())
        file = json::textMember(chapters.front(), "file");
    record["url"] = json::fromText(m_urls.media(file));

    Json content = Json::array();
    for (const Json& chapter : chapters) {
        Json item = pick(chapter, {"id", "uy_title", "zh_title", "image", "order"});
        item["image"] = json::fromText(m_urls.media(json::textMember(chapter, "image")));
        content.push_back(std::move(item));
    }

    // The user record belongs to the learner named by "unionid"; an unknown learner gets an empty one.
    const QString unionid = parameter(parameters, "unionid");
    const QString knownUnionid = json::textMember(m_content.user(), "unionid");
    // An empty sign keeps the content's own sign. For a missing or different unionid every key
    // stays in the record, but with a null value.
    Json userRecord = user({});
    if (unionid.isEmpty() || unionid != knownUnionid) {
        for (auto it = userRecord.begin(); it != userRecord.end(); ++it)
            it.value() = nullptr;
    }

    Json data;
    data["video"] = std::move(record);
    data["video_content"] = std::move(content);
    data["user"] = std::move(userRecord);
    return envelope(200, kSuccess, std::move(data));
}

// Searches the chapters of every video and uses the first chapter with the id. A chapter without a
// file uses its video's file, and a missing id or no match gives 404.
Json ApiHandler::videoUrl(const QUrlQuery& parameters)
{
    const auto id = integerParameter(parameters, "id");
    if (id) {
        for (const Json& video : m_content.videos()) {
            for (const Json& chapter : json::arrayMember(video, "chapters")) {
                if (json::integerMember(chapter, "id") == id) {
                    QString file = json::textMember(chapter, "file");
                    if (file.isEmpty())
                        file = json::textMember(video, "file");
                    return envelope(200, kSuccess, json::fromText(m_urls.media(file)));
                }
            }
        }
    }
    return envelope(404, "chapter not found", nullptr);
}

// --- articles and contact pages -----------------------------------------------------------------

Json ApiHandler::skill(const QUrlQuery& parameters)
{
    const auto type = integerParameter(parameters, "type");
    Json list = Json::array();
    for (const Json& article : m_content.articles()) {
        if (type && json::integerMember(article, "type") != type)
            continue;
        Json record = pick(article, {"id", "uy_title", "zh_title", "uy_sub_title", "zh_sub_title", "image", "url",
                                     "status", "type", "created_at", "updated_at"});
        record["image"] = json::fromText(m_urls.media(json::textMember(article, "image")));
        const QString page = json::textMember(article, "page");
        // "page" wins over "url", and both go through the media URL mapping.
        record["url"] = json::fromText(m_urls.media(page.isEmpty() ? json::textMember(article, "url") : page));
        list.push_back(std::move(record));
    }
    return envelope(200, kSuccess, std::move(list));
}

Json ApiHandler::getAbout(const QUrlQuery&)
{
    const Json& about = json::member(m_content.notices(), "about");
    return envelope(200, kSuccess, pick(about, {"uy_notice", "zh_notice"}));
}

// Shared by the agent and customer pages, which are stored under those keys in the notices with
// the same layout.
Json ApiHandler::contactPage(const char* key)
{
    const Json& page = json::member(m_content.notices(), key);
    Json data;
    data["qr_code"] = qrCodeList(json::member(page, "qr_code"));
    data["notice"] = pick(json::member(page, "notice"), {"name", "uy_notice", "zh_notice"});
    return envelope(200, kSuccess, std::move(data));
}

Json ApiHandler::getAgent(const QUrlQuery&)
{
    return contactPage("agent");
}

Json ApiHandler::getCustomer(const QUrlQuery&)
{
    return contactPage("customer");
}

// --- login --------------------------------------------------------------------------------------

Json ApiHandler::user(const QString& sign) const
{
    const Json& content = m_content.user();
    Json record =
        pick(content, {"id", "nickname", "avatarurl", "unionid", "openid", "mp_openid", "sign", "phone", "total",
                       "balance", "withdrawal", "agent", "agent_type", "dialer", "admin", "created_at", "updated_at"});
    record["avatarurl"] = json::fromText(m_urls.media(json::textMember(content, "avatarurl")));
    // A non-empty sign replaces the content's stored sign in the reply.
    if (!sign.isEmpty())
        record["sign"] = sign.toStdString();
    return record;
}

Json ApiHandler::loginQrcode(const QUrlQuery& parameters)
{
    const QString sign = parameter(parameters, "sign");
    if (!LoginRegistry::isValidSign(sign))
        return envelope(400, "invalid sign", nullptr);
    // Registers the scan URL for this sign as QR text and returns the image URL. This changes the
    // registry, so the endpoint is not content-only.
    return envelope(200, kSuccess, json::fromText(m_urls.qrCode(m_qrCodes.add(m_urls.scan(sign)))));
}

Json ApiHandler::loginUserQrcode(const QUrlQuery& parameters)
{
    const QString sign = parameter(parameters, "sign");
    if (!LoginRegistry::isValidSign(sign))
        return envelope(400, "invalid sign", nullptr);
    // Until the registry records the sign as logged in, the envelope carries code 202 with null
    // data, so a client can keep asking.
    if (!m_logins.isLoggedIn(sign))
        return envelope(202, "waiting for the code to be scanned", nullptr);
    return envelope(200, kSuccess, user(sign));
}

Json ApiHandler::userInfo(const QUrlQuery& parameters)
{
    const QString sign = parameter(parameters, "sign");
    // isLoggedIn() is consulted only for a well-formed sign; either failure gives the same 401.
    if (!LoginRegistry::isValidSign(sign) || !m_logins.isLoggedIn(sign))
        return envelope(401, "not logged in", nullptr);
    return envelope(200, kSuccess, user(sign));
}

} // namespace kelvatra::backend
