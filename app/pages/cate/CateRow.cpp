/*
 * A clickable category row made of a picture, a title, a question count and a chevron in one
 * horizontal layout. The child widgets ignore the mouse, so every hover and click reaches the
 * button itself. setCategory fills in the content and setMetrics sizes it. paintEvent draws only
 * what lies behind the children: the hover or pressed tint, the focus frame and the bottom
 * divider.
 */
#include "CateRow.h"

#include "widgets/LineGlyph.h"
#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

CateRow::CateRow(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    auto* row = new QHBoxLayout(this);
    m_picture = new NetworkImage(this);
    m_picture->setObjectName(QStringLiteral("catePicture"));
    m_picture->setFit(NetworkImage::Fit::Contain); // scaled to the box's width
    m_picture->setCornerRadius(4);
    // Without this the picture would take presses over it, and the row would not react to clicks
    // there.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("cateTitle"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("cateCount"));
    for (QLabel* label : {m_title, m_count}) {
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setForegroundRole(QPalette::WindowText); // not the button's ButtonText
    }
    QPalette titleColours = m_title->palette();
    titleColours.setColor(QPalette::WindowText, Palette::Text);
    m_title->setPalette(titleColours);
    QPalette countColours = m_count->palette();
    countColours.setColor(QPalette::WindowText, Palette::TextSecondary);
    m_count->setPalette(countColours);
    m_chevron = new LineGlyph(LineGlyph::Kind::Chevron, Palette::TextHint, this);
    m_chevron->setObjectName(QStringLiteral("cateChevron"));
    row->addWidget(m_picture);
    // Stretch 1 gives all the spare width to the title, which pushes the count and chevron to the
    // far end of the row.
    row->addWidget(m_title, 1);
    row->addWidget(m_count);
    row->addWidget(m_chevron);
}

void CateRow::setCategory(const QString& image, const QString& title, int questionCount)
{
    m_picture->setUrl(image);
    m_title->setText(title);
    m_count->setText(QString::number(questionCount));
    // The button's own text is kept equal to the title; paintEvent draws no text, so it is never
    // shown twice.
    setText(title);
}

void CateRow::setMetrics(int pictureSide, int height, const QFont& titleFont, const QFont& countFont, int padding)
{
    m_picture->setFixedSize(pictureSide, pictureSide);
    m_title->setFont(titleFont);
    m_count->setFont(countFont);
    // The chevron is a square as tall as one line of the count font, so it scales along with that
    // font.
    const int chevron = QFontMetrics(countFont).height();
    m_chevron->setFixedSize(chevron, chevron);
    setFixedHeight(height);
    layout()->setContentsMargins(padding, 0, padding, 0);
    // layout() is the QHBoxLayout created in the constructor, which is what makes this cast valid.
    static_cast<QHBoxLayout*>(layout())->setSpacing(padding);
}

void CateRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (underMouse() || isDown())
        painter.fillRect(rect(), Palette::BrandLight);
    if (hasFocus()) {
        painter.setPen(QPen(Palette::Brand, 1));
        // The half-pixel inset puts the 1-pixel pen on whole pixels inside the widget; the extra
        // pixel at the bottom keeps the frame off the divider line drawn next.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5));
    }
    painter.fillRect(QRect(0, height() - 1, width(), 1), Palette::Divider);
}
