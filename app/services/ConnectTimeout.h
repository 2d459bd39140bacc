#pragma once

#include <QObject>
#include <QTimer>

class QNetworkReply;

// A limit on making the connection only. Qt 6.4 offers just a transfer timeout, which would also end a
// slow reply; this one starts when the request's own connection attempt starts (not when the request is
// queued: a request waiting behind others for a free connection is not "not connecting"), restarts with each
// new attempt, and stops for good as soon as the connection is up (encrypted, request sent, headers received
// or finished). When it fires the reply is aborted. The time before an attempt starts is bounded by
// ReplyInactivity. It lives as a child of the reply.
class ConnectTimeout : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectTimeout)
public:
    static ConnectTimeout* watch(QNetworkReply* reply, int milliseconds);

    bool fired() const { return m_fired; }

private:
    ConnectTimeout(QNetworkReply* reply, int milliseconds);
    void stop();

    QNetworkReply* m_reply = nullptr;
    QTimer m_timer;
    bool m_connected = false;
    bool m_fired = false;
};
