/*
 * Wraps a QSslServer: each socket it hands over after the TLS handshake becomes an HttpConnection
 * that shares the one handler. The connection is owned by the server until it deletes itself on
 * disconnect.
 */
#include "HttpServer.h"

#include <QLoggingCategory>

// The category itself is defined in the connection code and shared here.
Q_DECLARE_LOGGING_CATEGORY(lcHttp)

namespace kelvatra::backend {

HttpServer::HttpServer(const QSslConfiguration& tls, HttpConnection::Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler))
{
    m_server.setSslConfiguration(tls);
    // Clients get 10 seconds to finish the TLS handshake.
    m_server.setHandshakeTimeout(10000);
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, &HttpServer::acceptPending);
    connect(&m_server, &QSslServer::errorOccurred, this, [](QSslSocket*, QAbstractSocket::SocketError error) {
        qCDebug(lcHttp) << "connection failed before it was served:" << error;
    });
}

bool HttpServer::listen(const QHostAddress& address, quint16 port)
{
    return m_server.listen(address, port);
}

void HttpServer::acceptPending()
{
    // Drains the whole queue on each signal, since one signal may stand for several connections.
    while (m_server.hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection());
        // The connection is not stored; parenting to the server and deleting itself on disconnect
        // settle its lifetime.
        if (socket)
            new HttpConnection(socket, m_handler, this);
    }
}

} // namespace kelvatra::backend
