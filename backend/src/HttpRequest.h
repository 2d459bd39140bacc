#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrlQuery>

namespace kelvatra::backend {

// One parsed HTTP/1.1 request. Header names are stored lower-cased.
struct HttpRequest
{
    QByteArray method;
    QByteArray target; // exactly as received: path and query
    QString path;      // percent-decoded path
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray header(const QByteArray& lowerCaseName) const { return headers.value(lowerCaseName); }
    bool hasHeader(const QByteArray& lowerCaseName) const { return headers.contains(lowerCaseName); }
    bool isHead() const { return method == "HEAD"; }
};

} // namespace kelvatra::backend
