#pragma once

#include <QObject>
#include <QTimer>

class QNetworkReply;

// A limit on silence: a reply that brings nothing for `milliseconds` (no connection progress, no headers, no
// byte of body) is aborted. Every sign of life starts the wait again, so a slow reply that keeps sending is
// never cut, while one that stops after its headers ends instead of being waited for forever. It also bounds
// the time before a connection attempt starts (a host lookup, or a request waiting for a free connection).
// It lives as a child of the reply.
class ReplyInactivity : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReplyInactivity)
public:
    static ReplyInactivity* watch(QNetworkReply* reply, int milliseconds);

    bool fired() const { return m_fired; }

private:
    ReplyInactivity(QNetworkReply* reply, int milliseconds);
    void alive();

    QNetworkReply* m_reply = nullptr;
    QTimer m_timer;
    bool m_fired = false;
    bool m_finished = false;
};
