#pragma once

#include <QSslConfiguration>
#include <QString>

#include <optional>

namespace kelvatra::backend {

// The local test CA and the server certificate for 127.0.0.1 / localhost / ::1 that it signs.
// Both live in "<state dir>/tls" and are reused while they are valid; the `openssl` tool makes them.
class TlsMaterial
{
public:
    // Nothing, with `error` set, when the material can be neither reused nor made.
    static std::optional<TlsMaterial> prepare(const QString& stateDir, QString& error);

    QString caFile() const { return m_caFile; }
    QSslConfiguration serverConfiguration() const { return m_configuration; }

private:
    QString m_caFile;
    QSslConfiguration m_configuration;
};

} // namespace kelvatra::backend
