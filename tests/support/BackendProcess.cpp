/*
 * Runs the sample backend as a child process for one test and talks to it over HTTPS. start()
 * launches it, reads its standard output until it announces it is ready, and keeps the base
 * address, the CA file and the origin derived from the base. Only after that does the shared
 * SyncHttpClient trust that CA. The api, admin and scan helpers build their addresses from that
 * origin, and admin and scan refuse to send while the process is not marked ready.
 */
#include "BackendProcess.h"

#include "TestPaths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QUrlQuery>

namespace kelvatra::test {

namespace {

// Missing values, JSON null and other types all give nothing, so an absent content type or range
// differs from an empty one.
std::optional<QString> optionalText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    return std::nullopt;
}

} // namespace

BackendProcess::BackendProcess(Options options, QObject* parent) : QObject(parent), m_options(std::move(options))
{
    // Only the error channel is forwarded to this process's stderr; standard output stays readable
    // for the startup lines.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

BackendProcess::~BackendProcess()
{
    stop();
}

QString BackendProcess::executablePath()
{
    return QDir(buildDir()).filePath(QStringLiteral("kelvatra-backend"));
}

QString BackendProcess::fixtureContentDir()
{
    return QDir(sourceDir()).filePath(QStringLiteral("tests/fixtures/backend-content"));
}

BackendProcess::Options BackendProcess::fixtureOptions()
{
    Options options;
    options.contentDir = fixtureContentDir();
    return options;
}

bool BackendProcess::connectEncrypted(QSslSocket& socket, const QString& host) const
{
    socket.setSslConfiguration(sslConfiguration());
    // The port always comes from the announced origin; only the host can be swapped, and the
    // handshake gets 10 seconds.
    socket.connectToHostEncrypted(host.isEmpty() ? m_origin.host() : host, quint16(m_origin.port()));
    return socket.waitForEncrypted(10000);
}

bool BackendProcess::start()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_error = QStringLiteral("already started");
        return false;
    }
    const QString program = executablePath();
    if (!QFileInfo(program).isExecutable()) {
        m_error = QStringLiteral("backend program not found: ") + program;
        return false;
    }
    // An explicit stateDir is used as is; otherwise a QTemporaryDir held in m_tempState provides
    // the folder, which lasts until the next start or this object's destruction.
    m_stateDir = m_options.stateDir;
    if (m_stateDir.isEmpty()) {
        m_tempState = std::make_unique<QTemporaryDir>();
        if (!m_tempState->isValid()) {
            m_error = QStringLiteral("cannot create a temporary state folder");
            return false;
        }
        m_stateDir = m_tempState->path();
    }

    // Port 0 leaves the choice to the backend, which reports it in its base line; the content
    // folder is passed only when set.
    QStringList arguments = {QStringLiteral("--port"),      QStringLiteral("0"),
                             QStringLiteral("--state-dir"), m_stateDir,
                             QStringLiteral("--auth"),      QString::fromUtf8(m_options.authValue)};
    if (!m_options.contentDir.isEmpty())
        arguments << QStringLiteral("--content-dir") << m_options.contentDir;
    arguments << m_options.extraArguments;

    // The child inherits this process's environment minus KELVATRA_API_AUTH, so from here the
    // Authorization value reaches it only through --auth.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("KELVATRA_API_AUTH"));
    m_process.setProcessEnvironment(environment);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("backend did not start: ") + m_process.errorString();
        return false;
    }
    // A process that started but never announced itself is stopped before returning, so a failed
    // start leaves nothing running.
    if (!readStartupLines()) {
        stop();
        return false;
    }
    m_client.setTrusted(caCertificates());
    return true;
}

bool BackendProcess::readStartupLines()
{
    QDeadlineTimer deadline(m_options.startTimeoutMs);
    while (!m_ready) {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("base ")))
                m_base = QUrl(line.mid(5));
            else if (line.startsWith(QLatin1String("ca ")))
                m_caFile = line.mid(3);
            else if (line == QLatin1String("ready"))
                m_ready = true;
        }
        if (m_ready)
            break;
        if (m_process.state() != QProcess::Running) {
            m_error = QStringLiteral("backend ended before it was ready (exit code %1)").arg(m_process.exitCode());
            return false;
        }
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("backend not ready within %1 ms").arg(m_options.startTimeoutMs);
            return false;
        }
        // Waits for output at most 500 ms at a time, so a process that has died or a deadline that
        // has passed is noticed within about half a second.
        m_process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 500)));
    }
    // A ready line without both a valid base and a CA file still fails, and m_ready is cleared so
    // the helpers stay refused.
    if (!m_base.isValid() || m_caFile.isEmpty()) {
        m_error = QStringLiteral("backend announced no base address or CA file");
        m_ready = false;
        return false;
    }
    m_origin = m_base.adjusted(QUrl::RemovePath | QUrl::RemoveQuery);
    return true;
}

void BackendProcess::stop()
{
    m_ready = false;
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the process to end and waits 5 seconds; if it is still running, kills it and waits up
    // to 5 seconds more.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QList<QSslCertificate> BackendProcess::caCertificates() const
{
    return QSslCertificate::fromPath(m_caFile);
}

QSslConfiguration BackendProcess::sslConfiguration() const
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(caCertificates());
    return tls;
}

QUrl BackendProcess::url(const QString& pathAndQuery) const
{
    // Plain concatenation, so pathAndQuery needs its leading slash: url("/media/x.png") gives the
    // origin followed by /media/x.png.
    return QUrl(m_origin.toString() + pathAndQuery);
}

HttpReply BackendProcess::api(const QByteArray& method, const QString& endpointAndQuery, bool authorized, int timeoutMs)
{
    SyncHttpClient::Headers headers;
    if (authorized)
        headers.append({"Authorization", m_options.authValue});
    return m_client.send(method, url(QStringLiteral("/computer/") + endpointAndQuery), headers, {}, timeoutMs);
}

bool BackendProcess::admin(const QByteArray& method, const QString& actionAndQuery, QByteArray* body)
{
    if (!m_ready)
        return false;
    const HttpReply reply = m_client.send(method, url(QStringLiteral("/admin/") + actionAndQuery),
                                          {{"Authorization", m_options.authValue}});
    // The body is copied whatever the status, but only a 200 answer counts; status 0 (no answer at
    // all) returns false.
    if (body)
        *body = reply.body;
    return reply.status == 200;
}

bool BackendProcess::setFault(const QString& endpoint, const QString& kind, int value, int times)
{
    // Concatenated, not .arg(): an encoded value such as "%2A" would be taken for a placeholder.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("endpoint"), QString::fromLatin1(QUrl::toPercentEncoding(endpoint)));
    query.addQueryItem(QStringLiteral("kind"), QString::fromLatin1(QUrl::toPercentEncoding(kind)));
    query.addQueryItem(QStringLiteral("value"), QString::number(value));
    query.addQueryItem(QStringLiteral("times"), QString::number(times));
    return admin("POST", QStringLiteral("fault?") + query.toString(QUrl::FullyEncoded));
}

bool BackendProcess::clearFaults()
{
    return admin("POST", QStringLiteral("clear-faults"));
}

std::optional<QList<RecordedRequest>> BackendProcess::requests()
{
    QByteArray body;
    if (!admin("GET", QStringLiteral("requests"), &body))
        return std::nullopt;
    // Expects an object whose data member is an array; a body that is not JSON or lacks that array
    // gives nothing rather than an empty list.
    const QJsonValue data = QJsonDocument::fromJson(body).object().value(QStringLiteral("data"));
    if (!data.isArray())
        return std::nullopt;
    QList<RecordedRequest> list;
    for (const QJsonValue& value : data.toArray()) {
        // Missing fields fall back to empty text, false or 0; content_type and range stay unset
        // unless they are strings.
        const QJsonObject entry = value.toObject();
        RecordedRequest request;
        request.method = entry.value(QStringLiteral("method")).toString();
        request.target = entry.value(QStringLiteral("target")).toString();
        request.endpoint = entry.value(QStringLiteral("endpoint")).toString();
        request.contentType = optionalText(entry.value(QStringLiteral("content_type")));
        request.authorizationPresent = entry.value(QStringLiteral("authorization_present")).toBool();
        request.authorized = entry.value(QStringLiteral("authorized")).toBool();
        request.bodyLength = entry.value(QStringLiteral("body_length")).toInteger();
        request.range = optionalText(entry.value(QStringLiteral("range")));
        list.append(request);
    }
    return list;
}

QList<RecordedRequest> BackendProcess::requestsTo(const QString& endpoint)
{
    QList<RecordedRequest> found;
    if (const auto all = requests()) {
        for (const RecordedRequest& request : *all) {
            if (request.endpoint == endpoint)
                found.append(request);
        }
    }
    return found;
}

QStringList BackendProcess::requestedTargets(const QString& endpoint)
{
    QStringList targets;
    for (const RecordedRequest& request : requestsTo(endpoint))
        targets.append(request.target);
    return targets;
}

QStringList BackendProcess::requestedEndpoints()
{
    QStringList endpoints;
    if (const auto all = requests()) {
        for (const RecordedRequest& request : *all)
            endpoints.append(request.endpoint);
    }
    return endpoints;
}

bool BackendProcess::clearRequests()
{
    return admin("POST", QStringLiteral("clear-requests"));
}

bool BackendProcess::scan(const QString& sign)
{
    // The scan address sits outside /computer/ and /admin/ and goes out without an Authorization
    // header; the sign is percent-encoded for the query.
    if (!m_ready)
        return false;
    const HttpReply reply =
        m_client.get(url(QStringLiteral("/scan?sign=") + QString::fromLatin1(QUrl::toPercentEncoding(sign))));
    return reply.status == 200;
}

bool BackendProcess::reset()
{
    return admin("POST", QStringLiteral("reset"));
}

} // namespace kelvatra::test
