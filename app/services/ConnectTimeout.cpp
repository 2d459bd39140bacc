#include "ConnectTimeout.h"

#include <QNetworkReply>

ConnectTimeout* ConnectTimeout::watch(QNetworkReply* reply, int milliseconds)
{
    return new ConnectTimeout(reply, milliseconds);
}

ConnectTimeout::ConnectTimeout(QNetworkReply* reply, int milliseconds) : QObject(reply), m_reply(reply)
{
    m_timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(milliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_fired = true;
        m_reply->abort();
    });
    // Counted from the attempt, so a request that waited for a free connection gets its full allowance.
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
        if (!m_connected && !m_fired)
            m_timer.start();
    });
    connect(reply, &QNetworkReply::encrypted, this, &ConnectTimeout::stop);
    connect(reply, &QNetworkReply::requestSent, this, &ConnectTimeout::stop);
    connect(reply, &QNetworkReply::metaDataChanged, this, &ConnectTimeout::stop);
    connect(reply, &QNetworkReply::finished, this, &ConnectTimeout::stop);
}

void ConnectTimeout::stop()
{
    m_connected = true;
    m_timer.stop();
}
