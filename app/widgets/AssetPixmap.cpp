/*
 * Produces a pixmap of exactly the requested physical size, with the picture fitted inside, aspect
 * kept, and centred on a transparent background. Results go into the application-wide QPixmapCache
 * under a key built from the file and the physical size, so repeated paints at one size skip
 * decoding and scaling. A read failure is logged and yields a null pixmap.
 */
#include "AssetPixmap.h"

#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

Q_LOGGING_CATEGORY(lcAssets, "kelvatra.assets")

namespace AssetPixmap {

QPixmap scaled(const QString& file, const QSize& logicalSize, qreal devicePixelRatio)
{
    if (file.isEmpty() || logicalSize.isEmpty())
        return {};
    // A zero or negative ratio is treated as 1.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // The physical size is rounded to the nearest pixel: 101 logical pixels at ratio 1.5 become
    // 151.5, then 152.
    const QSize physical(int(std::lround(logicalSize.width() * ratio)), int(std::lround(logicalSize.height() * ratio)));
    const QString key = QStringLiteral("asset:%1:%2x%3").arg(file).arg(physical.width()).arg(physical.height());
    QPixmap cached;
    // The cache may evict entries at any time; a miss simply decodes again.
    if (QPixmapCache::find(key, &cached))
        return cached;

    QImageReader reader(file);
    QImage source = reader.read();
    if (source.isNull()) {
        // Failures are not cached, so the next call reads the file again.
        qCWarning(lcAssets) << "cannot read picture" << file << reader.errorString();
        return {};
    }
    // Aspect is kept: a 400x200 picture in a 100x100 canvas becomes 100x50.
    const QImage fitted = source.scaled(physical, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage canvas(physical, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        // Centring offsets: (100 - 100) / 2 = 0 and (100 - 50) / 2 = 25, so the 100x50 picture
        // sits in the vertical middle.
        painter.drawImage((physical.width() - fitted.width()) / 2, (physical.height() - fitted.height()) / 2, fitted);
    }
    QPixmap result = QPixmap::fromImage(canvas);
    result.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, result);
    return result;
}

} // namespace AssetPixmap
