/*
 * Paints a side-menu button by hand: a rounded pill behind it while it is highlighted, hovered or
 * focused, a short bar on its leading side while highlighted, then the icon and the elided text.
 * setHighlighted and setMetrics store state and ask for a repaint, enter and leave events track
 * the hover flag, and paintEvent reads all of it on every paint. Every x position is taken from
 * the leading edge and mirrored when the layout runs right to left.
 */
#include "SideMenuEntry.h"

#include "widgets/AssetPixmap.h"
#include "widgets/Palette.h"

#include <QEnterEvent>
#include <QPainter>

SideMenuEntry::SideMenuEntry(const QString& iconFile, QWidget* parent) : QAbstractButton(parent), m_iconFile(iconFile)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void SideMenuEntry::setHighlighted(bool highlighted)
{
    // Returning early on an unchanged value avoids a needless repaint.
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void SideMenuEntry::setMetrics(int iconSide, int horizontalMargin, int gap)
{
    m_iconSide = iconSide;
    m_margin = horizontalMargin;
    m_gap = gap;
    update();
}

void SideMenuEntry::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SideMenuEntry::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SideMenuEntry::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;

    // The pill leaves a margin to the menu's edges; the selected entry also gets a short bar on its leading side.
    const QRectF pill = QRectF(rect()).adjusted(m_margin / 2.0, 2, -m_margin / 2.0, -2);
    // The corner radius is 8 or a quarter of the pill height, whichever is smaller; a pill 28 high
    // gets 7.
    const qreal radius = std::min<qreal>(8, pill.height() / 4);
    // Keyboard focus also paints the pill, so a tabbed-to entry is visible even without hover or
    // selection.
    if (m_highlighted || m_hovered || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_highlighted ? Palette::BrandLight : Palette::Background);
        painter.drawRoundedRect(pill, radius, radius);
    }
    if (m_highlighted) {
        const qreal barHeight = pill.height() * 0.46;
        const qreal barWidth = 3;
        const qreal x = rtl ? pill.right() - barWidth : pill.left();
        painter.setBrush(Palette::Brand);
        painter.drawRoundedRect(QRectF(x, pill.center().y() - barHeight / 2, barWidth, barHeight), 1.5, 1.5);
    }

    // The icon starts past the pill's half-margin inset plus one more full margin: with a margin
    // of 12 that is 6 + 12 = 18 from the leading edge.
    const qreal leading = m_margin / 2.0 + m_margin;
    const QRectF iconRect(rtl ? width() - leading - m_iconSide : leading, (height() - m_iconSide) / 2.0, m_iconSide,
                          m_iconSide);
    const QPixmap icon = AssetPixmap::scaled(m_iconFile, QSize(m_iconSide, m_iconSide), devicePixelRatioF());
    // A missing icon leaves its space empty; the text still starts after the icon area.
    if (!icon.isNull())
        painter.drawPixmap(iconRect.topLeft(), icon);

    const qreal textStart = leading + m_iconSide + m_gap;
    // With width 200, icon 24, gap 12 and margin 12, the text starts at 18 + 24 + 12 = 54 and is
    // 200 - 54 - 12 = 134 wide.
    const qreal textWidth = width() - textStart - m_margin;
    // Right to left, the same text box starts at 200 - 54 - 134 = 12, so it mirrors the
    // left-to-right layout.
    const QRectF textRect(rtl ? width() - textStart - textWidth : textStart, 0, textWidth, height());
    QFont textFont = font();
    if (m_highlighted)
        textFont.setWeight(QFont::DemiBold);
    painter.setFont(textFont);
    painter.setPen(m_highlighted ? Palette::Brand : Palette::Text);
    // Text longer than the box is cut with an ellipsis; DemiBold metrics are used so a highlighted
    // entry is measured in the weight it is drawn in.
    const QString shown = QFontMetrics(textFont).elidedText(text(), Qt::ElideRight, int(textRect.width()));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, shown);
}
