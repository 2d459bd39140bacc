#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kelvatra::test {

// One request as the sample backend logged it (/admin/requests).
struct RecordedRequest
{
    QString method;
    QString target;   // path and query exactly as received
    QString endpoint; // "home", ..., or "media", "qr", "scan"
    std::optional<QString> contentType;
    bool authorizationPresent = false;
    bool authorized = false;
    qint64 bodyLength = 0;
    std::optional<QString> range;
};

} // namespace kelvatra::test
