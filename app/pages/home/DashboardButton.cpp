/*
 * Builds a dashboard tile: a square picture above a wrapping label in a vertical layout. Both
 * children let mouse events through, so the button itself takes hover and clicks. setMetrics sizes
 * the picture, its corner radius and the gap. paintEvent draws a background only on hover, press
 * or focus.
 */
#include "DashboardButton.h"

#include "widgets/AssetPicture.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// A 60 px picture gets a 16 px radius; a 90 px picture gets 24.
constexpr qreal PictureRadiusShare = 16.0 / 60.0; // the tiles' own corner radius, 16 of 60 units
}

DashboardButton::DashboardButton(const QString& pictureFile, QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 4, 2, 4);
    m_picture = new AssetPicture(pictureFile, this);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setForegroundRole(QPalette::WindowText); // not the button's ButtonText
    QPalette colours = m_label->palette();
    colours.setColor(QPalette::WindowText, Palette::Text);
    m_label->setPalette(colours);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addWidget(m_label, 1);
}

void DashboardButton::setLabel(const QString& text)
{
    m_label->setText(text);
    // The button's own text is set as well as the shown label, so both carry the same words.
    setText(text);
}

void DashboardButton::setMetrics(int pictureSide, int gap, const QFont& labelFont)
{
    m_picture->setFixedSize(pictureSide, pictureSide);
    m_picture->setCornerRadius(pictureSide * PictureRadiusShare);
    // This cast relies on the layout made in the constructor being a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->setSpacing(gap);
    m_label->setFont(labelFont);
}

QSize DashboardButton::sizeHint() const
{
    return layout()->sizeHint();
}

void DashboardButton::paintEvent(QPaintEvent*)
{
    // An idle button paints nothing, so the page behind it shows through.
    if (!underMouse() && !isDown() && !hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(hasFocus() ? QPen(Palette::Brand, 1.5) : Qt::NoPen);
    // A pressed button is filled slightly darker, and only focus adds the brand outline.
    painter.setBrush(isDown() ? Palette::BrandLight.darker(104) : Palette::BrandLight);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
}
