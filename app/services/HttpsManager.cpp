#include "HttpsManager.h"

#include "ConnectTimeout.h"
#include "ConnectionState.h"
#include "HttpLog.h"
#include "HttpTrust.h"
#include "QueryString.h"
#include "ReplyInactivity.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <future>
#include <memory>
#include <vector>

Q_LOGGING_CATEGORY(lcHttp, "kelvatra.http")

namespace {
HttpSettings g_settings;
int g_pending = 0;
std::optional<QString> g_trustedCaFile; // set once the trusted certificates are being read

// The callers waiting for one request: the first one and every later one asking for the same address.
struct Waiter
{
    QPointer<QObject> context;
    HttpsManager::Callback done;
};
using Waiters = std::vector<Waiter>;
QHash<QString, std::shared_ptr<Waiters>> g_inFlight; // by method and full address

// The trusted certificates: read on a worker thread, installed on the interface thread.
std::shared_future<HttpTrust::Material> g_trustLoad;
bool g_trustReady = false;
std::vector<std::function<void()>> g_waitingForTrust; // requests made before the certificates were ready
QObject* g_trustReceiver = nullptr;                   // lives on the interface thread for the whole process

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

// Installs the certificates once they are read, waiting for the worker if it is still busy.
void installTrust()
{
    if (g_trustReady)
        return;
    HttpTrust::install(g_trustLoad.get());
    g_trustReady = true;
}

// Sends the requests that waited for the certificates, oldest first.
void sendWaiting()
{
    std::vector<std::function<void()>> waiting;
    waiting.swap(g_waitingForTrust);
    for (const auto& send : waiting)
        send();
}

void startTrustLoad()
{
    if (g_trustLoad.valid())
        return;
    g_trustedCaFile = g_settings.caFile;
    if (!g_trustReceiver)
        g_trustReceiver = new QObject(); // made on the interface thread, where the first call comes from
    QObject* receiver = g_trustReceiver;
    g_trustLoad = std::async(std::launch::async, [caFile = g_settings.caFile, receiver] {
                      HttpTrust::Material material = HttpTrust::load(caFile);
                      // Back on the interface thread: install and send what waited.
                      QMetaObject::invokeMethod(
                          receiver,
                          [] {
                              installTrust();
                              sendWaiting();
                          },
                          Qt::QueuedConnection);
                      return material;
                  }).share();
    // A program that ends while the certificates are still being read waits for the reading, while Qt (and its
    // TLS back end) still exists, instead of letting the worker run on into the tear-down.
    qAddPostRoutine([] {
        if (g_trustLoad.valid())
            g_trustLoad.wait();
    });
}

// Sends now when the certificates are ready, otherwise as soon as they are.
void whenTrusted(std::function<void()> send)
{
    if (g_trustReady) {
        sendWaiting();
        send();
        return;
    }
    g_waitingForTrust.push_back(std::move(send));
    startTrustLoad();
}

QString flightKey(HttpMethod method, const QUrl& url)
{
    return (method == HttpMethod::POST ? QStringLiteral("POST ") : QStringLiteral("GET ")) +
           url.toString(QUrl::FullyEncoded);
}

void send(HttpMethod method, const QUrl& url, const QString& label, const QString& key);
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

    const QString key = flightKey(method, url);
    const Waiter waiter{QPointer<QObject>(context), std::move(done)};
    if (const auto joined = g_inFlight.constFind(key); joined != g_inFlight.constEnd()) {
        // The same data is on its way already: this caller waits for that answer.
        (*joined)->push_back(waiter);
        return;
    }
    g_inFlight.insert(key, std::make_shared<Waiters>(Waiters{waiter}));
    ++g_pending;
    whenTrusted([method, url, label, key] { send(method, url, label, key); });
}

namespace {
void send(HttpMethod method, const QUrl& url, const QString& label, const QString& key)
{
    QNetworkRequest request(url);
    // The two headers replace whatever a request could carry by default.
    request.setRawHeader("content-type", "application/x-www-form-urlencoded");
    request.setRawHeader("Authorization", g_settings.authValue.toUtf8());
    // Backend answers are never served from or put into a cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects to another origin would carry the Authorization value there: only same-origin ones are followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    QNetworkAccessManager* manager = HttpsManager::network();
    // A POST carries its parameters in the address; the body is empty.
    QNetworkReply* reply = method == HttpMethod::GET ? manager->get(request) : manager->post(request, QByteArray());
    const int connectMs = g_settings.connectTimeoutMs;
    const int inactivityMs = g_settings.replyInactivityMs;
    ConnectTimeout* timeout = ConnectTimeout::watch(reply, connectMs);
    ReplyInactivity* silence = ReplyInactivity::watch(reply, inactivityMs);

    const qint64 maxBytes = g_settings.maxReplyBytes;
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maxBytes, tooLarge](qint64 received, qint64 total) {
                         if (!*tooLarge && (received > maxBytes || total > maxBytes)) {
                             *tooLarge = true;
                             reply->abort();
                         }
                     });

    QObject::connect(
        reply, &QNetworkReply::finished, reply,
        [reply, timeout, silence, tooLarge, label, key, connectMs, inactivityMs, maxBytes] {
            --g_pending;
            reply->deleteLater();
            const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            const int status = statusAttribute.toInt();
            std::optional<QByteArray> body;
            if (timeout->fired()) {
                qCWarning(lcHttp).noquote() << label << "failed: no connection within" << connectMs << "ms";
            } else if (silence->fired()) {
                qCWarning(lcHttp).noquote()
                    << label << "failed: no reply, nothing received for" << inactivityMs << "ms";
            } else if (*tooLarge) {
                qCWarning(lcHttp).noquote() << label << "failed: the reply is larger than" << maxBytes << "bytes";
            } else if (statusAttribute.isValid() && (status < 200 || status > 299)) {
                qCWarning(lcHttp).noquote() << label << "failed: the server replied with status" << status
                                            << reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            } else if (reply->error() != QNetworkReply::NoError) {
                qCWarning(lcHttp).noquote() << label << "failed:" << withoutQuery(reply->errorString(), reply->url());
            } else if (!statusAttribute.isValid()) {
                qCWarning(lcHttp).noquote() << label << "failed: the reply carries no HTTP status";
            } else {
                body = reply->readAll();
            }
            // An HTTP reply of any status means the backend is there; no reply at all means it is not.
            ConnectionState::instance()->report(statusAttribute.isValid() && !timeout->fired() && !silence->fired());
            // Taken out before anyone is called back, so a caller asking again at once sends anew.
            const std::shared_ptr<Waiters> waiters = g_inFlight.take(key);
            if (!waiters)
                return;
            for (const Waiter& waiter : *waiters) {
                if (waiter.context)
                    waiter.done(body);
            }
        });
}
} // namespace

void HttpsManager::prepareTrust()
{
    startTrustLoad();
}

bool HttpsManager::trustReady()
{
    return g_trustReady;
}

QNetworkAccessManager* HttpsManager::network()
{
    static QNetworkAccessManager* const manager = [] {
        startTrustLoad();
        installTrust();
        return new QNetworkAccessManager();
    }();
    return manager;
}

QNetworkAccessManager* HttpsManager::pictureNetwork()
{
    static QNetworkAccessManager* const manager = [] {
        startTrustLoad();
        installTrust();
        return new QNetworkAccessManager();
    }();
    return manager;
}

QNetworkAccessManager* HttpsManager::mediaNetwork()
{
    static QNetworkAccessManager* const manager = [] {
        startTrustLoad();
        installTrust();
        return new QNetworkAccessManager();
    }();
    return manager;
}

int HttpsManager::pendingCount()
{
    return g_pending;
}
