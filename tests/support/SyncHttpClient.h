#pragma once

#include "HttpReply.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

namespace kelvatra::test {

// Blocking HTTPS requests for tests: each call runs a local event loop until the reply ends or the
// timeout aborts it. Trusts exactly the certificates it is given (the backend's test CA).
class SyncHttpClient : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SyncHttpClient)

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit SyncHttpClient(const QList<QSslCertificate>& trusted = {}, QObject* parent = nullptr);

    void setTrusted(const QList<QSslCertificate>& trusted);
    HttpReply send(const QByteArray& method, const QUrl& url, const Headers& headers = {}, const QByteArray& body = {},
                   int timeoutMs = 10000);
    HttpReply get(const QUrl& url, const Headers& headers = {}, int timeoutMs = 10000)
    {
        return send("GET", url, headers, {}, timeoutMs);
    }

    QNetworkAccessManager& manager() { return m_manager; }

private:
    QNetworkAccessManager m_manager;
    QSslConfiguration m_tls;
};

} // namespace kelvatra::test
