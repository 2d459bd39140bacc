/*
 * Draws one clickable article entry as a QAbstractButton. It has a cover-fitted NetworkImage and a
 * text column with a title and, for Manual rows only, a subtitle. Skill rows also keep a trailing
 * gap where paintEvent draws a chevron, plus a line along the bottom. The list calls setMeasures
 * to size the picture, fonts, margins and corner radius, and the setters to fill in the picture
 * and texts. The enter and leave handlers keep m_hovered, which backgroundColour reads and
 * paintEvent uses, together with focus, to draw the rounded fill and outline.
 */
#include "ArticleRow.h"

#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Labels ignore the mouse so presses reach the button underneath; plain-text format keeps article
// text from being read as rich text.
QLabel* textLabel(QWidget* parent, const QString& name, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, colour);
    label->setPalette(text);
    return label;
}
} // namespace

ArticleRow::ArticleRow(Kind kind, QWidget* parent) : QAbstractButton(parent), m_kind(kind)
{
    if (m_kind == Kind::Skill)
        setCursor(Qt::PointingHandCursor); // the manual's entries keep the arrow
    // Tab focus only, so a mouse click does not leave a focus outline on the row.
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QHBoxLayout(this);
    m_picture = new NetworkImage(this);
    m_picture->setObjectName(QStringLiteral("articlePicture"));
    m_picture->setFit(NetworkImage::Fit::Cover);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_picture);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    m_title = textLabel(this, QStringLiteral("articleTitle"), Palette::Text);
    texts->addWidget(m_title);
    // m_subtitle stays null for Skill rows, which is why setSubtitle and setMeasures check it.
    if (m_kind == Kind::Manual) {
        m_subtitle = textLabel(this, QStringLiteral("articleSubtitle"), Palette::TextSecondary);
        texts->addWidget(m_subtitle);
    }
    layout->addLayout(texts, 1);
    // The gap uses the default m_chevron of 16 until setMeasures resizes this last layout item.
    if (m_kind == Kind::Skill)
        layout->addSpacing(m_chevron); // the chevron is painted there
}

void ArticleRow::setPicture(const QString& url)
{
    m_picture->setUrl(url);
}

void ArticleRow::setTitle(const QString& title)
{
    m_title->setText(title);
}

void ArticleRow::setSubtitle(const QString& subtitle)
{
    if (m_subtitle)
        m_subtitle->setText(subtitle);
}

void ArticleRow::setMeasures(int pictureSide, const QFont& titleFont, const QFont& subtitleFont, int chevronPixels,
                             const QMargins& inner, int radius)
{
    m_picture->setFixedSize(pictureSide, pictureSide);
    m_title->setFont(titleFont);
    if (m_subtitle)
        m_subtitle->setFont(subtitleFont);
    m_chevron = chevronPixels;
    m_radius = radius;
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->setContentsMargins(inner);
    // Spacing reuses the inner left margin, or 10 when that is 0; a manual row with an inner left
    // margin of 5 px is spaced by 5.
    row->setSpacing(inner.left() > 0 ? inner.left() : 10);
    if (m_kind == Kind::Skill) {
        // The spacer added last in the constructor is the final layout item; it is widened to the
        // chevron plus the right margin, e.g. 16 + 10 = 26 px, and invalidate makes the layout
        // take the new size.
        if (QLayoutItem* item = row->itemAt(row->count() - 1); item && item->spacerItem())
            item->spacerItem()->changeSize(chevronPixels + inner.right(), 1, QSizePolicy::Fixed, QSizePolicy::Minimum);
        row->invalidate();
    }
    update();
}

QColor ArticleRow::backgroundColour() const
{
    if (m_kind == Kind::Manual)
        return m_hovered ? Palette::ManualItemHover : Palette::ManualItem;
    // Skill rows are transparent until hovered, so whatever lies behind the list shows through.
    return m_hovered ? Palette::ArticleHover : QColor(Qt::transparent);
}

void ArticleRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor background = backgroundColour();
    // A fully transparent colour skips the fill entirely.
    if (background.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }
    if (hasFocus()) {
        painter.setPen(QPen(Palette::Brand, 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1 px outline on whole pixels inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }
    if (m_kind != Kind::Skill)
        return;
    // The line under the row and the chevron at its trailing end.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Antialiasing is off for the 1 px bottom line so it stays crisp, then back on for the
    // chevron.
    painter.fillRect(QRect(0, height() - 1, width(), 1), Palette::ArticleLine);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is an eighth of the chevron size, at least 1.5: a 16 px chevron gives 2.
    QPen pen(Palette::ArticleLine, std::max(1.5, m_chevron / 8.0));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // With m_chevron 16, half is 4: the centre sits 16 px from the trailing edge, the tip 4 px
    // beyond it, and the arms end 8 px above and below the vertical middle.
    const qreal half = m_chevron / 4.0;
    const bool left = chevronPointsLeft();
    // In right-to-left the chevron moves to the left edge and points left.
    const qreal centreX = left ? m_chevron : width() - m_chevron;
    const qreal centreY = height() / 2.0;
    const qreal tip = left ? centreX - half : centreX + half;
    const qreal back = left ? centreX + half : centreX - half;
    painter.drawPolyline(QPolygonF({{back, centreY - 2 * half}, {tip, centreY}, {back, centreY + 2 * half}}));
}

void ArticleRow::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // Each change repaints so the hover colour follows the pointer.
    m_hovered = true;
    update();
}

void ArticleRow::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}
