#pragma once

#include <QString>

namespace kelvatra::backend {

// `kelvatra-backend scan SIGN`: opens the login code's scan address of the backend running on the
// given state folder, as a phone would.
class ScanCommand
{
public:
    static int run(const QString& sign, const QString& stateDir);
};

} // namespace kelvatra::backend
