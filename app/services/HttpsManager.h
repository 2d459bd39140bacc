#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QNetworkAccessManager;

enum class HttpMethod { GET, POST };

// One query parameter. A null value is sent as the bare key; an int/qint64 is written in decimal; a string is
// encoded as a query component.
struct QueryParam
{
    QString key;
    QVariant value;
};
using QueryParams = QList<QueryParam>;

struct HttpSettings
{
    QString baseUrl;   // ends in "computer/"
    QString authValue; // the "Authorization" header; never printed
    QString caFile;    // an extra trusted CA (PEM), or empty
    int connectTimeoutMs = 5000;
};

// The one HTTP client of the program. Every request goes through here; a failure of any kind is printed to
// the debug console and delivered as "no reply" (nullopt). The callback runs only while `context` lives.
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

    // The shared network access manager (also used by the network-image widget), with the trust settings
    // applied once.
    static QNetworkAccessManager* network();

    // Requests sent and not yet finished (the screenshot option waits for start-up requests to settle).
    static int pendingCount();
};
