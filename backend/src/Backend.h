#pragma once

#include "AdminHandler.h"
#include "ApiHandler.h"
#include "ContentStore.h"
#include "FaultTable.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "LoginRegistry.h"
#include "MediaHandler.h"
#include "MediaUrls.h"
#include "QrCodeRegistry.h"
#include "RequestLog.h"
#include "ResponseCache.h"

namespace kelvatra::backend {

// Routes every request: /computer/ (Authorization checked), /media/, /qr/, /scan (for phones and
// picture widgets, no Authorization) and /admin/ (Authorization checked), applying the fault switches
// and keeping the request log.
class Backend
{
public:
    struct Settings
    {
        QString contentDir;
        QString stateDir;
        QByteArray authorization;
        QString origin;
    };

    explicit Backend(const Settings& settings);

    ResponsePlan handle(const HttpRequest& request);

private:
    bool isAuthorized(const HttpRequest& request) const;
    ResponsePlan api(const HttpRequest& request, const QString& endpoint);
    ResponsePlan scan(const HttpRequest& request);
    ResponsePlan qrCode(const HttpRequest& request, const QString& file);
    void bend(ResponsePlan& plan, const QString& endpoint, bool isApi);
    QByteArray replyText(const QString& endpoint, const QUrlQuery& parameters);

    QByteArray m_authorizationDigest;
    ContentStore m_content;
    MediaUrls m_urls;
    QrCodeRegistry m_qrCodes;
    LoginRegistry m_logins;
    FaultTable m_faults;
    RequestLog m_log;
    ApiHandler m_api;
    ResponseCache m_replies;
    MediaHandler m_media;
    AdminHandler m_admin;
};

} // namespace kelvatra::backend
