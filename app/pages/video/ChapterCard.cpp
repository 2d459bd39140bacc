/*
 * Draws one chapter entry as a button: a rounded thumbnail centred above a wrapped title, on a
 * plain ContentArea fill. setMeasures sets the picture size, the corner radius, the title font and
 * the vertical spacing.
 */
#include "ChapterCard.h"

#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ChapterCard::ChapterCard(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // The card never takes keyboard focus, so it draws no focus frame.
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    m_picture = new NetworkImage(this);
    m_picture->setObjectName(QStringLiteral("chapterPicture"));
    m_picture->setFit(NetworkImage::Fit::Cover);
    // The thumbnail lets clicks through to the button.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("chapterTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette text = m_title->palette();
    text.setColor(QPalette::WindowText, Palette::Text);
    m_title->setPalette(text);
    layout->addWidget(m_title);
}

void ChapterCard::setPicture(const QString& url)
{
    m_picture->setUrl(url);
}

void ChapterCard::setTitle(const QString& title)
{
    m_title->setText(title);
}

void ChapterCard::setMeasures(const QSize& picture, int radius, int innerSpace, const QFont& titleFont)
{
    m_picture->setFixedSize(picture);
    m_picture->setCornerRadius(radius);
    m_title->setFont(titleFont);
    // Adds innerSpace above and below, with no side margins.
    layout()->setContentsMargins(0, innerSpace, 0, innerSpace);
}

void ChapterCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill covers the whole card, with no separate hover or pressed look.
    painter.fillRect(rect(), Palette::ContentArea);
}
