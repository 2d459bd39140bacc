#include "SignCell.h"

#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"

#include <QMouseEvent>
#include <QPainter>

SignCell::SignCell(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    m_picture = new NetworkImage(this);
    m_picture->setObjectName(QStringLiteral("signPicture"));
    m_picture->setFit(NetworkImage::Fit::Contain); // scaled to the box's height, the sign's proportions kept
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SignCell::setImage(const QString& url)
{
    m_picture->setUrl(url);
}

void SignCell::setBoxSide(int side)
{
    m_boxSide = side;
    resizeEvent(nullptr);
}

void SignCell::resizeEvent(QResizeEvent*)
{
    // The box fits the cell, leaving a margin, and never grows past its own side.
    const int margin = std::max(4, std::min(width(), height()) / 12);
    const int side = std::max(0, std::min({m_boxSide, width() - 2 * margin, height() - 2 * margin}));
    m_picture->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
}

void SignCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (underMouse())
        painter.fillRect(rect(), Palette::BrandLight);
    painter.fillRect(QRect(0, 0, 1, height()), Palette::Divider);
    painter.fillRect(QRect(0, height() - 1, width(), 1), Palette::Divider);
}

void SignCell::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void SignCell::mouseReleaseEvent(QMouseEvent* event)
{
    // A click: pressed and released on the cell, as buttons behave.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
}
