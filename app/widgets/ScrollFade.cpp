/*
 * Overlays a gradient strip along the top or bottom edge of a scroll area's viewport and keeps it
 * placed through follow. follow runs at construction, on changes to the vertical bar's value or
 * range, when the viewport is resized or gains a child, and when the fade height changes. It sizes
 * the strip to the viewport's width, shows it only while content lies beyond that edge, and raises
 * it above the viewport's other children.
 */
#include "ScrollFade.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>

ScrollFade::ScrollFade(QAbstractScrollArea* area, const QColor& background, Edge edge)
    : QWidget(area->viewport()), m_area(area), m_background(background), m_edge(edge)
{
    setObjectName(QStringLiteral("scrollFade"));
    // Mouse input passes through the fade to the rows beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    area->viewport()->installEventFilter(this);
    QScrollBar* bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ScrollFade::follow);
    connect(bar, &QScrollBar::rangeChanged, this, &ScrollFade::follow);
    follow();
}

void ScrollFade::setFadeHeight(int pixels)
{
    m_height = pixels;
    follow();
}

bool ScrollFade::eventFilter(QObject* watched, QEvent* event)
{
    // A newly added child could cover the fade, so follow raises it again.
    if (m_area && watched == m_area->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        follow();
    return QWidget::eventFilter(watched, event);
}

void ScrollFade::follow()
{
    if (!m_area)
        return;
    const QWidget* viewport = m_area->viewport();
    const bool top = m_edge == Edge::Top;
    setGeometry(0, top ? 0 : viewport->height() - m_height, viewport->width(), m_height);
    const QScrollBar* bar = m_area->verticalScrollBar();
    // Top: shown once scrolled at all. Bottom: shown while the bar has a range and has not reached
    // its end.
    setVisible(top ? bar->value() > 0 : bar->maximum() > 0 && bar->value() < bar->maximum());
    raise();
}

void ScrollFade::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    QColor clear = m_background;
    clear.setAlpha(0);
    const bool top = m_edge == Edge::Top;
    // Opaque at the region's edge, fading to clear toward the content.
    gradient.setColorAt(top ? 1 : 0, clear);
    gradient.setColorAt(top ? 0 : 1, m_background);
    painter.fillRect(rect(), gradient);
}
