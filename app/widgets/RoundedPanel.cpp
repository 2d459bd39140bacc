/*
 * Paints a borderless rounded rectangle over the whole widget. It uses a solid brush when both
 * colours match and a top-to-bottom gradient otherwise; setColor is setGradient with the same
 * colour twice.
 */
#include "RoundedPanel.h"

#include <QLinearGradient>
#include <QPainter>

RoundedPanel::RoundedPanel(const QColor& color, QWidget* parent) : QWidget(parent), m_top(color), m_bottom(color) {}

void RoundedPanel::setColor(const QColor& color)
{
    setGradient(color, color);
}

void RoundedPanel::setGradient(const QColor& top, const QColor& bottom)
{
    m_top = top;
    m_bottom = bottom;
    update();
}

void RoundedPanel::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (m_top == m_bottom) {
        painter.setBrush(m_top);
    } else {
        // The gradient spans the current height and is rebuilt on every paint, so it follows
        // resizes.
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, m_top);
        gradient.setColorAt(1, m_bottom);
        painter.setBrush(gradient);
    }
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}
