/*
 * Draws one video-player control as a button: play, pause, full screen, restore, or list shown or
 * hidden. The shape is drawn with a painter in a centred square of m_glyphSize pixels. An optional
 * rounded backdrop is drawn behind it. The glyph is light grey under the mouse and OnBrand
 * otherwise. The setters store their value and repaint. setGlyphSize also triggers a new layout,
 * because sizeHint derives from the glyph size.
 */
#include "PlayerGlyphButton.h"

#include "widgets/Palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

PlayerGlyphButton::PlayerGlyphButton(Glyph glyph, QWidget* parent) : QAbstractButton(parent), m_glyph(glyph)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus); // the page's keys work wherever the focus is
}

void PlayerGlyphButton::setGlyph(Glyph glyph)
{
    // Setting the glyph it already shows does not repaint.
    if (m_glyph == glyph)
        return;
    m_glyph = glyph;
    update();
}

void PlayerGlyphButton::setBackdrop(const QColor& colour, qreal radius)
{
    m_backdrop = colour;
    m_radius = radius;
    update();
}

void PlayerGlyphButton::setGlyphSize(int pixels)
{
    // Sizes below 8 pixels are raised to 8.
    m_glyphSize = std::max(8, pixels);
    // sizeHint depends on the glyph size, so the layout must query it again.
    updateGeometry();
    update();
}

QSize PlayerGlyphButton::sizeHint() const
{
    // The button is 1.5 times the glyph size on each side. A 20-pixel glyph gives 30 × 30.
    const int side = m_glyphSize + m_glyphSize / 2;
    return {side, side};
}

void PlayerGlyphButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A fully transparent backdrop is skipped, so the button then shows only the glyph.
    if (m_backdrop.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_backdrop);
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }
    const qreal side = m_glyphSize;
    const QRectF box(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
    const QColor white = underMouse() ? QColor(0xDD, 0xDD, 0xDD) : Palette::OnBrand;
    // The stroke is one tenth of the glyph size, and at least 1.5. A 20-pixel glyph gets 2-pixel
    // lines.
    QPen pen(white, std::max(1.5, side / 10));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const qreal l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    // q is the length of each corner arm in the full-screen and restore shapes. It is 5 for a
    // 20-pixel glyph.
    const qreal q = side / 4;
    switch (m_glyph) {
    case Glyph::Play: {
        QPainterPath path;
        // A filled triangle set slightly right of the box, with its point at the middle of the
        // right side.
        path.moveTo(l + side * 0.2, t + side * 0.1);
        path.lineTo(r - side * 0.1, t + side / 2);
        path.lineTo(l + side * 0.2, b - side * 0.1);
        path.closeSubpath();
        painter.fillPath(path, white);
        break;
    }
    case Glyph::Pause:
        // Two bars, each a fifth of the box wide, at equal distances from either edge.
        painter.fillRect(QRectF(l + side * 0.2, t + side * 0.1, side * 0.2, side * 0.8), white);
        painter.fillRect(QRectF(r - side * 0.4, t + side * 0.1, side * 0.2, side * 0.8), white);
        break;
    case Glyph::FullScreen: // corners pointing out
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF({{l, t + q}, {l, t}, {l + q, t}}));
        painter.drawPolyline(QPolygonF({{r - q, t}, {r, t}, {r, t + q}}));
        painter.drawPolyline(QPolygonF({{r, b - q}, {r, b}, {r - q, b}}));
        painter.drawPolyline(QPolygonF({{l + q, b}, {l, b}, {l, b - q}}));
        break;
    case Glyph::Restore: // corners pointing in
        painter.setPen(pen);
        // Each corner is drawn one quarter inward from the box corner, so the arms point toward
        // the centre.
        painter.drawPolyline(QPolygonF({{l, t + q}, {l + q, t + q}, {l + q, t}}));
        painter.drawPolyline(QPolygonF({{r - q, t}, {r - q, t + q}, {r, t + q}}));
        painter.drawPolyline(QPolygonF({{r, b - q}, {r - q, b - q}, {r - q, b}}));
        painter.drawPolyline(QPolygonF({{l + q, b}, {l + q, b - q}, {l, b - q}}));
        break;
    case Glyph::ListShown: // a chevron: push the list away
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF(
            {{l + side * 0.35, t + side * 0.15}, {l + side * 0.7, t + side / 2}, {l + side * 0.35, b - side * 0.15}}));
        break;
    case Glyph::ListHidden: // three lines: bring the list back
        painter.setPen(pen);
        // Three lines at 20%, 50% and 80% of the height, each leaving 10% free at either end.
        for (qreal y : {t + side * 0.2, t + side / 2, b - side * 0.2})
            painter.drawLine(QPointF(l + side * 0.1, y), QPointF(r - side * 0.1, y));
        break;
    }
}
