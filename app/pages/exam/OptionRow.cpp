/*
 * A clickable row of a round OptionBadge and a word-wrapping QLabel, both transparent to the mouse
 * so the whole row takes the click. setOption puts the key on the badge and keeps it for key(),
 * and puts the name on the label and on the button's text. Its height follows its width through
 * the layout, so a parent that asks heightForWidth leaves room for wrapped text. It paints only a
 * hover fill and a focus outline.
 */
#include "OptionRow.h"

#include "OptionBadge.h"
#include "widgets/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

OptionRow::OptionRow(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    m_badge = new OptionBadge(OptionBadge::Shape::Circle, this);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("optionText"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setForegroundRole(QPalette::WindowText); // not the button's ButtonText
    // An ignored horizontal policy lets the label shrink to the row's width instead of asking for
    // its unwrapped text width; wrapping then decides the height.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Top alignment keeps the badge level with the first line when the text wraps to several.
    row->addWidget(m_badge, 0, Qt::AlignTop);
    row->addWidget(m_label, 1);
}

void OptionRow::setOption(const QString& key, const QString& name)
{
    m_key = key;
    m_badge->setText(key);
    if (m_label->text() != name)
        m_label->setText(name);
    setText(name);
}

QString OptionRow::name() const
{
    return m_label->text();
}

void OptionRow::setColors(const QColor& fill, const QColor& border, const QColor& letter, const QColor& text)
{
    m_badge->setColors(fill, border, letter);
    QPalette colours = m_label->palette();
    // The palette is replaced only when the text colour changes, so an unchanged state causes no
    // repaint.
    if (colours.color(QPalette::WindowText) != text) {
        colours.setColor(QPalette::WindowText, text);
        m_label->setPalette(colours);
    }
}

void OptionRow::setMetrics(int badge, int gap, const QFont& font)
{
    m_badge->setFixedSize(badge, badge);
    m_badge->setFont(font);
    m_label->setFont(font);
    // The text's first line sits level with the badge.
    const int lineHeight = QFontMetrics(font).height();
    // A 30 px badge with a 20 px line gives a 5 px top margin; a line taller than the badge gives
    // 0, not a negative margin.
    m_label->setContentsMargins(0, std::max(0, (badge - lineHeight) / 2), 0, 0);
    // The cast relies on the constructor having installed a QHBoxLayout.
    static_cast<QHBoxLayout*>(layout())->setSpacing(gap);
    updateGeometry();
}

QSize OptionRow::sizeHint() const
{
    return layout()->sizeHint();
}

QSize OptionRow::minimumSizeHint() const
{
    return layout()->minimumSize();
}

bool OptionRow::hasHeightForWidth() const
{
    return true;
}

int OptionRow::heightForWidth(int width) const
{
    // totalHeightForWidth includes the layout's margins, so the wrapped text and badge both fit in
    // the returned height.
    return layout()->totalHeightForWidth(width);
}

void OptionRow::paintEvent(QPaintEvent*)
{
    // Hover fills with Background and focus adds a Brand outline; focus alone draws only the
    // outline over a transparent fill.
    if (!underMouse() && !hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(hasFocus() ? QPen(Palette::Brand, 1) : Qt::NoPen);
    painter.setBrush(underMouse() ? Palette::Background : Qt::transparent);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}
