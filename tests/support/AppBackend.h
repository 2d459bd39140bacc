#pragma once

#include "BackendProcess.h"

namespace kelvatra::test {

// Points the program's HTTP client at `backend`: its base address, the Authorization value it expects and
// its test CA (trusted for this process only).
void useBackend(const BackendProcess& backend);

} // namespace kelvatra::test
