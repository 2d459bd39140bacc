#pragma once

#include <QObject>

// Whether the backend answers: offline from a request that got no answer at all (no connection, a dropped or
// silent reply) until the next request that gets one (any HTTP status). HttpsManager reports every request;
// screens show a notice while offline.
class ConnectionState : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectionState)
public:
    static ConnectionState* instance();

    bool offline() const { return m_offline; }
    // The end of one request: `answered` when an HTTP reply came, whatever its status.
    void report(bool answered);

Q_SIGNALS:
    void changed();

private:
    ConnectionState() = default;

    bool m_offline = false;
};
