/*
 * Makes blocking HTTP requests through one QNetworkAccessManager. Each send refuses non-loopback
 * hosts, applies the trusted TLS configuration and headers, and spins a local event loop until the
 * reply finishes or the timeout aborts it. The status, error, body and lower-cased headers are
 * then copied into an HttpReply.
 */
#include "SyncHttpClient.h"

#include <QBuffer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace kelvatra::test {

SyncHttpClient::SyncHttpClient(const QList<QSslCertificate>& trusted, QObject* parent) : QObject(parent)
{
    setTrusted(trusted);
}

void SyncHttpClient::setTrusted(const QList<QSslCertificate>& trusted)
{
    m_tls = QSslConfiguration::defaultConfiguration();
    m_tls.setCaCertificates(trusted);
    // Kept-alive connections would go on using the trust they were opened with.
    m_manager.clearConnectionCache();
}

HttpReply SyncHttpClient::send(const QByteArray& method, const QUrl& url, const Headers& headers,
                               const QByteArray& body, int timeoutMs)
{
    HttpReply result;
    // Tests talk to the local backend only.
    if (!QHostAddress(url.host()).isLoopback()) {
        result.error = QNetworkReply::ProtocolUnknownError;
        result.errorString = QStringLiteral("refusing a request to a non-loopback host: ") + url.host();
        return result;
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(m_tls);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);

    QBuffer* upload = nullptr;
    if (!body.isEmpty()) {
        upload = new QBuffer;
        upload->setData(body);
        upload->open(QIODevice::ReadOnly);
    }
    QNetworkReply* reply = m_manager.sendCustomRequest(request, method, upload);
    // The buffer becomes the reply's child, so it is freed together with the reply.
    if (upload)
        upload->setParent(reply);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // On timeout the reply is aborted, which finishes it and so also quits the loop.
    connect(&timer, &QTimer::timeout, &loop, [&result, reply] {
        result.timedOut = true;
        reply->abort();
    });
    timer.start(timeoutMs);
    // A reply that is already finished has already emitted finished, so the loop is skipped rather
    // than left waiting for the timer.
    if (!reply->isFinished())
        loop.exec();
    timer.stop();

    // When no HTTP answer arrived (refused or aborted), the attribute is unset and the status is
    // 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    result.errorString = reply->errorString();
    if (reply->isOpen())
        result.body = reply->readAll();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        result.headers.insert(name.toLower(), value);
    reply->deleteLater();
    return result;
}

} // namespace kelvatra::test
