#pragma once

#include <QByteArray>
#include <QHash>
#include <QNetworkReply>
#include <QString>

namespace kelvatra::test {

// The outcome of one synchronous request made by SyncHttpClient.
struct HttpReply
{
    int status = 0; // 0 when no HTTP answer arrived
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    bool timedOut = false;
    QByteArray body;
    QHash<QByteArray, QByteArray> headers; // names lower-cased

    QByteArray header(const QByteArray& lowerCaseName) const { return headers.value(lowerCaseName); }
};

} // namespace kelvatra::test
