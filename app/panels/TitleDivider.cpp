/*
 * Draws a section title after a small rounded mark in the brand colour, and derives its size hint
 * from the scaled margins, the mark and the title text. Scale changes, font changes and
 * layout-direction changes all end in applyScale. applyScale only makes the layout re-read
 * sizeHint and schedules a repaint. sizeHint and paintEvent each recompute the geometry from the
 * current scale and titleFont.
 */
#include "TitleDivider.h"

#include "router/AppContext.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

TitleDivider::TitleDivider(AppContext& context, const QString& title, double top, QWidget* parent)
    : QWidget(parent), m_context(context), m_title(title), m_top(top)
{
    setObjectName(QStringLiteral("titleDivider"));
    // The height is fixed to sizeHint's top space plus one text line.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (m_context.scale)
        connect(m_context.scale, &Scale::changed, this, &TitleDivider::applyScale);
    applyScale();
}

void TitleDivider::setTitle(const QString& title)
{
    m_title = title;
    updateGeometry();
    update();
}

QFont TitleDivider::titleFont() const
{
    QFont font = m_context.scale ? Fonts::sized(*m_context.scale, TextPoints, QFont::Bold) : Fonts::fixed(TextPoints);
    // Attributes the scaled font leaves unset are taken from the widget's own font.
    return font.resolve(this->font());
}

void TitleDivider::applyScale()
{
    updateGeometry();
    update();
}

void TitleDivider::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        applyScale();
}

QSize TitleDivider::sizeHint() const
{
    const Scale* scale = m_context.scale;
    const QFontMetrics metrics(titleFont());
    const int top = scale ? scale->h(m_top) : int(m_top);
    const int margin = scale ? scale->w(MarginUnits) : int(MarginUnits);
    const int mark = scale ? scale->w(MarkWidthUnits + MarkGapUnits) : int(MarkWidthUnits + MarkGapUnits);
    // Unscaled, with a 100-pixel title, a top of 20 and a 24-pixel line, the hint is 2*40 + 13 +
    // 100 = 193 wide and 20 + 24 = 44 high.
    return {2 * margin + mark + metrics.horizontalAdvance(m_title), top + metrics.height()};
}

void TitleDivider::paintEvent(QPaintEvent*)
{
    const Scale* scale = m_context.scale;
    const auto w = [scale](double units) { return scale ? scale->wf(units) : units; };
    const QFont font = titleFont();
    const QFontMetrics metrics(font);
    const qreal top = scale ? scale->hf(m_top) : m_top;
    const qreal lineHeight = metrics.height();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Laid out from the leading edge and mirrored when the interface runs right to left.
    const QRectF markRect(w(MarginUnits), top, w(MarkWidthUnits), lineHeight);
    const QRectF textRect(w(MarginUnits) + w(MarkWidthUnits) + w(MarkGapUnits), top,
                          width() - 2 * w(MarginUnits) - w(MarkWidthUnits) - w(MarkGapUnits), lineHeight);
    // In right to left the rectangle is reflected across the widget: on a 300-pixel-wide widget
    // the mark at x 40 to 46 moves to 254 to 260.
    const auto mirrored = [this](const QRectF& r) {
        return layoutDirection() == Qt::RightToLeft ? QRectF(width() - r.right(), r.top(), r.width(), r.height()) : r;
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::Brand);
    painter.drawRoundedRect(mirrored(markRect), MarkRadius, MarkRadius);

    painter.setFont(font);
    painter.setPen(Palette::Text);
    // A title longer than the space between the mark and the far margin ends in an ellipsis.
    const QString text = metrics.elidedText(m_title, Qt::ElideRight, int(textRect.width()));
    painter.drawText(mirrored(textRect), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, text);
}
