/*
 * Self-painted caption button that keeps two picture paths and a hover flag. Enter and leave
 * events flip the flag and schedule a repaint, and paintEvent draws a rounded backdrop while
 * hovered and then the current picture scaled to the button.
 */
#include "WindowButton.h"

#include "widgets/AssetPixmap.h"
#include "widgets/Palette.h"

#include <QEnterEvent>
#include <QPainter>

WindowButton::WindowButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void WindowButton::setPictures(const QString& normalFile, const QString& hoverFile)
{
    // The same pair of files skips the repaint.
    if (normalFile == m_normal && hoverFile == m_hover)
        return;
    m_normal = normalFile;
    m_hover = hoverFile;
    update();
}

QString WindowButton::currentPicture() const
{
    return m_hovered ? m_hover : m_normal;
}

void WindowButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WindowButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void WindowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::Hover);
        painter.drawRoundedRect(QRectF(rect()), HoverRadius, HoverRadius);
    }
    // Scaled to the widget size at the device pixel ratio; a null pixmap is skipped, so only the
    // backdrop, if any, is drawn.
    const QPixmap picture = AssetPixmap::scaled(currentPicture(), size(), devicePixelRatioF());
    if (!picture.isNull())
        painter.drawPixmap(0, 0, picture);
}
