/*
 * Renders SVG files to PNG bytes with QSvgRenderer and caches each result under the file's path
 * plus its modification time. The output is twice the SVG's declared size, shrunk to fit within
 * 2048 pixels per side, and is drawn with antialiasing on a transparent background.
 */
#include "SvgCache.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>

Q_DECLARE_LOGGING_CATEGORY(lcContent)

namespace kelvatra::backend {

namespace {

constexpr int kMaxSide = 2048;
constexpr int kFallbackSide = 512;

QSize targetSize(const QSvgRenderer& renderer)
{
    QSize size = renderer.defaultSize();
    // An SVG with no usable declared size is drawn at 512 by 512.
    if (size.isEmpty())
        return {kFallbackSide, kFallbackSide};
    size *= 2;
    if (size.width() > kMaxSide || size.height() > kMaxSide)
        size.scale(kMaxSide, kMaxSide, Qt::KeepAspectRatio);
    // expandedTo keeps at least one pixel per side when scaling rounds a very thin side down to
    // zero.
    return size.expandedTo({1, 1});
}

} // namespace

std::optional<QByteArray> SvgCache::png(const QString& svgFile)
{
    // Keyed by modification time too, so content edited while the backend runs is drawn anew.
    const QString key =
        svgFile + QLatin1Char('@') + QString::number(QFileInfo(svgFile).lastModified().toMSecsSinceEpoch());
    const auto cached = m_pictures.constFind(key);
    if (cached != m_pictures.cend())
        return *cached;
    QSvgRenderer renderer(svgFile);
    if (!renderer.isValid()) {
        qCWarning(lcContent) << "not a drawable SVG:" << svgFile;
        return std::nullopt;
    }
    QImage image(targetSize(renderer), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block, so it has finished with the image before the image
        // is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding is not cached.
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    // Entries for older modification times of the same file remain in the map.
    m_pictures.insert(key, bytes);
    return bytes;
}

} // namespace kelvatra::backend
