#pragma once

#include "BackendProcess.h"

class QUrl;

namespace kelvatra::test {

// Points the program's HTTP client at `backend`: its base address, the Authorization value it expects and
// its test CA (trusted for this process only).
void useBackend(const BackendProcess& backend);
// The same for a sample backend started elsewhere (a tool's script), at `baseUrl` with its CA in `caFile`.
void useBackend(const QUrl& baseUrl, const QString& caFile,
                const QByteArray& authValue = BackendProcessOptions().authValue);

} // namespace kelvatra::test
