#include "HttpsManager.h"

#include "ConnectTimeout.h"
#include "HttpLog.h"
#include "HttpTrust.h"
#include "QueryString.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>

Q_LOGGING_CATEGORY(lcHttp, "kelvatra.http")

namespace {
HttpSettings g_settings;
int g_pending = 0;
std::optional<QString> g_trustedCaFile; // set once the shared manager exists

// What a failure message may name: the method and the path without its query, because query values such
// as the machine signature identify the learner towards the backend.
QString requestLabel(HttpMethod method, const QString& path)
{
    const QString bare = path.section(u'?', 0, 0);
    return (method == HttpMethod::POST ? QStringLiteral("POST ") : QStringLiteral("GET ")) + bare;
}

// Qt's error texts often quote the whole address; the query part is cut out of them.
QString withoutQuery(QString text, const QUrl& url)
{
    const QUrl bare = url.adjusted(QUrl::RemoveQuery);
    for (const auto format : {QUrl::FullyEncoded, QUrl::PrettyDecoded}) {
        const QString full = url.toString(format);
        if (!full.isEmpty() && url.hasQuery())
            text.replace(full, bare.toString(format));
    }
    return text;
}

void deliverLater(QObject* context, HttpsManager::Callback done)
{
    if (!context)
        return;
    QTimer::singleShot(0, context, [done = std::move(done)] { done(std::nullopt); });
}
} // namespace

void HttpsManager::configure(const HttpSettings& settings)
{
    if (g_trustedCaFile && *g_trustedCaFile != settings.caFile)
        qCWarning(lcHttp) << "the trusted CA is settled when the first request is made; the new CA file is ignored";
    g_settings = settings;
}

const HttpSettings& HttpsManager::settings()
{
    return g_settings;
}

void HttpsManager::get(const QString& path, QObject* context, Callback done)
{
    _sendRequest(HttpMethod::GET, path, std::nullopt, context, std::move(done));
}

void HttpsManager::get(const QString& path, const QueryParams& queryParamters, QObject* context, Callback done)
{
    _sendRequest(HttpMethod::GET, path, queryParamters, context, std::move(done));
}

void HttpsManager::post(const QString& path, const QueryParams& params, QObject* context, Callback done)
{
    _sendRequest(HttpMethod::POST, path, params, context, std::move(done));
}

QString HttpsManager::requestUrl(const QString& path, const std::optional<QueryParams>& params)
{
    return g_settings.baseUrl + (params ? QueryString::append(path, *params) : path);
}

void HttpsManager::_sendRequest(HttpMethod method, const QString& path, const std::optional<QueryParams>& params,
                                QObject* context, Callback done)
{
    Q_ASSERT_X(context, "HttpsManager", "a request needs a context object for its callback");
    const QString label = requestLabel(method, path);
    if (method != HttpMethod::GET && method != HttpMethod::POST) {
        qCWarning(lcHttp).noquote() << "请求方式错误";
        deliverLater(context, std::move(done));
        return;
    }
    const QUrl url(requestUrl(path, params), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) {
        qCWarning(lcHttp).noquote() << label << "failed: not a valid address";
        deliverLater(context, std::move(done));
        return;
    }

    QNetworkRequest request(url);
    // The two headers replace whatever a request could carry by default.
    request.setRawHeader("content-type", "application/x-www-form-urlencoded");
    request.setRawHeader("Authorization", g_settings.authValue.toUtf8());
    // The shared manager may carry the picture cache: backend answers are never served from or put into it.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects to another origin would carry the Authorization value there: only same-origin ones are followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    QNetworkAccessManager* manager = network();
    // A POST carries its parameters in the address; the body is empty.
    QNetworkReply* reply = method == HttpMethod::GET ? manager->get(request) : manager->post(request, QByteArray());
    ++g_pending;
    ConnectTimeout* timeout = ConnectTimeout::watch(reply, g_settings.connectTimeoutMs);

    const qint64 maxBytes = g_settings.maxReplyBytes;
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maxBytes, tooLarge](qint64 received, qint64 total) {
                         if (!*tooLarge && (received > maxBytes || total > maxBytes)) {
                             *tooLarge = true;
                             reply->abort();
                         }
                     });

    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, timeout, tooLarge, label, guard = QPointer<QObject>(context), done = std::move(done)] {
                         --g_pending;
                         reply->deleteLater();
                         const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                         const int status = statusAttribute.toInt();
                         std::optional<QByteArray> body;
                         if (timeout->fired()) {
                             qCWarning(lcHttp).noquote()
                                 << label << "failed: no connection within" << g_settings.connectTimeoutMs << "ms";
                         } else if (*tooLarge) {
                             qCWarning(lcHttp).noquote()
                                 << label << "failed: the reply is larger than" << g_settings.maxReplyBytes << "bytes";
                         } else if (statusAttribute.isValid() && (status < 200 || status > 299)) {
                             qCWarning(lcHttp).noquote()
                                 << label << "failed: the server replied with status" << status
                                 << reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
                         } else if (reply->error() != QNetworkReply::NoError) {
                             qCWarning(lcHttp).noquote()
                                 << label << "failed:" << withoutQuery(reply->errorString(), reply->url());
                         } else if (!statusAttribute.isValid()) {
                             qCWarning(lcHttp).noquote() << label << "failed: the reply carries no HTTP status";
                         } else {
                             body = reply->readAll();
                         }
                         if (guard)
                             done(std::move(body));
                     });
}

QNetworkAccessManager* HttpsManager::network()
{
    static QNetworkAccessManager* const manager = [] {
        HttpTrust::apply(g_settings.caFile);
        g_trustedCaFile = g_settings.caFile;
        return new QNetworkAccessManager();
    }();
    return manager;
}

int HttpsManager::pendingCount()
{
    return g_pending;
}
