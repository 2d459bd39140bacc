/*
 * Paints a round close button: a cross centred in the largest square that fits, with a disc behind
 * it while hovered or focused.
 */
#include "DialogCloseButton.h"

#include "widgets/Palette.h"

#include <QPainter>

DialogCloseButton::DialogCloseButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void DialogCloseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const QRectF square((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    if (underMouse() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        // The disc takes the divider colour while the button is held down and the background
        // colour otherwise.
        painter.setBrush(isDown() ? Palette::Divider : Palette::Background);
        painter.drawEllipse(square);
    }
    // The stroke grows with the button but never drops below 1.6 pixels; a 30-pixel side gives
    // 2.1.
    QPen pen(underMouse() ? Palette::Text : Palette::TextSecondary, std::max<qreal>(1.6, side * 0.07));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Each arm reaches 0.17 of the side from the centre, so a 30-pixel side draws a cross about 10
    // pixels across.
    const qreal arm = side * 0.17;
    const QPointF c = square.center();
    painter.drawLine(QPointF(c.x() - arm, c.y() - arm), QPointF(c.x() + arm, c.y() + arm));
    painter.drawLine(QPointF(c.x() - arm, c.y() + arm), QPointF(c.x() + arm, c.y() - arm));
}
