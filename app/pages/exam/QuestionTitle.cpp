/*
 * Lays a type tag over the start of a word-wrapped question label. The text label fills the whole
 * widget and its first line begins with IndentSpaces spaces, while placeTag sizes the tag from its
 * own font and sets it at the start edge, level with the text's first line. setQuestion and
 * setFonts change what placeTag measures, so each calls it and then updateGeometry; a resize or a
 * change of layout direction places the tag again.
 */
#include "QuestionTitle.h"

#include "widgets/Palette.h"

#include <QEvent>
#include <QLabel>

QuestionTitle::QuestionTitle(QWidget* parent) : QWidget(parent)
{
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("questionText"));
    m_text->setTextFormat(Qt::PlainText); // keeps the indent's spaces
    m_text->setWordWrap(true);
    QPalette textColours = m_text->palette();
    textColours.setColor(QPalette::WindowText, Palette::Text);
    m_text->setPalette(textColours);

    m_tag = new QLabel(this);
    m_tag->setObjectName(QStringLiteral("questionTypeTag"));
    m_tag->setAlignment(Qt::AlignCenter);
    m_tag->setTextFormat(Qt::PlainText);
    m_tag->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The tag is kept above the text label it overlaps, and clicks on it pass through to what lies
    // below.
    m_tag->raise();
}

void QuestionTitle::setQuestion(const QString& tag, const QString& title)
{
    m_tag->setText(tag);
    m_tag->setVisible(!tag.isEmpty());
    // The indent is a count of spaces in the text font, not the tag's measured width.
    m_text->setText(QString(IndentSpaces, u' ') + title);
    placeTag();
    updateGeometry();
}

void QuestionTitle::setFonts(const QFont& tagFont, const QFont& textFont)
{
    m_tag->setFont(tagFont);
    m_text->setFont(textFont);
    placeTag();
    updateGeometry();
}

QSize QuestionTitle::sizeHint() const
{
    return m_text->sizeHint();
}

QSize QuestionTitle::minimumSizeHint() const
{
    return {0, m_text->fontMetrics().height()};
}

bool QuestionTitle::hasHeightForWidth() const
{
    return true;
}

int QuestionTitle::heightForWidth(int width) const
{
    // A one-line title under a taller tag still gets the tag's height.
    return std::max(m_text->heightForWidth(width), m_tag->sizeHint().height());
}

void QuestionTitle::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_text->setGeometry(rect());
    placeTag();
}

void QuestionTitle::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeTag();
}

void QuestionTitle::placeTag()
{
    const QFontMetrics metrics = m_tag->fontMetrics();
    // With a tag font 18 px high, padX is 6, and a tag text 40 px wide gives a tag 52 wide and 22
    // high.
    const int padX = metrics.height() / 3;
    const int tagWidth = metrics.horizontalAdvance(m_tag->text()) + 2 * padX;
    // Level with the first line of the text.
    const int lineHeight = m_text->fontMetrics().height();
    const int tagHeight = metrics.height() + 4;
    // Against a 24 px text line, top is (24 - 22) / 2 + 1 = 2; the clamp at 0 keeps a tag taller
    // than the line from rising above the widget.
    const int top = std::max(0, (lineHeight - tagHeight) / 2 + 1);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_tag->setGeometry(rtl ? width() - tagWidth : 0, top, tagWidth, tagHeight);

    // Top-end and bottom-start corners rounded (mirrored with the text).
    const qreal r = tagHeight / 2.5;
    const QString radii = rtl ? QStringLiteral("border-top-left-radius:%1px;border-bottom-right-radius:%1px;")
                              : QStringLiteral("border-top-right-radius:%1px;border-bottom-left-radius:%1px;");
    const QString style = QStringLiteral("QLabel{background:%1;color:%2;%3}")
                              .arg(Palette::Brand.name(), Palette::OnBrand.name(), radii.arg(r));
    // placeTag runs on every resize, and setting a stylesheet restyles the label, so an unchanged
    // style is not applied again.
    if (m_tag->styleSheet() != style)
        m_tag->setStyleSheet(style);
}
