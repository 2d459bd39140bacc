#pragma once

// BackendProcess runs the sample backend (kelvatra-backend) for one test.
//
//     kelvatra::test::BackendProcess backend;                     // real content of backend/content
//     // or: BackendProcess backend(BackendProcess::fixtureOptions());   // the small test content
//     QVERIFY2(backend.start(), qPrintable(backend.errorString()));
//     backend.baseUrl();        // https://127.0.0.1:PORT/computer/  (hand to the client as its base address)
//     backend.caFile();         // the test CA that signed the server certificate (client: --ca-file)
//     backend.authValue();      // the Authorization value the backend expects
//     backend.setFault("home", "status", 500);  // see backend/README.md for the kinds
//     backend.requests();       // what the backend received, oldest first
//     backend.scan(sign);       // log a machine signature in, as a phone scanning the login code
//
// Every helper is synchronous (a local event loop with a timeout) and returns false / nothing on
// failure. The program is found in $KELVATRA_BUILD_DIR (set by the test runner), else in the build
// folder this library was configured in. It runs on a free port with a fresh temporary state folder
// and is stopped by the destructor.

#include "BackendProcessOptions.h"
#include "HttpReply.h"
#include "RecordedRequest.h"
#include "SyncHttpClient.h"

#include <QList>
#include <QObject>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <optional>

namespace kelvatra::test {

class BackendProcess : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackendProcess)

public:
    using Options = BackendProcessOptions;

    explicit BackendProcess(Options options = {}, QObject* parent = nullptr);
    ~BackendProcess() override;

    bool start();
    void stop();
    bool isRunning() const { return m_process.state() == QProcess::Running && m_ready; }
    QString errorString() const { return m_error; }

    QUrl baseUrl() const { return m_base; }
    QUrl originUrl() const { return m_origin; }
    QString caFile() const { return m_caFile; }
    QByteArray authValue() const { return m_options.authValue; }
    QString stateDir() const { return m_stateDir; }
    QList<QSslCertificate> caCertificates() const;
    // A TLS configuration that trusts the backend's CA (for a client under test).
    QSslConfiguration sslConfiguration() const;

    // An address on the backend: url("/media/x.png"), url("/computer/home?lang=1").
    QUrl url(const QString& pathAndQuery) const;
    // A request to /computer/<endpointAndQuery> with or without the right Authorization.
    HttpReply api(const QByteArray& method, const QString& endpointAndQuery, bool authorized = true,
                  int timeoutMs = 10000);
    SyncHttpClient& client() { return m_client; }

    // Fault switches: kind is one of delay, stall, status, code, truncated, wrong-types,
    // invalid-utf8, empty, drop, deep-nesting; value is the delay in ms, the HTTP status or the envelope code;
    // times limits the switch to the next N answers (0: until cleared).
    bool setFault(const QString& endpoint, const QString& kind, int value = 0, int times = 0);
    bool clearFaults();
    std::optional<QList<RecordedRequest>> requests();
    // The requests received for one endpoint ("home", "questions_details", "media", ...), oldest first; their
    // targets (path and query); the endpoints of every request received. Empty when the list cannot be read.
    QList<RecordedRequest> requestsTo(const QString& endpoint);
    QStringList requestedTargets(const QString& endpoint);
    QStringList requestedEndpoints();
    bool clearRequests();
    bool scan(const QString& sign);
    bool reset();

    // Opens a TLS connection to the backend that trusts its CA, for hand-written requests.
    // `host` defaults to the announced address; "localhost" checks the certificate's other name.
    bool connectEncrypted(QSslSocket& socket, const QString& host = {}) const;

    static QString executablePath();
    static QString fixtureContentDir();
    // Options that serve tests/fixtures/backend-content instead of the sample content.
    static Options fixtureOptions();

private:
    bool admin(const QByteArray& method, const QString& actionAndQuery, QByteArray* body = nullptr);
    bool readStartupLines();

    Options m_options;
    QProcess m_process;
    std::unique_ptr<QTemporaryDir> m_tempState;
    QString m_stateDir;
    QUrl m_base;
    QUrl m_origin;
    QString m_caFile;
    QString m_error;
    bool m_ready = false;
    SyncHttpClient m_client;
};

} // namespace kelvatra::test
