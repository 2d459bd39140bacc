/*
 * Shows a short-lived error card over a whole top-level window and removes it after a timed fade.
 * showError() first retires any card that current() finds in that window. It then builds a new
 * card whose constructor lays it out, places it, shows it and raises it, and a single-shot timer
 * later starts fadeOut(). The object name is the marker current() looks for, and every card that
 * is going away drops it. While alive, the card follows its host's resizes through an event filter
 * and calls place() again, using the caller's Placement if one was set.
 */
#include "Toast.h"

#include "widgets/Palette.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const char* const ObjectName = "toast";
} // namespace

Toast* Toast::showError(QWidget* anchor, const QString& title, const QString& text, const QFont& titleFont,
                        const QFont& textFont, int durationMs)
{
    QWidget* host = anchor->window();
    // deleteLater() only deletes once control returns to the event loop, so findChildren() would
    // still see the old card until then; clearing its name keeps current() from returning it.
    if (Toast* shown = current(anchor)) {
        shown->hide();
        shown->setObjectName(QString());
        shown->deleteLater();
    }
    auto* toast = new Toast(host, title, text, titleFont, textFont);
    // The toast is the timer's context, so a card deleted before the delay ends, such as one
    // replaced by a newer notice, never starts its fade.
    QTimer::singleShot(durationMs, toast, &Toast::fadeOut);
    return toast;
}

Toast* Toast::current(QWidget* anchor)
{
    const QList<Toast*> toasts =
        anchor->window()->findChildren<Toast*>(QString::fromLatin1(ObjectName), Qt::FindDirectChildrenOnly);
    return toasts.isEmpty() ? nullptr : toasts.last();
}

Toast::Toast(QWidget* host, const QString& title, const QString& text, const QFont& titleFont, const QFont& textFont)
    : QWidget(host), m_host(host)
{
    setObjectName(QString::fromLatin1(ObjectName));
    // Clicks pass through to the widgets beneath, and the card never takes keyboard focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);

    // The text line height sets every gap: with a height of 16 the end room is 16, the vertical
    // margins and row spacing are 10 (16 * 2 / 3 in integers), and the title-to-text gap is 4.
    const int textHeight = QFontMetrics(textFont).height();
    auto* row = new QHBoxLayout(this);
    // The same room inside at both ends, the start's measured from the accent. A box layout does not mirror its
    // margins in right to left layouts, so the accent's side is chosen here.
    const int room = textHeight;
    const bool rtl = host->layoutDirection() == Qt::RightToLeft;
    const int start = AccentWidth + room;
    // With textHeight 16 the accent side gets 4 + 16 = 20 and the other side 16: left 20 and right
    // 16, swapped in right to left layouts.
    row->setContentsMargins(rtl ? room : start, textHeight * 2 / 3, rtl ? start : room, textHeight * 2 / 3);
    row->setSpacing(textHeight * 2 / 3);
    m_glyph = new QWidget(this); // the place of the error glyph, drawn by paintEvent
    m_glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int glyph = QFontMetrics(titleFont).height() * 5 / 4;
    m_glyph->setFixedSize(glyph, glyph);
    row->addWidget(m_glyph, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(textHeight / 4);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("toastTitle"));
    QFont boldTitle = titleFont;
    boldTitle.setWeight(QFont::DemiBold);
    m_title->setFont(boldTitle);
    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("toastText"));
    m_text->setFont(textFont);
    for (QLabel* label : {m_title, m_text}) {
        label->setTextFormat(Qt::PlainText);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, Palette::Text);
        label->setPalette(colours);
    }
    texts->addWidget(m_title);
    texts->addWidget(m_text);
    row->addLayout(texts);

    host->installEventFilter(this);
    place();
    show();
    raise();
}

QString Toast::title() const
{
    return m_title->text();
}

QString Toast::text() const
{
    return m_text->text();
}

void Toast::setPlacement(Placement placement)
{
    m_placement = std::move(placement);
    place();
}

void Toast::place()
{
    if (!m_host)
        return;
    adjustSize();
    // Bounding the card by the host's size keeps the clamp ranges below valid, because their upper
    // bound can never go negative.
    const QSize size = sizeHint().boundedTo(m_host->size());
    // Default spot: a host of 800x600 and a card of 300x80 give (250, 75).
    QPoint at((m_host->width() - size.width()) / 2, m_host->height() / 8);
    if (m_placement)
        at = m_placement(size);
    // Whole inside the window whatever the placement asks.
    at.setX(std::clamp(at.x(), 0, m_host->width() - size.width()));
    at.setY(std::clamp(at.y(), 0, m_host->height() - size.height()));
    setGeometry(QRect(at, size));
}

void Toast::fadeOut()
{
    // The effect and the animation are children of the card, so they are deleted with it. At the
    // end of the fade the card retires the same way showError() retires a replaced one.
    auto* effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(FadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, [this] {
        hide();
        setObjectName(QString());
        deleteLater();
    });
    fade->start();
}

bool Toast::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void Toast::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset is 1 px on three sides and 2 px at the bottom, which leaves room for the shadow
    // drawn 1.5 px lower.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -2);
    const qreal radius = qMin<qreal>(10, area.height() / 4);
    // A soft lower edge for depth, then the white card with a red accent along its leading edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 28));
    painter.drawRoundedRect(area.translated(0, 1.5), radius, radius);
    painter.setBrush(Palette::Surface);
    painter.drawRoundedRect(area, radius, radius);
    QPainterPath clip;
    clip.addRoundedRect(area, radius, radius);
    painter.setClipPath(clip);
    painter.setBrush(Palette::Wrong);
    const qreal accent = AccentWidth;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The stripe goes on the right edge in right to left layouts, the side where the constructor
    // put the wider margin.
    painter.drawRect(rtl ? QRectF(area.right() - accent, area.top(), accent, area.height())
                         : QRectF(area.left(), area.top(), accent, area.height()));
    painter.setClipping(false);

    // The error glyph: a red circle with an exclamation mark.
    const QRectF box = m_glyph->geometry();
    // The circle is filled with the accent brush still set and no pen; the pen for the mark is set
    // only after it.
    const qreal side = qMin(box.width(), box.height());
    const QRectF circle(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.drawEllipse(circle);
    // The stroke width is a ninth of the circle and at least 1.5, so a 25 px circle gets about
    // 2.8. The round cap turns drawPoint() into the dot below the bar.
    painter.setPen(QPen(Palette::OnBrand, qMax(1.5, side / 9), Qt::SolidLine, Qt::RoundCap));
    const QPointF c = circle.center();
    painter.drawLine(QPointF(c.x(), c.y() - side * 0.25), QPointF(c.x(), c.y() + side * 0.07));
    painter.drawPoint(QPointF(c.x(), c.y() + side * 0.24));
}
