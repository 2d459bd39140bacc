#include "RunningCopy.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcRunningCopy, "kelvatra.copy")

namespace {
const QByteArray ActivateMessage = QByteArrayLiteral("activate\n");
// A Unix socket address holds about 108 bytes; longer folder paths use a hashed name in the runtime folder.
constexpr qsizetype SocketPathLimit = 100;
} // namespace

RunningCopy::RunningCopy(const QString& dataDir, QObject* parent) : QObject(parent), m_dataDir(dataDir) {}

RunningCopy::~RunningCopy() = default;

QString RunningCopy::socketName() const
{
    const QString inFolder = QDir(m_dataDir).filePath(QStringLiteral("kelvatra.socket"));
#ifdef Q_OS_WIN
    const bool useFolder = false; // named pipes cannot live in a folder
#else
    const bool useFolder = inFolder.toUtf8().size() < SocketPathLimit;
#endif
    if (useFolder)
        return inFolder;
    const QByteArray digest =
        QCryptographicHash::hash(QFileInfo(m_dataDir).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("kelvatra-") + QString::fromLatin1(digest.toHex().left(24));
}

RunningCopy::Outcome RunningCopy::claim(int waitMs)
{
    if (!QDir().mkpath(m_dataDir)) {
        qCWarning(lcRunningCopy) << "data folder cannot be made; running without the one-copy lock";
        return Outcome::Unprotected;
    }
    m_lock = std::make_unique<QLockFile>(QDir(m_dataDir).filePath(lockFileName()));
    // Never stale by age: a copy may run for days. A lock whose process is gone is stale all the same.
    m_lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (m_lock->tryLock(0)) {
            qCInfo(lcRunningCopy) << "this copy holds the data folder";
            if (!listen())
                qCWarning(lcRunningCopy) << "later starts cannot reach this copy";
            return Outcome::First;
        }
        if (m_lock->error() != QLockFile::LockFailedError) {
            qCWarning(lcRunningCopy) << "lock file cannot be made; running without the one-copy lock";
            m_lock.reset();
            return Outcome::Unprotected;
        }
        // The holder may still be starting and not listen yet: try until the deadline.
        if (askToActivate(static_cast<int>(qMax<qint64>(1, deadline.remainingTime()))))
            return Outcome::HandedOver;
        if (deadline.hasExpired())
            return Outcome::Unanswered;
        QThread::msleep(50);
    }
}

bool RunningCopy::listen()
{
    const QString name = socketName();
    // Holding the lock, any socket left under this name belongs to a copy that is gone.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        qCWarning(lcRunningCopy) << "cannot listen for later starts:" << m_server->errorString();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Only the one message is understood; anything else is dropped with the connection.
                if (socket->bytesAvailable() < ActivateMessage.size())
                    return;
                const QByteArray message = socket->read(ActivateMessage.size());
                if (message == ActivateMessage) {
                    qCInfo(lcRunningCopy) << "a later start asked for the window";
                    Q_EMIT activationRequested();
                    socket->write(QByteArrayLiteral("ok\n"));
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

bool RunningCopy::askToActivate(int waitMs) const
{
    QLocalSocket socket;
    socket.connectToServer(socketName());
    if (!socket.waitForConnected(qMin(waitMs, 1000)))
        return false;
    socket.write(ActivateMessage);
    if (!socket.waitForBytesWritten(qMin(waitMs, 1000)))
        return false;
    // The answer says the running copy took the request (and did not merely accept the connection).
    while (socket.bytesAvailable() < 3) {
        if (!socket.waitForReadyRead(qMin(waitMs, 1000)))
            return false;
    }
    return socket.read(3) == QByteArrayLiteral("ok\n");
}
