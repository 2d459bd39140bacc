/*
 * Builds a button that puts a LineGlyph and a QLabel in one box layout, glyph above text when
 * vertical or text before glyph when horizontal. It paints nothing of its own except a rounded
 * highlight while it is hovered, pressed or focused. setLabel keeps the label and the button's own
 * text equal, setMetrics sizes the glyph, the gap and the font, and setPassive turns the button
 * into a display that takes no mouse, focus or highlight.
 */
#include "GlyphButton.h"

#include "widgets/Palette.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

GlyphButton::GlyphButton(LineGlyph::Kind kind, const QColor& color, Qt::Orientation orientation, QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Hover events make the widget repaint on entering and leaving, so the underMouse test in
    // paintEvent can show and clear the highlight.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    m_layout = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(4, 2, 4, 2);
    m_glyph = new LineGlyph(kind, color, this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("glyphText"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    // The label lets mouse events through, so a click on the text reaches the button.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setForegroundRole(QPalette::WindowText); // not the button's ButtonText
    QPalette colours = m_label->palette();
    colours.setColor(QPalette::WindowText, Palette::Text);
    m_label->setPalette(colours);
    if (orientation == Qt::Vertical) {
        m_layout->addWidget(m_glyph, 0, Qt::AlignHCenter);
        m_layout->addWidget(m_label);
    } else {
        m_layout->addWidget(m_label);
        m_layout->addWidget(m_glyph, 0, Qt::AlignVCenter);
    }
}

void GlyphButton::setLabel(const QString& text)
{
    if (m_label->text() != text)
        m_label->setText(text);
    // The button's own text is set as well, so text() always reports what the label shows.
    setText(text);
}

void GlyphButton::setMetrics(int glyphSide, int gap, const QFont& font)
{
    m_glyph->setFixedSize(glyphSide, glyphSide);
    m_label->setFont(font);
    m_layout->setSpacing(gap);
    updateGeometry();
}

void GlyphButton::setPassive(bool passive)
{
    m_passive = passive;
    setAttribute(Qt::WA_TransparentForMouseEvents, passive);
    setFocusPolicy(passive ? Qt::NoFocus : Qt::TabFocus);
    setCursor(passive ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

QSize GlyphButton::sizeHint() const
{
    // The hint is the layout's, so it follows the glyph side, gap and font given to setMetrics.
    return m_layout->sizeHint();
}

void GlyphButton::paintEvent(QPaintEvent*)
{
    // Passive or idle buttons draw nothing, leaving only the glyph and label over the parent's
    // background.
    if (m_passive || (!underMouse() && !isDown() && !hasFocus()))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(hasFocus() ? QPen(Palette::Brand, 1) : Qt::NoPen);
    painter.setBrush(isDown() ? Palette::BrandLight.darker(105) : Palette::BrandLight);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}
