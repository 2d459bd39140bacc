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
    QString caFile;    // an extra trusted CA (PEM), or empty; read once, before the first request
    int connectTimeoutMs = 5000;
    // A reply that brings nothing for this long (no headers, no byte of body) ends as "no reply".
    int replyInactivityMs = 30000;
    qint64 maxReplyBytes = 64 * 1024 * 1024; // a larger reply is abandoned instead of filling the memory
};

// The one HTTP client of the program. Every request goes through here; a failure of any kind is printed to
// the debug console (category "kelvatra.http") and delivered as "no reply" (nullopt). The callback runs only
// while `context` lives, always later than the call, on the context's thread.
//
// A request for the very address (method and full URL) of one still on its way is not sent again: the caller
// joins it and gets the same answer. So a retry click during a stalled request, or two screens asking for the
// same data, never put two identical requests on the wire.
//
// The trusted certificates are read on a worker thread (prepareTrust(), or the first request); requests made
// before they are ready wait for them.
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

    // Starts reading the trusted certificates (the system's and the extra CA of the settings) on a worker
    // thread. Call once the settings are configured; the interface thread goes on meanwhile.
    static void prepareTrust();
    // True once the trusted certificates are in force.
    static bool trustReady();

    // The network access manager of the backend requests. Created on first use, once the trusted
    // certificates are in force (waiting for them if need be); they make up the process-wide default TLS
    // configuration, which every request uses. Trust is never changed per request: a manager reuses
    // kept-alive connections whatever a later request's TLS configuration says.
    static QNetworkAccessManager* network();
    // The manager of the network-image widget: pictures have connections of their own, so slow or stalled
    // picture downloads never hold up a backend request waiting for a free connection.
    static QNetworkAccessManager* pictureNetwork();
    // The manager of lesson videos (MediaDownload): a video is a long download, so it has connections of its
    // own too and never holds up a backend request.
    static QNetworkAccessManager* mediaNetwork();

    // Requests sent and not yet finished (the screenshot option waits for start-up requests to settle). A
    // request joined by others counts once.
    static int pendingCount();
};
