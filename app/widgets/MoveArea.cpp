/*
 * Turns left-button gestures into window moves. A press records the pointer and the window origin.
 * The first move past the drag distance asks the shell for a system move, and if the shell
 * refuses, later moves place the window by hand at origin plus pointer delta. A double click
 * clears the drag state and toggles maximised. Painting fills the widget only when a valid colour
 * is set.
 */
#include "MoveArea.h"

#include "WindowShell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

MoveArea::MoveArea(WindowShell* shell, QWidget* parent) : QWidget(parent), m_shell(shell) {}

void MoveArea::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void MoveArea::paintEvent(QPaintEvent*)
{
    // With no valid colour set, nothing is painted and the parent shows through.
    if (!m_color.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}

void MoveArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_pressGlobal = event->globalPosition().toPoint();
    // Moves are measured from this saved origin, so the window is placed at origin plus total
    // delta and never drifts.
    m_windowOrigin = window()->pos();
    event->accept();
}

void MoveArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
    if (!m_dragging) {
        // Below the platform drag threshold nothing happens. A delta of (3, 4) has a Manhattan
        // length of 7.
        if (delta.manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
        // Started on the first real drag, not on the press: a system move takes the pointer, which would
        // swallow the second click of a double click.
        if (m_shell && m_shell->startSystemMove()) {
            // The platform now moves the window, so the state is cleared and later events do not
            // also move it by hand.
            m_pressed = false;
            m_dragging = false;
            return;
        }
    }
    if (m_shell && m_shell->isMaximized())
        return; // a maximised window stays where it is when moved by hand
    window()->move(m_windowOrigin + delta);
    event->accept();
}

void MoveArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        m_dragging = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void MoveArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The state is cleared so a move right after the double click does not drag from the old
    // press.
    m_pressed = false;
    m_dragging = false;
    if (m_shell)
        m_shell->maximizeOrRestore();
    event->accept();
}
