/*
 * Paints the back button in a square centred in the widget: a translucent disc while hovered or
 * focused, stronger while pressed, under a left chevron whose size and stroke follow the square's
 * side.
 */
#include "BackButton.h"

#include "widgets/Palette.h"

#include <QPainter>
#include <QPainterPath>

BackButton::BackButton(QWidget* parent) : QAbstractButton(parent)
{
    // WA_Hover makes entering and leaving repaint the button, so the underMouse test below
    // switches the disc.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void BackButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    const qreal side = std::min(area.width(), area.height());
    const QRectF square(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    if (underMouse() || hasFocus()) {
        QColor disc = Palette::OnBrand;
        disc.setAlphaF(isDown() ? 0.28 : 0.16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(disc);
        painter.drawEllipse(square);
    }
    // The stroke is 8% of the side and at least 2: a 20 px side draws 2, a 40 px side 3.2.
    QPen pen(Palette::OnBrand, std::max<qreal>(2.0, side * 0.08));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal arm = side * 0.2;
    // The tip sits half an arm left of centre so the chevron, reaching one arm to the right, is
    // centred: on a 40 px side the arm is 8 and the chevron spans from 4 px left to 4 px right of
    // centre.
    const QPointF tip(square.center().x() - arm * 0.5, square.center().y());
    QPainterPath chevron;
    chevron.moveTo(tip.x() + arm, tip.y() - arm);
    chevron.lineTo(tip);
    chevron.lineTo(tip.x() + arm, tip.y() + arm);
    painter.drawPath(chevron);
}
