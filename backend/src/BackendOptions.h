#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

namespace kelvatra::backend {

// The command line: `kelvatra-backend [options]` serves; `kelvatra-backend scan SIGN [--state-dir DIR]`
// logs a signature in on the running backend.
struct BackendOptions
{
    enum class Command { Serve, Scan, Help };

    Command command = Command::Serve;
    QHostAddress host = QHostAddress::LocalHost;
    quint16 port = 0;
    QString contentDir;
    QString stateDir;
    QByteArray authorization;
    QString scanSign;
    QString error; // set when the command line cannot be used
    QString helpText;

    static BackendOptions parse(const QStringList& arguments);
};

} // namespace kelvatra::backend
