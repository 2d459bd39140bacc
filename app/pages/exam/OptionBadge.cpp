#include "OptionBadge.h"

#include "widgets/Palette.h"

#include <QPainter>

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
    const int side = fontMetrics().height() + 4;
    return {side, side};
}

void OptionBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    const QRectF box((width() - side) / 2 + 0.75, (height() - side) / 2 + 0.75, side - 1.5, side - 1.5);
    painter.setPen(QPen(m_border, 1.5));
    painter.setBrush(m_fill);
    if (m_shape == Shape::Circle)
        painter.drawEllipse(box);
    else
        painter.drawRoundedRect(box, side * 0.15, side * 0.15);
    painter.setPen(m_letter);
    painter.drawText(box, Qt::AlignCenter, text());
}
