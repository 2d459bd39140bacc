#include "AssetPicture.h"

#include "AssetPixmap.h"

#include <QPainter>
#include <QPainterPath>

AssetPicture::AssetPicture(const QString& file, QWidget* parent) : QWidget(parent), m_file(file) {}

void AssetPicture::setFile(const QString& file)
{
    m_file = file;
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
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_radius <= 0) {
        painter.drawPixmap(0, 0, picture);
        return;
    }
    // The picture as the brush of a rounded rectangle: antialiased corners, which a clip would not give.
    painter.setPen(Qt::NoPen);
    QBrush brush(picture);
    brush.setTransform(QTransform::fromScale(1 / picture.devicePixelRatio(), 1 / picture.devicePixelRatio()));
    painter.setBrush(brush);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}
