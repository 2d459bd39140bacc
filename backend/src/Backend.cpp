/*
 * Routes each request by its path prefix to the API, media, QR picture, scan page or admin
 * handling, and returns a ResponsePlan that a switched-on fault from the fault table may then
 * bend. The Authorization header is checked by comparing SHA-256 digests, and every route except
 * /admin/ adds an entry to the request log, even for requests it refuses. API replies are built by
 * ApiHandler; content-only replies are kept in the response cache and served again for the same
 * endpoint and parameters. A /scan request logs a signature in through the login registry.
 */
#include "Backend.h"

#include "ScanPage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBackend, "kelvatra.backend")

namespace kelvatra::backend {

namespace {

QByteArray digest(const QByteArray& value)
{
    return QCryptographicHash::hash(value, QCryptographicHash::Sha256);
}

// Compares digests of equal length in full, so the time taken says nothing about the expected value.
bool sameDigest(const QByteArray& a, const QByteArray& b)
{
    // Both sides come from digest(), so both are 32 bytes and this check only guards other
    // callers.
    if (a.size() != b.size())
        return false;
    // Every byte pair is ORed into one value with no early exit, so the loop runs the full length
    // whether the first or the last byte differs.
    char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference = char(difference | (a[i] ^ b[i]));
    return difference == 0;
}

HttpResponse notFound()
{
    return HttpResponse::text(404, "text/plain; charset=utf-8", "not found\n");
}

HttpResponse apiResponse(int status, const Json& envelope)
{
    return HttpResponse::json(status, json::dump(envelope));
}

// POST parameters travel in the address; a form body, when a client sends one, fills in the rest.
QUrlQuery parametersOf(const HttpRequest& request)
{
    QUrlQuery parameters = request.query;
    if (request.method == "POST" && !request.body.isEmpty() &&
        request.header("content-type").toLower().startsWith("application/x-www-form-urlencoded")) {
        QByteArray body = request.body;
        // QUrlQuery keeps '+' as a literal plus, but form encoding uses it for a space, so "a+b"
        // is rewritten to "a%20b" and decodes to "a b".
        body.replace('+', "%20");
        const QUrlQuery form(QString::fromUtf8(body));
        for (const auto& [key, value] : form.queryItems(QUrl::FullyDecoded)) {
            // On a duplicate key the address value wins: "?id=1" with a body of "id=2" gives id=1.
            if (!parameters.hasQueryItem(key))
                parameters.addQueryItem(key, value);
        }
    }
    return parameters;
}

} // namespace

// Members are built in their declaration order in the header, so m_content, m_qrCodes, m_logins,
// m_faults and m_log exist before m_api and m_admin take references to them; reordering those
// declarations would hand over unbuilt objects.
Backend::Backend(const Settings& settings)
    : m_authorizationDigest(digest(settings.authorization)), m_content(ContentStore::load(settings.contentDir)),
      m_urls(settings.origin), m_logins(QDir(settings.stateDir).filePath(QStringLiteral("logins.json"))),
      m_api(m_content, m_urls, m_qrCodes, m_logins), m_media(settings.contentDir), m_admin(m_faults, m_log, m_logins)
{
}

bool Backend::isAuthorized(const HttpRequest& request) const
{
    return request.hasHeader("authorization") &&
           sameDigest(digest(request.header("authorization")), m_authorizationDigest);
}

ResponsePlan Backend::handle(const HttpRequest& request)
{
    const QString& path = request.path;
    // mid(10) drops the 10 characters of "/computer/", so "/computer/home" becomes the endpoint
    // "home"; mid(7) and mid(4) below strip "/media/" and "/qr/" the same way.
    if (path.startsWith(QLatin1String("/computer/")))
        return api(request, path.mid(10));
    if (path.startsWith(QLatin1String("/media/"))) {
        m_log.add(request, QStringLiteral("media"), request.hasHeader("authorization"), isAuthorized(request));
        ResponsePlan plan{m_media.serve(request, path.mid(7))};
        // Error replies from the media handler go out unbent; only statuses below 400 are offered
        // to the fault table.
        if (plan.response.status < 400)
            bend(plan, QStringLiteral("media"), false);
        return plan;
    }
    if (path.startsWith(QLatin1String("/qr/")))
        return qrCode(request, path.mid(4));
    if (path == QLatin1String("/scan"))
        return scan(request);
    if (path.startsWith(QLatin1String("/admin/"))) {
        if (!isAuthorized(request))
            return {apiResponse(401, ApiHandler::envelope(401, "unauthorized", nullptr))};
        return {m_admin.handle(request, path.mid(7))};
    }
    return {notFound()};
}

ResponsePlan Backend::api(const HttpRequest& request, const QString& endpoint)
{
    const bool present = request.hasHeader("authorization");
    const bool authorized = isAuthorized(request);
    // The log records the request before the check, with whether a header was present at all, so
    // refused calls show up too.
    m_log.add(request, endpoint, present, authorized);
    if (!authorized) {
        qCDebug(lcBackend) << "refused without a valid Authorization:" << endpoint;
        return {apiResponse(401, ApiHandler::envelope(401, "unauthorized", nullptr))};
    }
    const auto method = ApiHandler::method(endpoint);
    if (!method)
        return {apiResponse(404, ApiHandler::envelope(404, "unknown endpoint", nullptr))};
    if (request.method != *method) {
        HttpResponse refused = apiResponse(405, ApiHandler::envelope(405, "method not allowed", nullptr));
        // Each endpoint accepts exactly one method, which the Allow header names.
        refused.setHeader("Allow", *method);
        return {refused};
    }
    ResponsePlan plan{HttpResponse::json(200, replyText(endpoint, parametersOf(request)))};
    bend(plan, endpoint, true);
    return plan;
}

ResponsePlan Backend::qrCode(const HttpRequest& request, const QString& file)
{
    m_log.add(request, QStringLiteral("qr"), request.hasHeader("authorization"), isAuthorized(request));
    if (request.method != "GET" && !request.isHead())
        return {HttpResponse::text(405, "text/plain; charset=utf-8", "method not allowed\n")};
    // Only "<name>.png" is served; chopped(4) removes ".png", so "abc.png" is looked up as "abc".
    if (!file.endsWith(QLatin1String(".png")))
        return {notFound()};
    const auto picture = m_qrCodes.png(file.chopped(4));
    if (!picture)
        return {notFound()};
    HttpResponse response = HttpResponse::text(200, "image/png", *picture);
    response.setHeader("Cache-Control", "public, max-age=3600");
    ResponsePlan plan{MediaHandler::withRange(request, response)};
    bend(plan, QStringLiteral("qr"), false);
    return plan;
}

ResponsePlan Backend::scan(const HttpRequest& request)
{
    m_log.add(request, QStringLiteral("scan"), request.hasHeader("authorization"), isAuthorized(request));
    if (request.method != "GET")
        return {HttpResponse::text(405, "text/plain; charset=utf-8", "method not allowed\n")};
    const QString sign = request.query.queryItemValue(QStringLiteral("sign"), QUrl::FullyDecoded).trimmed();
    ResponsePlan plan;
    // The fault is taken before logIn so that a Status or Stall fault can stop the scan before the
    // login state changes; any other kind is applied to the finished page further down.
    const auto fault = m_faults.take(QStringLiteral("scan"), false);
    if (fault && (fault->kind == Fault::Kind::Status || fault->kind == Fault::Kind::Stall)) {
        // A scan that fails on the way does not log anybody in.
        fault->apply(plan, false);
        return plan;
    }
    if (m_logins.logIn(sign)) {
        qCInfo(lcBackend) << "login code scanned";
        plan.response = HttpResponse::text(200, "text/html; charset=utf-8", ScanPage::loggedIn());
    } else {
        plan.response = HttpResponse::text(400, "text/html; charset=utf-8", ScanPage::refused());
    }
    // Both the logged-in and the refused page are marked no-store, so a reload is not answered
    // from a browser's copy and reaches logIn again.
    plan.response.setHeader("Cache-Control", "no-store");
    if (fault)
        fault->apply(plan, false);
    return plan;
}

QByteArray Backend::replyText(const QString& endpoint, const QUrlQuery& parameters)
{
    // Most of a request's time went into building and serialising the reply; content-only replies are built
    // once per endpoint and parameters. A fault bends a copy of the text, never the one kept.
    if (!ApiHandler::contentOnly(endpoint))
        return json::dump(m_api.reply(endpoint, parameters));
    // The key uses the query in its given order, so "?a=1&b=2" and "?b=2&a=1" are kept as two
    // separate entries.
    const QString key = ResponseCache::key(endpoint, parameters.query(QUrl::FullyEncoded));
    if (auto kept = m_replies.find(key))
        return *kept;
    const QByteArray text = json::dump(m_api.reply(endpoint, parameters));
    m_replies.insert(key, text);
    return text;
}

void Backend::bend(ResponsePlan& plan, const QString& endpoint, bool isApi)
{
    // The fault is looked up by the endpoint name, which is "media" or "qr" for the non-API
    // routes, together with whether the route is an API call.
    if (const auto fault = m_faults.take(endpoint, isApi))
        fault->apply(plan, isApi);
}

} // namespace kelvatra::backend
