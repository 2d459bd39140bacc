/*
 * Shows one QR card: a NetworkImage above a wrapped, centred plain-text title. The owner sets the
 * picture's URL, the title and the measures. setMeasures fixes the picture to a square and the
 * card's width to the same side, so a long title wraps under the picture instead of widening the
 * card.
 */
#include "QrCard.h"

#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QVBoxLayout>

QrCard::QrCard(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_picture = new NetworkImage(this);
    m_picture->setObjectName(QStringLiteral("qrCardPicture"));
    // Cover fills the whole square, so a picture whose shape is not square may be cropped.
    m_picture->setFit(NetworkImage::Fit::Cover);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("qrCardTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->setWordWrap(true);
    QPalette text = m_title->palette();
    text.setColor(QPalette::WindowText, Palette::Text);
    m_title->setPalette(text);
    layout->addWidget(m_title);
}

void QrCard::setPicture(const QString& url)
{
    m_picture->setUrl(url);
}

void QrCard::setTitle(const QString& title)
{
    m_title->setText(title);
}

void QrCard::setMeasures(int pictureSide, const QFont& titleFont)
{
    m_picture->setFixedSize(pictureSide, pictureSide);
    m_title->setFont(titleFont);
    setFixedWidth(pictureSide);
}
