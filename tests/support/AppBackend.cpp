/*
 * Points the HTTPS client at a test backend: one overload reads the base URL, CA file and auth
 * value from a running backend process, the other takes them directly.
 */
#include "AppBackend.h"

#include "services/HttpsManager.h"

#include <QUrl>

namespace kelvatra::test {

void useBackend(const BackendProcess& backend)
{
    useBackend(backend.baseUrl(), backend.caFile(), backend.authValue());
}

void useBackend(const QUrl& baseUrl, const QString& caFile, const QByteArray& authValue)
{
    HttpsManager::configure({baseUrl.toString(), QString::fromLatin1(authValue), caFile});
}

} // namespace kelvatra::test
