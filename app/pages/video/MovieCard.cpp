/*
 * Draws one video entry as a button: a thumbnail and a wrapping title side by side. Enter and
 * leave events switch m_hovered through setHovered. That changes the title colour and triggers a
 * repaint, which picks the background. setMeasures sets the picture size, corner radius, font, and
 * one padding value used for the margins and the spacing.
 */
#include "MovieCard.h"

#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

MovieCard::MovieCard(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QHBoxLayout(this);
    m_picture = new NetworkImage(this);
    m_picture->setObjectName(QStringLiteral("movieCardPicture"));
    m_picture->setFit(NetworkImage::Fit::Cover);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_picture);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("movieCardTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The title takes all the width beside the picture.
    layout->addWidget(m_title, 1);
    // Applies the non-hover title colour from the start.
    setHovered(false);
}

void MovieCard::setPicture(const QString& url)
{
    m_picture->setUrl(url);
}

void MovieCard::setTitle(const QString& title)
{
    m_title->setText(title);
}

void MovieCard::setMeasures(const QSize& picture, int radius, const QFont& titleFont, int padding)
{
    m_picture->setFixedSize(picture);
    m_picture->setCornerRadius(radius);
    m_title->setFont(titleFont);
    layout()->setContentsMargins(padding, padding, padding, padding);
    // The gap between picture and title equals the outer padding.
    layout()->setSpacing(padding);
}

QColor MovieCard::backgroundColour() const
{
    // backgroundColour and titleColour both depend only on m_hovered, so paintEvent and the title
    // palette always agree.
    return m_hovered ? Palette::VideoCardHover : Palette::Surface;
}

QColor MovieCard::titleColour() const
{
    return m_hovered ? Palette::Brand : Palette::Text;
}

void MovieCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColour());
    if (hasFocus()) {
        painter.setPen(QPen(Palette::Brand, 1));
        // Shrunk by one pixel so the right and bottom edges of the frame stay inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void MovieCard::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // The base class handles the event first, then the hover state follows the pointer.
    setHovered(true);
}

void MovieCard::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    setHovered(false);
}

void MovieCard::setHovered(bool hovered)
{
    m_hovered = hovered;
    // The title label keeps its own palette, so the colour has to be set on it and not only
    // painted.
    QPalette colours = m_title->palette();
    colours.setColor(QPalette::WindowText, titleColour());
    m_title->setPalette(colours);
    update();
}
