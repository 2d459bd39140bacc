/*
 * Draws a ring that either fills an arc in proportion to value over maximum or, when
 * indeterminate, spins a fixed 100-degree arc. A looping QVariantAnimation moves m_turn from 0 to
 * 1 every TurnMs milliseconds and repaints on each step. It runs only while the widget is both
 * indeterminate and visible: showEvent or setIndeterminate starts it, and hideEvent stops it. Each
 * setter stores its value and schedules a repaint.
 */
#include "ProgressRing.h"

#include "widgets/Palette.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

ProgressRing::ProgressRing(QWidget* parent) : QWidget(parent), m_color(Palette::Brand), m_trackColor(Palette::Divider)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_spin = new QVariantAnimation(this);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(1.0);
    m_spin->setDuration(TurnMs);
    // A loop count of -1 repeats until stop() is called.
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& turn) {
        m_turn = turn.toReal();
        update();
    });
}

void ProgressRing::setValue(double value)
{
    m_value = value;
    update();
}

void ProgressRing::setMaximum(double maximum)
{
    m_maximum = maximum;
    update();
}

void ProgressRing::setLineWidth(qreal width)
{
    m_lineWidth = width;
    update();
}

void ProgressRing::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ProgressRing::setTrackColor(const QColor& color)
{
    m_trackColor = color;
    update();
}

void ProgressRing::setIndeterminate(bool indeterminate)
{
    m_indeterminate = indeterminate;
    // A hidden ring is not started here; showEvent starts it later, so a ring off screen causes no
    // repaints.
    if (indeterminate && isVisible())
        m_spin->start();
    else
        m_spin->stop();
    update();
}

QSize ProgressRing::sizeHint() const
{
    // Twice the font's line height; a 16 px line gives a 32 x 32 hint.
    const int side = fontMetrics().height() * 2;
    return {side, side};
}

void ProgressRing::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_indeterminate)
        m_spin->start();
}

void ProgressRing::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_spin->stop();
}

void ProgressRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    const qreal inset = m_lineWidth / 2;
    // The square is inset by half the pen width, so the stroke, which is centred on the path,
    // stays inside the widget. A 40 x 40 widget with a 4 px line gets a 36 px circle starting at
    // (2, 2).
    const QRectF ring((width() - side) / 2 + inset, (height() - side) / 2 + inset, side - m_lineWidth,
                      side - m_lineWidth);
    // When the widget is no wider than the line, there is nothing to draw.
    if (ring.width() <= 0)
        return;

    QPen pen(m_trackColor, m_lineWidth, Qt::SolidLine, Qt::FlatCap);
    // Angles in 1/16 degree; Qt counts counter-clockwise from three o'clock.
    const int top = 90 * 16;
    const int direction = layoutDirection() == Qt::RightToLeft ? 1 : -1; // clockwise in left to right
    if (m_indeterminate) {
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawEllipse(ring);
        pen.setColor(m_color);
        painter.setPen(pen);
        // An m_turn of 0.25 moves the arc's start a quarter turn from the top, clockwise in
        // left-to-right layouts.
        const int start = top + direction * int(m_turn * 360 * 16);
        painter.drawArc(ring, start, direction * 100 * 16);
        return;
    }
    // A fully transparent track is not drawn.
    if (m_trackColor.alpha() > 0) {
        painter.setPen(pen);
        painter.drawEllipse(ring);
    }
    // A zero or negative maximum draws no arc. The fraction is clamped, so 150 of 100 draws a full
    // circle.
    const double fraction = m_maximum > 0 ? std::clamp(m_value / m_maximum, 0.0, 1.0) : 0.0;
    if (fraction <= 0)
        return;
    pen.setColor(m_color);
    // Round ends apply only to a partial arc; a full circle closes on itself and gets flat ends so
    // they do not overlap.
    pen.setCapStyle(fraction < 1.0 ? Qt::RoundCap : Qt::FlatCap);
    painter.setPen(pen);
    // For example, 25 of 100 in a left-to-right layout gives a span of -1440, a quarter turn
    // clockwise from the top.
    painter.drawArc(ring, top, direction * int(fraction * 360 * 16));
}
