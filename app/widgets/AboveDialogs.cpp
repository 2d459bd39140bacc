/*
 * Cuts holes in an overlay's mask where marked widgets lie, so pointer events over them pass
 * through to those widgets. keepUncovered attaches a filter object parented to the overlay, so it
 * lives and dies with it. The filter watches the overlay, its parent and every marked widget of
 * the window; any resize, move, show, hide or layout request schedules a single deferred
 * updateMask. updateMask subtracts each visible marked widget's rectangle from the overlay's own
 * rectangle. Marks are a dynamic property, so findChildren finds them and no registry is needed.
 */
#include "AboveDialogs.h"

#include <QEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace {
constexpr const char* UsableProperty = "kelvatraUsableAboveDialogs";
}

void AboveDialogs::markUsable(QWidget* widget)
{
    widget->setProperty(UsableProperty, true);
}

bool AboveDialogs::isMarkedUsable(const QWidget* widget)
{
    // An unset property yields an invalid QVariant, which toBool() reads as false.
    return widget->property(UsableProperty).toBool();
}

void AboveDialogs::keepUncovered(QWidget* overlay)
{
    // Not kept anywhere: its QObject parent is the overlay, which deletes it.
    new AboveDialogs(overlay);
}

AboveDialogs::AboveDialogs(QWidget* overlay) : QObject(overlay), m_overlay(overlay)
{
    // The overlay's own events and those of its parent both reach the filter, so a window resize
    // that moves or sizes the overlay also reshapes it.
    overlay->installEventFilter(this);
    if (QWidget* host = overlay->parentWidget())
        host->installEventFilter(this);
    // The first mask is computed at once, before any event has arrived.
    updateMask();
}

bool AboveDialogs::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        scheduleUpdate();
        break;
    default:
        break;
    }
    // Events are only observed and never consumed; the watched widgets behave as usual.
    return QObject::eventFilter(watched, event);
}

void AboveDialogs::scheduleUpdate()
{
    // Once the layouts have settled: the marked widgets move only after their window has been laid out again.
    if (m_pending)
        return;
    // m_pending turns a burst into one update: a resize, a move and a layout request in the same
    // pass of the event loop lead to a single updateMask.
    m_pending = true;
    // The timer's context is `this`, so the call is dropped if the filter is destroyed before it
    // fires.
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        updateMask();
    });
}

void AboveDialogs::updateMask()
{
    QWidget* overlay = m_overlay;
    // m_overlay is a QPointer and is null once the overlay has been destroyed.
    if (!overlay)
        return;
    QWidget* window = overlay->window();
    QRegion shape(overlay->rect());
    bool cut = false;
    // The search covers the whole window, so marked widgets outside the overlay's parent are also
    // cut out.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Marked widgets inside the overlay itself are skipped; cutting them out would punch holes
        // over the overlay's own content.
        if (!isMarkedUsable(widget) || overlay->isAncestorOf(widget))
            continue;
        // Followed also while hidden, so that it is left out as soon as it shows.
        widget->removeEventFilter(this);
        // Paired with the removal just before, this leaves exactly one registration per widget
        // however often updateMask runs.
        widget->installEventFilter(this);
        if (!widget->isVisible())
            continue;
        // The widget's top-left corner is mapped through the window into overlay coordinates. A
        // widget at (900, 8) in a window whose overlay starts at (0, 40) gets (900, -32), and the
        // subtraction then removes only the part that overlaps.
        const QPoint origin = overlay->mapFrom(window, widget->mapTo(window, QPoint(0, 0)));
        shape -= QRect(origin, widget->size());
        cut = true;
    }
    // With nothing to cut, the mask is cleared and the overlay takes its whole area.
    if (cut)
        overlay->setMask(shape);
    else
        overlay->clearMask();
}
