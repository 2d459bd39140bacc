/*
 * Makes the TLS server configuration for the backend from a local CA and a server certificate kept
 * in the tls folder under the state directory. prepare creates that folder, takes a lock beside it
 * and asks loadValid whether the files there are usable. Only when they are not does generate
 * write two openssl config files and run openssl three times, after which loadValid checks again.
 * The certificate and EC key then go into a QSslConfiguration, returned with the absolute path of
 * ca.pem.
 */
#include "TlsMaterial.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslKey>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcTls, "kelvatra.backend.tls")

namespace kelvatra::backend {

namespace {

// With prompt = no, openssl takes the subject from [dn] instead of asking, and v3_ca marks the
// certificate as a CA that may sign certificates.
const char* const kCaConfig = R"([req]
distinguished_name = dn
prompt = no
x509_extensions = v3_ca
[dn]
CN = kelvatra-backend local test CA
[v3_ca]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
)";

// The [server] section is not used for the request; the signing step names it with -extensions,
// which puts the loopback addresses into subjectAltName.
const char* const kServerConfig = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = 127.0.0.1
[server]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1,IP:::1,DNS:localhost
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";

constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
// The folder also needs the owner's execute bit so the files inside it can be reached.
constexpr auto kOwnerDir = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

struct Loaded
{
    QSslCertificate server;
    QSslKey key;
};

std::optional<Loaded> loadValid(const QDir& dir)
{
    const auto cas = QSslCertificate::fromPath(dir.filePath("ca.pem"));
    const auto servers = QSslCertificate::fromPath(dir.filePath("server.pem"));
    QFile keyFile(dir.filePath("server.key"));
    if (cas.size() != 1 || servers.size() != 1 || !keyFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QSslKey key(keyFile.readAll(), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    const QSslCertificate& ca = cas.first();
    const QSslCertificate& server = servers.first();
    const QDateTime soon = QDateTime::currentDateTimeUtc().addDays(1);
    if (key.isNull() || ca.expiryDate() < soon || server.expiryDate() < soon)
        return std::nullopt;
    if (server.issuerInfo(QSslCertificate::CommonName) != ca.subjectInfo(QSslCertificate::CommonName))
        return std::nullopt;
    if (!server.subjectAlternativeNames().values(QSsl::IpAddressEntry).contains("127.0.0.1"))
        return std::nullopt;
    return Loaded{server, key};
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// Runs openssl with fixed arguments in the given folder; nothing from outside reaches the arguments.
bool runOpenssl(const QString& program, const QString& folder, const QStringList& arguments, QString& error)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    // Allows ten seconds to start and a minute to finish; on either timeout the process is killed
    // and briefly awaited.
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
        error = QStringLiteral("openssl did not run: ") + process.errorString();
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    // A crash and a non-zero exit both count as failure; the message names the subcommand (the
    // first argument) and the trimmed standard error.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = QStringLiteral("openssl %1 failed: %2")
                    .arg(arguments.value(0), QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

QString randomSerial()
{
    QByteArray bytes(16, Qt::Uninitialized);
    // 16 / 4 = 4 words of 32 bits fill all 16 bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    // A first byte of 0xff becomes 0x7f; the result is 0x followed by 32 hex digits.
    bytes[0] = char(bytes[0] & 0x7f); // serials are positive
    return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex());
}

bool generate(const QDir& dir, QString& error)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        error = QStringLiteral("the openssl tool is not installed (Debian package openssl)");
        return false;
    }
    const QString folder = dir.absolutePath();
    if (!writeFile(dir.filePath("ca.cnf"), kCaConfig) || !writeFile(dir.filePath("server.cnf"), kServerConfig)) {
        error = QStringLiteral("cannot write into ") + folder;
        return false;
    }
    const QStringList ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"};
    // The steps make the CA key and self-signed certificate (3650 days), then the server key and
    // signing request, and finally have the CA sign it with a random serial for 825 days. The &&
    // chain stops at the first failure, whose message stays in error.
    const bool ok = runOpenssl(openssl, folder,
                               QStringList{"req", "-x509", "-config", "ca.cnf"} + ecKey +
                                   QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "3650", "-sha256"},
                               error) &&
                    runOpenssl(openssl, folder,
                               QStringList{"req", "-new", "-config", "server.cnf"} + ecKey +
                                   QStringList{"-keyout", "server.key", "-out", "server.csr"},
                               error) &&
                    runOpenssl(openssl, folder,
                               {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-set_serial",
                                randomSerial(), "-days", "825", "-sha256", "-extfile", "server.cnf", "-extensions",
                                "server", "-out", "server.pem"},
                               error);
    // This is done whether or not the steps succeeded.
    QFile::setPermissions(dir.filePath("ca.key"), kOwnerOnly);
    QFile::setPermissions(dir.filePath("server.key"), kOwnerOnly);
    QFile::remove(dir.filePath("server.csr"));
    return ok;
}

} // namespace

std::optional<TlsMaterial> TlsMaterial::prepare(const QString& stateDir, QString& error)
{
    QDir state(stateDir);
    if (!state.mkpath(QStringLiteral("tls"))) {
        error = QStringLiteral("cannot create ") + state.filePath("tls");
        return std::nullopt;
    }
    QFile::setPermissions(state.filePath("tls"), kOwnerDir);
    const QDir dir(state.filePath("tls"));

    // Two backends started on one state folder must not generate over each other.
    QLockFile lock(state.filePath("tls.lock"));
    // A lock older than 120000 ms (two minutes) counts as stale and may be taken over; otherwise
    // the call waits up to 60 s.
    lock.setStaleLockTime(120000);
    if (!lock.tryLock(60000)) {
        error = QStringLiteral("the state folder is locked by another backend");
        return std::nullopt;
    }

    std::optional<Loaded> loaded = loadValid(dir);
    if (!loaded) {
        qCInfo(lcTls) << "making a local test CA and server certificate in" << dir.absolutePath();
        if (!generate(dir, error))
            return std::nullopt;
        // Freshly generated files pass the same checks as reused ones.
        loaded = loadValid(dir);
        if (!loaded) {
            error = QStringLiteral("the generated certificate could not be loaded");
            return std::nullopt;
        }
    }

    TlsMaterial material;
    material.m_caFile = QFileInfo(dir.filePath("ca.pem")).absoluteFilePath();
    material.m_configuration = QSslConfiguration::defaultConfiguration();
    material.m_configuration.setLocalCertificate(loaded->server);
    material.m_configuration.setPrivateKey(loaded->key);
    // Clients are not asked for certificates, and only TLS 1.2 or later is accepted.
    material.m_configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    material.m_configuration.setProtocol(QSsl::TlsV1_2OrLater);
    return material;
}

} // namespace kelvatra::backend
