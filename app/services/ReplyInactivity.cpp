/*
 * Aborts a network reply after a stretch with no sign of life: a single-shot timer is restarted by
 * each connection, upload or download signal, is stopped when the reply finishes, and on expiry
 * marks fired() and aborts the reply.
 */
#include "ReplyInactivity.h"

#include <QNetworkReply>

ReplyInactivity* ReplyInactivity::watch(QNetworkReply* reply, int milliseconds)
{
    return new ReplyInactivity(reply, milliseconds);
}

// Parenting to the reply ties this watcher's lifetime to the reply's.
ReplyInactivity::ReplyInactivity(QNetworkReply* reply, int milliseconds) : QObject(reply), m_reply(reply)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(milliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_fired = true;
        m_reply->abort();
    });
    connect(reply, &QNetworkReply::socketStartedConnecting, this, &ReplyInactivity::alive);
    connect(reply, &QNetworkReply::encrypted, this, &ReplyInactivity::alive);
    connect(reply, &QNetworkReply::requestSent, this, &ReplyInactivity::alive);
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyInactivity::alive);
    connect(reply, &QNetworkReply::redirected, this, &ReplyInactivity::alive);
    connect(reply, &QNetworkReply::uploadProgress, this, &ReplyInactivity::alive);
    connect(reply, &QNetworkReply::downloadProgress, this, &ReplyInactivity::alive);
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_finished = true;
        m_timer.stop();
    });
    m_timer.start();
}

void ReplyInactivity::alive()
{
    // No restart after the finish or the abort, so a late signal cannot arm the timer again.
    if (!m_finished && !m_fired)
        m_timer.start();
}
