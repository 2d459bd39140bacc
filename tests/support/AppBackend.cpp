#include "AppBackend.h"

#include "services/HttpsManager.h"

namespace kelvatra::test {

void useBackend(const BackendProcess& backend)
{
    HttpsManager::configure({backend.baseUrl().toString(), QString::fromLatin1(backend.authValue()), backend.caFile()});
}

} // namespace kelvatra::test
