/*
 * Builds absolute addresses under the origin given at construction. Media paths go under "/media/"
 * with each segment percent-encoded. QR pictures go under "/qr/", and the phone's scan link
 * carries its sign as an encoded query parameter.
 */
#include "MediaUrls.h"

#include <QStringList>
#include <QUrl>

namespace kelvatra::backend {

QString MediaUrls::media(const QString& contentPath) const
{
    if (contentPath.isEmpty())
        return {};
    // Addresses that already start with a web scheme pass through untouched and unencoded.
    if (contentPath.startsWith(QLatin1String("https://")) || contentPath.startsWith(QLatin1String("http://")))
        return contentPath;
    QString path = contentPath;
    // For example, "signs/stop.SVG" becomes "signs/stop.png", which MediaHandler renders from the
    // SVG.
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        path = path.chopped(4) + QStringLiteral(".png");
    QStringList encoded;
    // Empty segments are dropped, so "a//b" and "/a/b" both give ".../media/a/b". Each segment is
    // encoded on its own, so slashes stay separators while a space becomes "%20".
    for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    return m_origin + QStringLiteral("/media/") + encoded.join(QLatin1Char('/'));
}

QString MediaUrls::qrCode(const QString& id) const
{
    return m_origin + QStringLiteral("/qr/") + id + QStringLiteral(".png");
}

QString MediaUrls::scan(const QString& sign) const
{
    return m_origin + QStringLiteral("/scan?sign=") + QString::fromLatin1(QUrl::toPercentEncoding(sign));
}

} // namespace kelvatra::backend
