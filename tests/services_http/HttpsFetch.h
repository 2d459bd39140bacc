#pragma once

#include "services/HttpsManager.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <optional>

namespace kelvatra::test {

// One request through HttpsManager, waited for in a local event loop.
struct Fetched
{
    bool delivered = false; // the callback ran (with a body or with nullopt)
    std::optional<QByteArray> body;
    qint64 elapsedMs = 0;
};

inline Fetched fetch(HttpMethod method, const QString& path, const std::optional<QueryParams>& params = std::nullopt,
                     int waitMs = 20000)
{
    Fetched result;
    QObject context;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    HttpsManager::_sendRequest(method, path, params, &context, [&](std::optional<QByteArray> body) {
        result.delivered = true;
        result.body = std::move(body);
        result.elapsedMs = clock.elapsed();
        loop.quit();
    });
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    if (!result.delivered)
        loop.exec();
    return result;
}

inline Fetched fetchGet(const QString& path, const std::optional<QueryParams>& params = std::nullopt)
{
    return fetch(HttpMethod::GET, path, params);
}

} // namespace kelvatra::test
