#pragma once

#include "HttpConnection.h"

#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>
#include <QSslServer>

namespace kelvatra::backend {

// HTTPS listener: every accepted, encrypted socket becomes an HttpConnection served by one handler.
class HttpServer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpServer)

public:
    HttpServer(const QSslConfiguration& tls, HttpConnection::Handler handler, QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void acceptPending();

    QSslServer m_server;
    HttpConnection::Handler m_handler;
};

} // namespace kelvatra::backend
