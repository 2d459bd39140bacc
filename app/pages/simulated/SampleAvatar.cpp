/*
 * Paints a round portrait without any image: the largest square centred in the widget is clipped
 * to a circle and filled with a vertical brand gradient, with two surface-coloured ellipses drawn
 * on it.
 */
#include "SampleAvatar.h"

#include "widgets/Palette.h"

#include <QPainter>
#include <QPainterPath>

SampleAvatar::SampleAvatar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sampleAvatar"));
}

void SampleAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    // The square is centred on the longer side. For example, a 200×120 widget gives side 120 and
    // the circle at (40, 0).
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.setClipPath(clip);
    QLinearGradient background(circle.topLeft(), circle.bottomLeft());
    background.setColorAt(0, Palette::Brand.lighter(150));
    background.setColorAt(1, Palette::Brand);
    painter.fillRect(circle, background);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::Surface);
    const QPointF centre = circle.center();
    painter.drawEllipse(QPointF(centre.x(), circle.top() + side * 0.38), side * 0.18, side * 0.18);
    // Centred at 0.98 of the side, most of this ellipse falls outside the circle, and the clip
    // cuts it off as shoulders.
    painter.drawEllipse(QPointF(centre.x(), circle.top() + side * 0.98), side * 0.36, side * 0.34);
}
