/*
 * Logs a machine in from the command line. It checks the signature, reads the running backend's
 * origin and CA file from the state folder, and makes an HTTPS GET to the backend's scan address,
 * trusting only that CA. The request runs in a local event loop that ends when the reply finishes,
 * or after 15 seconds when the reply is aborted. The exit code is 0 when logged in, 2 for a
 * malformed signature and 1 for any other failure.
 */
#include "ScanCommand.h"

#include "LoginRegistry.h"
#include "ServerInfoFile.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

namespace kelvatra::backend {

int ScanCommand::run(const QString& sign, const QString& stateDir)
{
    QTextStream err(stderr);
    if (!LoginRegistry::isValidSign(sign)) {
        err << "scan: the signature must be letters, digits, '-' or '_'\n";
        return 2;
    }
    const auto info = ServerInfoFile::read(stateDir);
    if (!info) {
        err << "scan: no running backend found in " << stateDir << "\n";
        return 1;
    }
    // The sign is appended as is; isValidSign has already limited it to letters, digits, '-' and
    // '_'.
    const QUrl url(info->origin + QStringLiteral("/scan?sign=") + sign);
    // The state file is the user's own, but a tool that logs in must only ever talk to this machine.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || !QHostAddress(url.host()).isLoopback()) {
        err << "scan: the backend's address is not usable\n";
        return 1;
    }

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // setCaCertificates replaces the default CA list, so only certificates issued under the
    // backend's own CA are accepted.
    tls.setCaCertificates(QSslCertificate::fromPath(info->caFile));
    QNetworkRequest request(url);
    request.setSslConfiguration(tls);

    QNetworkAccessManager manager;
    QEventLoop loop;
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Aborting the reply makes it emit finished, which also ends the loop.
    QTimer::singleShot(15000, &loop, [reply] { reply->abort(); });
    loop.exec();

    // The status is read before deleteLater; the reply lives on until an event loop processes the
    // deletion.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    // A transport error, or any status other than 200, counts as refused.
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        err << "scan: the backend refused the scan (" << reply->errorString() << ")\n";
        return 1;
    }
    QTextStream(stdout) << "logged in\n";
    return 0;
}

} // namespace kelvatra::backend
