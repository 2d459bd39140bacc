/*
 * Paints a one-pixel rounded border whose top line runs through the middle of the title, with the
 * title drawn on a filled rectangle that breaks that line near its start. The setters store their
 * value and repaint, and titleHeight tells callers how much room to leave.
 */
#include "TitledBox.h"

#include "widgets/Palette.h"

#include <QPainter>

TitledBox::TitledBox(QWidget* parent) : QWidget(parent), m_titleColor(Palette::Brand), m_borderColor(Palette::TextHint)
{
}

void TitledBox::setTitle(const QString& title)
{
    m_title = title;
    update();
}

void TitledBox::setTitleFont(const QFont& font)
{
    m_titleFont = font;
    update();
}

int TitledBox::titleHeight() const
{
    return m_title.isEmpty() ? 0 : QFontMetrics(m_titleFont).height();
}

void TitledBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(m_titleFont);
    // With a title, half the font height puts the top line through the title's middle; without
    // one, 0.5 centres the one-pixel pen on a pixel row.
    const qreal top = m_title.isEmpty() ? 0.5 : metrics.height() / 2.0;
    const QRectF frame = QRectF(rect()).adjusted(0.5, top, -0.5, -0.5);
    painter.setPen(QPen(m_borderColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, m_radius, m_radius);
    if (m_title.isEmpty())
        return;
    // The title interrupts the top line near the start (the right end in right-to-left layouts).
    const int gap = metrics.averageCharWidth();
    const int width = metrics.horizontalAdvance(m_title) + 2 * gap;
    // The title starts two gaps past the corner radius: a radius of 4 and a gap of 7 put it at 18.
    const int start = int(m_radius) + gap * 2;
    QRect titleRect(start, 0, width, metrics.height());
    if (layoutDirection() == Qt::RightToLeft)
        titleRect.moveRight(rect().right() - start);
    painter.fillRect(titleRect, Palette::Surface); // the exam pages are white
    painter.setFont(m_titleFont);
    painter.setPen(m_titleColor);
    painter.drawText(titleRect, Qt::AlignCenter, m_title);
}
