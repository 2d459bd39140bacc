/*
 * Keeps one process-wide flag for whether the backend answers, and signals only when that flag
 * flips.
 */
#include "ConnectionState.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcConnection, "kelvatra.connection")

ConnectionState* ConnectionState::instance()
{
    static ConnectionState state;
    return &state;
}

void ConnectionState::report(bool answered)
{
    // A report that matches the current state changes nothing and emits nothing.
    if (m_offline == !answered)
        return;
    m_offline = !answered;
    qCInfo(lcConnection) << (m_offline ? "offline: the backend does not answer" : "online again");
    Q_EMIT changed();
}
