#pragma once

#include "ContentStore.h"
#include "Json.h"
#include "LoginRegistry.h"
#include "MediaUrls.h"
#include "QrCodeRegistry.h"

#include <QByteArray>
#include <QUrlQuery>

#include <optional>

namespace kelvatra::backend {

// The endpoints under /computer/: each builds its reply envelope {"code","message","data"} from the
// content, in the key order of the records the client reads.
class ApiHandler
{
public:
    ApiHandler(const ContentStore& content, const MediaUrls& urls, QrCodeRegistry& qrCodes, LoginRegistry& logins);

    // The method an endpoint answers, or nothing for an unknown endpoint.
    static std::optional<QByteArray> method(const QString& endpoint);
    // Whether the endpoint's reply follows from the content and the request's parameters alone (no randomness,
    // no login state), so that the same request always gets the same text and the text may be kept.
    static bool contentOnly(const QString& endpoint);
    Json reply(const QString& endpoint, const QUrlQuery& parameters);

    static Json envelope(int code, const char* message, Json data);

private:
    using Builder = Json (ApiHandler::*)(const QUrlQuery&);
    struct Endpoint
    {
        const char* name;
        const char* method;
        Builder build;
        bool contentOnly;
    };
    static const Endpoint* find(const QString& endpoint);
    static const Endpoint kEndpoints[];

    Json home(const QUrlQuery& parameters);
    Json questionsPractice(const QUrlQuery& parameters);
    Json questionsSimplify(const QUrlQuery& parameters);
    Json questionsExam(const QUrlQuery& parameters);
    Json questionsDetails(const QUrlQuery& parameters);
    Json questionsCate(const QUrlQuery& parameters);
    Json examIcon(const QUrlQuery& parameters);
    Json examIconDetail(const QUrlQuery& parameters);
    Json movie(const QUrlQuery& parameters);
    Json videoDetail(const QUrlQuery& parameters);
    Json videoUrl(const QUrlQuery& parameters);
    Json skill(const QUrlQuery& parameters);
    Json getAbout(const QUrlQuery& parameters);
    Json getAgent(const QUrlQuery& parameters);
    Json getCustomer(const QUrlQuery& parameters);
    Json loginQrcode(const QUrlQuery& parameters);
    Json loginUserQrcode(const QUrlQuery& parameters);
    Json userInfo(const QUrlQuery& parameters);

    Json licence(const Json& item) const;
    Json qrCodeItem(const Json& item);
    Json qrCodeList(const Json& items);
    Json contactPage(const char* key);
    Json icon(const Json& item) const;
    Json iconsOfType(std::optional<qint64> type) const;
    Json user(const QString& sign) const;
    const Json* findVideo(qint64 id) const;

    const ContentStore& m_content;
    const MediaUrls& m_urls;
    QrCodeRegistry& m_qrCodes;
    LoginRegistry& m_logins;
};

} // namespace kelvatra::backend
