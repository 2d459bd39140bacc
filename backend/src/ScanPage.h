#pragma once

#include <QByteArray>

namespace kelvatra::backend {

// The small bilingual page a phone sees after opening the login code's address.
class ScanPage
{
public:
    static QByteArray loggedIn();
    static QByteArray refused();
};

} // namespace kelvatra::backend
