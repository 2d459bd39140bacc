#include "HttpTrust.h"

#include "HttpLog.h"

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
        // Added by path, the extra CA joins Qt's on-demand use of the system CAs: OpenSSL looks a root up in the
        // system's hashed certificate folder when a chain needs it. (Adding a list of certificates would switch
        // that off and require the whole system list to be read and parsed on every start: about 300 million
        // instructions for some 140 certificates, more than the rest of the start-up.) The extra CA widens the
        // trust, it never replaces it.
        if (!material.configuration.addCaCertificates(caFile, QSsl::Pem)) {
            qCWarning(lcHttp).noquote() << "no CA certificate could be read from" << caFile;
            material.ok = false;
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
