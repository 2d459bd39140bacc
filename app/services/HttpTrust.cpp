#include "HttpTrust.h"

#include "HttpLog.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

bool HttpTrust::apply(const QString& caFile)
{
    if (!QSslSocket::supportsSsl()) {
        qCWarning(lcHttp) << "TLS is not available; every HTTPS request will fail";
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    bool ok = true;
    if (!caFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(caFile, QSsl::Pem);
        if (extra.isEmpty()) {
            qCWarning(lcHttp).noquote() << "no CA certificate could be read from" << caFile;
            ok = false;
        } else {
            // Adding certificates switches off Qt's on-demand loading of the system CAs, so they are listed
            // explicitly: the extra CA widens the trust, it never replaces it.
            configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
        }
    }
    QSslConfiguration::setDefaultConfiguration(configuration);
    return ok;
}
