/*
 * Draws a clickable row for one sign group: a title that is cut with an ellipsis to fit, the sign
 * count, and a chevron. setGroup keeps the full title, and elide reapplies it whenever the fonts
 * or the row width change. setSelected recolours the labels and the chevron. paintEvent draws the
 * selection fill, a bar on the start edge, the hover fill, the focus frame and a divider line at
 * the bottom.
 */
#include "SignTypeRow.h"

#include "widgets/LineGlyph.h"
#include "widgets/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

SignTypeRow::SignTypeRow(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Without this, moving into or out of the row would not repaint it, and the underMouse fill in
    // paintEvent would go stale.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    auto* row = new QHBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("signTypeTitle"));
    // An Ignored width keeps a long title from widening the row. The title takes whatever space is
    // left, and elide shortens the text to that width.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("signTypeCount"));
    for (QLabel* label : {m_title, m_count}) {
        label->setTextFormat(Qt::PlainText);
        // Labels pass mouse events through, so clicks and hover reach the button itself.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setForegroundRole(QPalette::WindowText); // not the button's ButtonText
    }
    m_chevron = new LineGlyph(LineGlyph::Kind::Chevron, Palette::TextHint, this);
    row->addWidget(m_title, 1);
    row->addWidget(m_count);
    row->addWidget(m_chevron);
    setSelected(false);
}

void SignTypeRow::setGroup(const QString& title, qint64 count)
{
    m_fullTitle = title;
    // The button's own text is never painted, since paintEvent draws only backgrounds. The label
    // shows the elided copy.
    setText(title);
    setToolTip(title);
    m_count->setText(QString::number(count));
    elide();
}

void SignTypeRow::setMetrics(int height, const QFont& titleFont, const QFont& countFont, int padding)
{
    m_title->setFont(titleFont);
    m_count->setFont(countFont);
    // The chevron is a square as tall as one line of the count font.
    const int chevron = QFontMetrics(countFont).height();
    m_chevron->setFixedSize(chevron, chevron);
    setFixedHeight(height);
    // Full padding on the left, half on the right, and half between the widgets.
    layout()->setContentsMargins(padding, 0, padding / 2, 0);
    static_cast<QHBoxLayout*>(layout())->setSpacing(padding / 2);
    elide();
}

void SignTypeRow::setSelected(bool selected)
{
    m_selected = selected;
    const QColor text = selected ? Palette::Brand : Palette::Text;
    for (QLabel* label : {m_title, m_count}) {
        QPalette colours = label->palette();
        // When unselected, the count uses the secondary text colour and the title uses the normal
        // one. When selected, both use the brand colour.
        colours.setColor(QPalette::WindowText, label == m_count && !selected ? Palette::TextSecondary : text);
        label->setPalette(colours);
    }
    m_chevron->setColor(selected ? Palette::Brand : Palette::TextHint);
    update();
}

void SignTypeRow::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    elide();
}

void SignTypeRow::elide()
{
    // Before the first layout pass the label may have no width yet, so half the row width is used
    // as an estimate.
    const int width = m_title->width() > 0 ? m_title->width() : this->width() / 2;
    m_title->setText(m_title->fontMetrics().elidedText(m_fullTitle, Qt::ElideRight, width));
}

void SignTypeRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_selected)
        painter.fillRect(rect(), Palette::BrandLight);
    else if (underMouse())
        painter.fillRect(rect(), Palette::Background);
    if (m_selected) {
        // A bar on the start edge marks the selected group.
        const int bar = 3;
        painter.fillRect(layoutDirection() == Qt::RightToLeft ? QRect(width() - bar, 0, bar, height())
                                                              : QRect(0, 0, bar, height()),
                         Palette::Brand);
    }
    if (hasFocus()) {
        painter.setPen(QPen(Palette::Brand, 1));
        // Inset by half a pixel so the 1-pixel line falls on whole pixels. The extra pixel at the
        // bottom keeps the frame above the divider line drawn next.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5));
    }
    painter.fillRect(QRect(0, height() - 1, width(), 1), Palette::Divider);
}
