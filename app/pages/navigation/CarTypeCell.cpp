/*
 * Draws a clickable licence-type card by hand: a rounded rectangle coloured by its look, a
 * NetworkImage child, and up to two title lines painted below it. placePicture and titleRect
 * centre the same block of picture, gap and two line heights, so the picture and the text stay
 * aligned. The tooltip is recomputed whenever the title, size, metrics, font or layout direction
 * changes, and it holds the full title only while the title is shortened. A left press followed by
 * a left release inside the card, or Space or Enter, emits clicked with the record.
 */
#include "CarTypeCell.h"

#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

CarTypeCell::CarTypeCell(const LicenceTypeRecord& record, QWidget* parent) : QWidget(parent), m_record(record)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    m_picture = new NetworkImage(this);
    m_picture->setFit(NetworkImage::Fit::Contain);
    m_picture->setCornerRadius(4);
    // The picture passes mouse events through, so a press on it reaches the cell and counts toward
    // a click.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setUrl(record.image.value_or(QString()));
}

void CarTypeCell::setTitle(const QString& title)
{
    m_title = title;
    setAccessibleName(title);
    updateToolTip();
    update();
}

void CarTypeCell::setPending(bool pending)
{
    // Nothing is repainted when the state does not change.
    if (pending == m_pending)
        return;
    m_pending = pending;
    update();
}

CarTypeCell::Look CarTypeCell::look() const
{
    // Pending takes precedence over hover, so a pending card under the pointer keeps the pending
    // colour.
    if (m_pending)
        return Look::Pending;
    return m_hovered ? Look::Hovered : Look::Idle;
}

QColor CarTypeCell::cardColor() const
{
    switch (look()) {
    case Look::Pending:
        return Palette::Pending;
    case Look::Hovered:
        return Palette::Hover;
    case Look::Idle:
        break;
    }
    return Palette::Idle;
}

void CarTypeCell::setMetrics(const QSize& picture, int gap)
{
    m_pictureSize = picture;
    m_gap = gap;
    placePicture();
    updateToolTip();
    update();
}

QRectF CarTypeCell::titleRect() const
{
    // Example: with height 160, picture height 70, gap 3 and line height 20, the block is 133 and
    // top is 13.5 + 73 = 86.5. At width 150 the side inset is max(4, 9) = 9, which gives a rect
    // 132 wide and 69 high.
    const QFontMetricsF metrics(font());
    const qreal block = m_pictureSize.height() + m_gap + 2 * metrics.height();
    const qreal top = std::max<qreal>(0, (height() - block) / 2) + m_pictureSize.height() + m_gap;
    const qreal side = std::max<qreal>(4, width() * 0.06);
    return QRectF(side, top, width() - 2 * side, height() - top - side / 2);
}

void CarTypeCell::placePicture()
{
    // Picture and title are centred as one block: with a one-line title the block sits a little lower.
    const QFontMetricsF metrics(font());
    // The picture is bounded by the cell's size, so it is never larger than the cell; top is cut
    // to whole pixels.
    const QSize picture = m_pictureSize.boundedTo(size());
    const qreal block = picture.height() + m_gap + 2 * metrics.height();
    const int top = int(std::max<qreal>(0, (height() - block) / 2));
    m_picture->setGeometry((width() - picture.width()) / 2, top, picture.width(), picture.height());
}

void CarTypeCell::resizeEvent(QResizeEvent* event)
{
    // A new size changes where the picture sits and where the title wraps, so both are updated.
    QWidget::resizeEvent(event);
    placePicture();
    updateToolTip();
}

void CarTypeCell::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Font and direction change the line breaks, so the check for a shortened title runs again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        updateToolTip();
}

bool CarTypeCell::isTitleShortened() const
{
    const qreal width = titleRect().width();
    const QFontMetricsF metrics(font());
    QString shown;
    for (const QString& line : titleLines(width)) {
        if (metrics.horizontalAdvance(line) > width)
            return true; // one word wider than the card: its ends are cut off
        shown += line;
    }
    // Otherwise the shown lines are compared with the title with all whitespace removed, because
    // trimming and wrapping drop spaces; an ellipsis in the second line makes the two differ.
    const auto letters = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    return letters(shown) != letters(m_title);
}

void CarTypeCell::updateToolTip()
{
    // An empty string removes the tooltip.
    setToolTip(isTitleShortened() ? m_title : QString());
}

void CarTypeCell::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void CarTypeCell::leaveEvent(QEvent* event)
{
    m_hovered = false;
    // Leaving also clears a pending press, so a release after leaving, even after coming back in,
    // does not click.
    m_pressed = false;
    update();
    QWidget::leaveEvent(event);
}

void CarTypeCell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    // The press is accepted, so it does not propagate to the parent.
    event->accept();
}

void CarTypeCell::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    event->accept();
    // A click needs a left press that this cell saw and a left release inside its rect; a release
    // elsewhere only clears the press.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(m_record);
}

void CarTypeCell::keyPressEvent(QKeyEvent* event)
{
    // Space, Return and keypad Enter click on the key press itself; other keys go to QWidget.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT clicked(m_record);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CarTypeCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px hairline inside the widget and on pixel centres.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The radius is 6% of the width, but at least 6 px; for example, a 150 px card gets 9.
    const qreal radius = std::max<qreal>(6, width() * 0.06);
    painter.setBrush(cardColor());
    // A hovered card is white on a light dialog: a hairline keeps its edge visible.
    painter.setPen(look() == Look::Hovered || hasFocus() ? QPen(Palette::Divider, 1) : QPen(Qt::NoPen));
    painter.drawRoundedRect(card, radius, radius);

    painter.setPen(Palette::Text);
    painter.setFont(font());
    const QRectF area = titleRect();
    const QStringList lines = titleLines(area.width());
    const qreal lineHeight = QFontMetricsF(font()).height();
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF line(area.left(), area.top() + i * lineHeight, area.width(), lineHeight);
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, lines.at(i));
    }
}

QStringList CarTypeCell::titleLines(qreal width) const
{
    // At most two lines: a long title wraps once and the rest ends in an ellipsis instead of being cut off.
    QTextLayout layout(m_title, font());
    // QTextLayout lays out only the first line, with word wrap at the given width; where it ends
    // is the split point for the rest of the title.
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    // When no valid line can be made there is nothing to draw, so no lines are returned.
    if (!first.isValid()) {
        layout.endLayout();
        return {};
    }
    first.setLineWidth(width);
    layout.endLayout();
    // Example: for the title "A B C" where only "A B" fits, the split falls after "A B ", line one
    // is "A B", and the rest "C" is elided to the width if needed.
    const int split = first.textStart() + first.textLength();
    QStringList lines{m_title.left(split).trimmed()};
    const QString rest = m_title.mid(split).trimmed();
    if (!rest.isEmpty())
        lines << QFontMetrics(font()).elidedText(rest, Qt::ElideRight, int(width));
    return lines;
}
