/*
 * A base widget that sits as a child of the host, follows the host's resizes through an event
 * filter, and accepts the mouse and key events that reach it. present stores the content that Tab
 * navigation stays within, then raises the layer and focuses it. dismiss runs only once: it stops
 * watching the host, hands removal to the subclass's withdraw, then emits closed. A click closes
 * the layer only when both the press and the release land outside contentRect.
 */
#include "ModalLayer.h"

#include "AboveDialogs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>

ModalLayer::ModalLayer(QWidget* host, bool closeOnOutsideClick, bool closeOnEscape)
    : QWidget(host), m_host(host), m_closeOnOutsideClick(closeOnOutsideClick), m_closeOnEscape(closeOnEscape)
{
    // The barrier itself draws nothing the subclass does not paint: what lies beneath stays visible.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // The filter exists so relayout runs on every host resize; dismiss removes it.
    host->installEventFilter(this);
}

void ModalLayer::present(QWidget* content)
{
    m_content = content;
    relayout();
    // The window's own buttons stay usable above the barrier.
    AboveDialogs::keepUncovered(this);
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
}

QPropertyAnimation* ModalLayer::animateIn(const QByteArray& property, int ms)
{
    // Each call makes a new animation owned by the layer and keeps only the latest in m_animation.
    // The caller starts it.
    m_animation = new QPropertyAnimation(this, property, this);
    m_animation->setDuration(ms);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    return m_animation;
}

bool ModalLayer::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void ModalLayer::relayout()
{
    // m_host becomes null once the host is destroyed, and the layer then keeps its last geometry.
    if (m_host)
        setGeometry(m_host->rect());
}

void ModalLayer::dismiss()
{
    if (m_dismissed)
        return;
    // The flag is set before withdraw and closed, so a nested call from either of them returns at
    // once.
    m_dismissed = true;
    if (m_host)
        m_host->removeEventFilter(this);
    withdraw();
    Q_EMIT closed();
}

bool ModalLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void ModalLayer::mousePressEvent(QMouseEvent* event)
{
    // Presses on the content that its children leave unhandled end here too: only the barrier counts.
    m_pressedOutside = !contentRect().contains(event->position().toPoint());
    event->accept();
}

void ModalLayer::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool outside = !contentRect().contains(event->position().toPoint());
    // A press inside that ends outside, or the reverse, does not close the layer; both ends of the
    // click must be on the barrier.
    if (m_pressedOutside && outside && m_closeOnOutsideClick)
        dismiss();
    m_pressedOutside = false;
}

void ModalLayer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_closeOnEscape)
        dismiss();
    // The screen beneath is modal-blocked: no key reaches it.
    event->accept();
}

bool ModalLayer::focusNextPrevChild(bool next)
{
    // Tab moves within the content only.
    if (!m_content)
        return true;
    // The walk starts at the focused widget if it lies in the content, otherwise at the content
    // itself.
    QWidget* start = focusWidget() && m_content->isAncestorOf(focusWidget()) ? focusWidget() : m_content;
    QWidget* candidate = start;
    // The guard caps the walk at 1000 steps in case the focus chain never comes back to the start.
    for (int guard = 0; guard < 1000; ++guard) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == start)
            return true;
        if (m_content->isAncestorOf(candidate) && candidate->isVisibleTo(m_content) && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Returning true in every case keeps Qt from moving focus outside the layer, even when no
    // candidate was found.
    return true;
}
