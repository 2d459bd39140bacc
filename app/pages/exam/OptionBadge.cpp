/*
 * Paints an option's letter inside a circle or a rounded square, in fill, border and letter
 * colours kept on the badge and repainted only when setColors changes one of them. The button's
 * text is the letter; the two true/false signs are recognised by value and stroked as lines
 * instead of being typeset. The size hint is a square one font line plus four pixels on a side.
 */
#include "OptionBadge.h"

#include "widgets/Palette.h"

#include <QPainter>

#include <algorithm>

OptionBadge::OptionBadge(Shape shape, QWidget* parent)
    : QAbstractButton(parent), m_shape(shape), m_fill(Palette::Surface), m_border(Palette::OptionBorder),
      m_letter(Palette::OptionBorder)
{
    setFocusPolicy(Qt::NoFocus);
}

void OptionBadge::setColors(const QColor& fill, const QColor& border, const QColor& letter)
{
    if (m_fill == fill && m_border == border && m_letter == letter)
        return;
    m_fill = fill;
    m_border = border;
    m_letter = letter;
    update();
}

QSize OptionBadge::sizeHint() const
{
    // For example, a font 20 px tall gives a 24×24 hint.
    const int side = fontMetrics().height() + 4;
    return {side, side};
}

void OptionBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    // The box is inset by 0.75 px, half the 1.5 px pen, so the border stays inside the widget; a
    // 30×24 widget gives side 24 and a box at (3.75, 0.75) of 22.5×22.5.
    const QRectF box((width() - side) / 2 + 0.75, (height() - side) / 2 + 0.75, side - 1.5, side - 1.5);
    painter.setPen(QPen(m_border, 1.5));
    painter.setBrush(m_fill);
    if (m_shape == Shape::Circle)
        painter.drawEllipse(box);
    else
        painter.drawRoundedRect(box, side * 0.15, side * 0.15);
    // The true/false signs are drawn, not typeset: the fonts draw × and √ at a fraction of a letter's size.
    const bool cross = text() == CrossSign;
    if (cross || text() == TickSign) {
        const qreal mark = side * MarkShare;
        const QPointF c = box.center();
        // The stroke grows with the badge at a twelfth of its side, but never thinner than 1.5 px.
        painter.setPen(QPen(m_letter, std::max<qreal>(1.5, side / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        if (cross) {
            const qreal half = mark / 2 * 0.85; // the diagonals of a square as tall as the tick
            painter.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
            painter.drawLine(c + QPointF(half, -half), c + QPointF(-half, half));
        } else {
            const qreal half = mark / 2;
            painter.drawPolyline(QPolygonF({c + QPointF(-half, half * 0.05), c + QPointF(-half * 0.3, half * 0.7),
                                            c + QPointF(half, -half * 0.75)}));
        }
        // Returning here keeps the sign from also being drawn as text.
        return;
    }
    painter.setPen(m_letter);
    painter.drawText(box, Qt::AlignCenter, text());
}
