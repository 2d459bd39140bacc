/*
 * Paints a picture obtained from AssetPixmap::scaled at the widget's size and pixel ratio. With a
 * positive corner radius it renders the pixmap once into an antialiased rounded copy, m_rounded,
 * and remembers a key built from the file, widget size, pixel ratio and radius. Later paints reuse
 * that copy until any of those change. The setters only store their value and request a repaint.
 */
#include "AssetPicture.h"

#include "AssetPixmap.h"

#include <QPainter>
#include <QPainterPath>

AssetPicture::AssetPicture(const QString& file, QWidget* parent) : QWidget(parent), m_file(file) {}

void AssetPicture::setFile(const QString& file)
{
    m_file = file;
    // The actual work waits for paintEvent.
    update();
}

void AssetPicture::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void AssetPicture::paintEvent(QPaintEvent*)
{
    const QPixmap picture = AssetPixmap::scaled(m_file, size(), devicePixelRatioF());
    // An empty file name, an empty widget size or an unreadable file paints nothing.
    if (picture.isNull())
        return;
    QPainter painter(this);
    if (m_radius <= 0) {
        painter.drawPixmap(0, 0, picture);
        return;
    }
    // The picture as the brush of a rounded rectangle, drawn in device pixels (the brush then needs no pixel-ratio
    // transform): antialiased corners, which a clip would not give.
    const qreal ratio = picture.devicePixelRatio();
    // The key covers everything the rounded copy depends on, for example "logo.png:120x80@2:8".
    const QString key =
        QStringLiteral("%1:%2x%3@%4:%5").arg(m_file).arg(width()).arg(height()).arg(ratio).arg(m_radius);
    if (key == m_roundedKey) {
        painter.drawPixmap(0, 0, m_rounded);
        return;
    }
    QImage source = picture.toImage();
    // Ratio 1 puts the brush and the rectangle in the same device-pixel units; the radius is
    // scaled to match, so 8 logical pixels at ratio 2 becomes 16.
    source.setDevicePixelRatio(1.0);
    QImage rounded(source.size(), QImage::Format_ARGB32_Premultiplied);
    rounded.fill(Qt::transparent);
    {
        QPainter shaper(&rounded);
        shaper.setRenderHint(QPainter::Antialiasing);
        shaper.setPen(Qt::NoPen);
        shaper.setBrush(QBrush(source));
        // The rectangle spans the whole canvas, including the transparent margins left by
        // centring, so the corners round the widget's box rather than the picture's own edges.
        shaper.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(source.size())), m_radius * ratio, m_radius * ratio);
    }
    m_rounded = QPixmap::fromImage(rounded);
    // With the ratio restored, drawing at (0, 0) covers exactly the widget's logical size.
    m_rounded.setDevicePixelRatio(ratio);
    m_roundedKey = key;
    painter.drawPixmap(0, 0, m_rounded);
}
