/*
 * Paints a rounded box with elided text and a small V-shaped mark, and turns input into two
 * signals. A left press from a mouse or touchpad sets the pressed flag and emits primaryPressed.
 * The matching release clears the flag and emits clicked only if the pointer is still inside.
 * Space, Return and Enter emit both signals at once. Hover and pressed flags only choose the fill
 * colour in paintEvent.
 */
#include "TitleBarBox.h"

#include "widgets/Palette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointingDevice>

namespace {
// An event with no device is treated as a mouse; a touchpad counts as a mouse too, so only pens
// and touch screens are left out.
bool isMouse(const QMouseEvent* event)
{
    const QInputDevice* device = event->device();
    if (!device)
        return true;
    return device->type() == QInputDevice::DeviceType::Mouse || device->type() == QInputDevice::DeviceType::TouchPad;
}
} // namespace

TitleBarBox::TitleBarBox(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void TitleBarBox::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    update();
}

void TitleBarBox::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void TitleBarBox::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void TitleBarBox::mousePressEvent(QMouseEvent* event)
{
    // Accepting these presses keeps them from reaching the parent.
    if (event->button() != Qt::LeftButton || !isMouse(event)) {
        event->accept(); // other buttons and pointer kinds do nothing, and do not move the window either
        return;
    }
    m_pressed = true;
    update();
    Q_EMIT primaryPressed();
    event->accept();
}

void TitleBarBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The pressed flag is cleared on every release, but clicked needs the press to have been a
    // primary mouse press and the release to land inside the box, so dragging off cancels the
    // click.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void TitleBarBox::keyPressEvent(QKeyEvent* event)
{
    // Keyboard activation emits primaryPressed before clicked, so a listener that acts on the
    // press also reacts to these keys; other keys go to QWidget.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT primaryPressed();
        Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TitleBarBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the antialiased edge inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = std::min<qreal>(6, area.height() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_pressed ? Palette::BrandLight : (m_hovered ? Palette::Background : Palette::Surface));
    painter.drawRoundedRect(area, radius, radius);

    // Text from the leading edge, the mark at the trailing edge; mirrored when the box runs right to left.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Padding is 35% of the height but never below 6; a box 30 high gets 10.5.
    const qreal pad = std::max<qreal>(6, height() * 0.35);
    // For height 30 the mark is 9.6 wide and 9.6 × 0.55 = 5.28 high.
    const qreal markWidth = height() * 0.32;
    const qreal markHeight = markWidth * 0.55;
    const qreal markX = rtl ? pad : width() - pad - markWidth;
    const QPointF markTop(markX, height() / 2.0 - markHeight / 2);
    QPen pen(Palette::TextSecondary, std::max<qreal>(1.4, height() * 0.06));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath mark;
    // The path runs from the top-left of the mark to the bottom middle and up to the top-right,
    // drawing a V.
    mark.moveTo(markTop);
    mark.lineTo(markTop.x() + markWidth / 2, markTop.y() + markHeight);
    mark.lineTo(markTop.x() + markWidth, markTop.y());
    painter.drawPath(mark);

    // Room is left for padding on both sides, the mark and a gap of 0.6 × pad: width 160 and
    // height 30 give 160 - 21 - 9.6 - 6.3 = 123.1.
    const qreal textWidth = width() - 2 * pad - markWidth - pad * 0.6;
    const QRectF textRect(rtl ? width() - pad - textWidth : pad, 0, textWidth, height());
    painter.setPen(Palette::Text);
    painter.setFont(font());
    const QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, int(textRect.width()));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, shown);
}
