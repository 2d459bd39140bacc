/*
 * Paints one of a fixed set of glyph kinds in a single colour, on a 24-unit square grid that is
 * scaled to the widget's smaller side and centred. The widget lets mouse events pass through, and
 * its size hint follows the font's line height. setColor repaints only when the colour really
 * changes. Chevron and Speaker read the layout direction so that they point toward the end of the
 * line.
 */
#include "LineGlyph.h"

#include "widgets/Palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

LineGlyph::LineGlyph(Kind kind, const QColor& color, QWidget* parent) : QWidget(parent), m_kind(kind), m_color(color)
{
    // Presses pass to whatever lies beneath, such as the row that holds the glyph.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineGlyph::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

QSize LineGlyph::sizeHint() const
{
    // A square as tall as one line of text, so the glyph sits beside labels in the same font.
    const int side = fontMetrics().height();
    return {side, side};
}

void LineGlyph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The smaller side keeps the glyph square. A 40 x 24 widget gives a side of 24, and the
    // drawing is shifted 8 to the right.
    const qreal side = qMin(width(), height());
    // Drawn on a 24-unit grid, centred.
    painter.translate((width() - side) / 2, (height() - side) / 2);
    painter.scale(side / 24.0, side / 24.0);
    // The pen width is given in grid units, so strokes grow with the glyph.
    QPen pen(m_color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    switch (m_kind) {
    case Kind::AnswerSheet:
        painter.drawRoundedRect(QRectF(3, 3, 7, 7), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(14, 3, 7, 7), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(3, 14, 7, 7), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(14, 14, 7, 7), 1.5, 1.5);
        break;
    case Kind::TickCircle:
    case Kind::CrossCircle: {
        // The circle is filled with the glyph colour, and the tick or cross is then stroked in
        // Palette::OnBrand on top of it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(1, 1, 22, 22));
        QPen white(Palette::OnBrand, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(white);
        painter.setBrush(Qt::NoBrush);
        if (m_kind == Kind::TickCircle) {
            painter.drawPolyline(QPolygonF({QPointF(7, 12.5), QPointF(10.5, 16), QPointF(17, 8.5)}));
        } else {
            painter.drawLine(QPointF(8, 8), QPointF(16, 16));
            painter.drawLine(QPointF(16, 8), QPointF(8, 16));
        }
        break;
    }
    case Kind::Gear: {
        QPainterPath teeth;
        const QPointF c(12, 12);
        const int count = 8;
        // Draws 16 arcs, each spanning pi/8 around the centre, alternating between radius 10 (a
        // tooth) and 7.6 (a gap). The lines joining neighbouring arcs form the tooth flanks. For i
        // = 0 the arc runs from -pi/16 to pi/16 at radius 10.
        for (int i = 0; i < count * 2; ++i) {
            const qreal a0 = (i - 0.5) * M_PI / count;
            const qreal a1 = (i + 0.5) * M_PI / count;
            const qreal r = (i % 2 == 0) ? 10 : 7.6;
            const QPointF p0(c.x() + r * qCos(a0), c.y() + r * qSin(a0));
            const QPointF p1(c.x() + r * qCos(a1), c.y() + r * qSin(a1));
            if (i == 0)
                teeth.moveTo(p0);
            else
                teeth.lineTo(p0);
            teeth.lineTo(p1);
        }
        teeth.closeSubpath();
        painter.drawPath(teeth);
        painter.drawEllipse(c, 3, 3);
        break;
    }
    case Kind::Star: {
        QPolygonF star;
        // Ten points every 36 degrees, starting straight up at -pi/2 and alternating between outer
        // radius 10.5 and inner radius 4.6. The centre sits at y 12.6, slightly below the grid's
        // middle.
        for (int i = 0; i < 10; ++i) {
            const qreal r = (i % 2 == 0) ? 10.5 : 4.6;
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(12 + r * qCos(a), 12.6 + r * qSin(a));
        }
        painter.setBrush(m_color);
        painter.drawPolygon(star);
        break;
    }
    case Kind::Refresh: {
        const QRectF circle(4, 4, 16, 16);
        // Two arcs, each ending in an arrow head, turning clockwise.
        painter.drawArc(circle, 100 * 16, 150 * 16);
        painter.drawArc(circle, 280 * 16, 150 * 16);
        painter.setBrush(m_color);
        painter.setPen(Qt::NoPen);
        auto head = [&](qreal angleDeg) {
            const qreal a = qDegreesToRadians(angleDeg);
            // Screen y grows downward, so the sine is subtracted to keep angles counter-clockwise.
            const QPointF tip(12 + 8 * qCos(a), 12 - 8 * qSin(a));
            // Tangent pointing along the clockwise direction.
            const QPointF t(qSin(a), qCos(a));
            const QPointF n(qCos(a), -qSin(a));
            painter.drawPolygon(QPolygonF({tip + t * 3.2, tip - n * 3.2, tip + n * 3.2}));
        };
        head(100);
        head(280);
        break;
    }
    case Kind::Chevron:
        // The right-to-left points are the left-to-right ones mirrored as 24 - x (9.5 becomes
        // 14.5, 15.5 becomes 8.5).
        if (layoutDirection() == Qt::RightToLeft)
            painter.drawPolyline(QPolygonF({QPointF(14.5, 6), QPointF(8.5, 12), QPointF(14.5, 18)}));
        else
            painter.drawPolyline(QPolygonF({QPointF(9.5, 6), QPointF(15.5, 12), QPointF(9.5, 18)}));
        break;
    case Kind::Speaker: {
        if (layoutDirection() == Qt::RightToLeft) {
            // Translating by 24 and then scaling x by -1 mirrors the whole grid about its centre
            // line, so the waves face the other side.
            painter.translate(24, 0);
            painter.scale(-1, 1);
        }
        painter.setBrush(m_color);
        painter.drawPolygon(QPolygonF(
            {QPointF(3, 9), QPointF(7, 9), QPointF(12, 4.5), QPointF(12, 19.5), QPointF(7, 15), QPointF(3, 15)}));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(10, 8, 8, 8), -50 * 16, 100 * 16);
        painter.drawArc(QRectF(9, 4, 14, 16), -50 * 16, 100 * 16);
        break;
    }
    }
}
