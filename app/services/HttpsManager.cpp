// Placeholder until the HTTP client lands: every request yields no reply.
#include "HttpsManager.h"

#include <QNetworkAccessManager>
#include <QTimer>

namespace {
HttpSettings g_settings;
}

void HttpsManager::configure(const HttpSettings& settings)
{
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

void HttpsManager::_sendRequest(HttpMethod, const QString&, const std::optional<QueryParams>&, QObject* context,
                                Callback done)
{
    QTimer::singleShot(0, context, [done = std::move(done)] { done(std::nullopt); });
}

QString HttpsManager::requestUrl(const QString& path, const std::optional<QueryParams>&)
{
    return g_settings.baseUrl + path;
}

QNetworkAccessManager* HttpsManager::network()
{
    static QNetworkAccessManager* manager = new QNetworkAccessManager();
    return manager;
}

int HttpsManager::pendingCount()
{
    return 0;
}
