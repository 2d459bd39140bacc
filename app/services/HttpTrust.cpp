#include "HttpTrust.h"

#include "HttpLog.h"

#include <QSslCertificate>
#include <QSslSocket>

HttpTrust::Material HttpTrust::load(const QString& caFile)
{
    Material material;
    if (!QSslSocket::supportsSsl()) {
        qCWarning(lcHttp) << "TLS is not available; every HTTPS request will fail";
        material.ok = false;
        return material;
    }
    material.configuration = QSslConfiguration::defaultConfiguration();
    material.configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!caFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(caFile, QSsl::Pem);
        if (extra.isEmpty()) {
            qCWarning(lcHttp).noquote() << "no CA certificate could be read from" << caFile;
            material.ok = false;
        } else {
            // Adding certificates switches off Qt's on-demand loading of the system CAs, so they are listed
            // explicitly: the extra CA widens the trust, it never replaces it.
            material.configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
        }
    }
    return material;
}

void HttpTrust::install(const Material& material)
{
    if (!material.configuration.isNull())
        QSslConfiguration::setDefaultConfiguration(material.configuration);
}

bool HttpTrust::apply(const QString& caFile)
{
    const Material material = load(caFile);
    install(material);
    return material.ok;
}
