#pragma once

#include "services/QueryParams.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;

enum class HttpMethod { GET, POST };

struct HttpSettings
{
    QString baseUrl;   // ends in "computer/"
    QString authValue; // the "Authorization" header; never printed
    QString caFile;    // an extra trusted CA (PEM), or empty; read once, when the shared client is created
    int connectTimeoutMs = 5000;
    qint64 maxReplyBytes = 64 * 1024 * 1024; // a larger reply is abandoned instead of filling the memory
};

// The one HTTP client of the program. Every request goes through here; a failure of any kind is printed to
// the debug console (category "kelvatra.http") and delivered as "no reply" (nullopt). The callback runs only
// while `context` lives, always later than the call, on the context's thread.
class HttpsManager
{
public:
    using Callback = std::function<void(std::optional<QByteArray> body)>;

    HttpsManager() = delete;

    static void configure(const HttpSettings& settings);
    static const HttpSettings& settings();

    static void get(const QString& path, QObject* context, Callback done);
    static void get(const QString& path, const QueryParams& queryParamters, QObject* context, Callback done);
    static void post(const QString& path, const QueryParams& params, QObject* context, Callback done);
    static void _sendRequest(HttpMethod method, const QString& path, const std::optional<QueryParams>& params,
                             QObject* context, Callback done);

    // The full address a request for `path` with `params` goes to (base address + path + query).
    static QString requestUrl(const QString& path, const std::optional<QueryParams>& params);

    // The shared network access manager (also used by the network-image widget). Created on first use; at
    // that moment the extra CA of the settings joins the trusted certificates of the process-wide default
    // TLS configuration, which every request of this manager uses. Trust is never changed per request:
    // the manager reuses kept-alive connections whatever a later request's TLS configuration says.
    static QNetworkAccessManager* network();

    // Requests sent and not yet finished (the screenshot option waits for start-up requests to settle).
    static int pendingCount();
};
