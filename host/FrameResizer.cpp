/*
 * Makes a frameless window resizable from its borders by filtering mouse events for the whole
 * application and acting only on those aimed at widgets inside that window. edgesAt turns a global
 * mouse position into the set of edges it lies on. While no button is held, those edges pick the
 * cursor shape. A left press on an edge asks the platform for a system resize. Only when the
 * platform refuses does the filter keep the press point and geometry and resize the window itself
 * on every later move, until the release.
 */
#include "FrameResizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

FrameResizer::FrameResizer(QWidget* window) : QObject(window), m_window(window)
{
    // Installed on the application rather than on the window, so that it sees the events of every
    // child widget. The window is its parent, so the filter is destroyed with it.
    qApp->installEventFilter(this);
}

Qt::Edges FrameResizer::edgesAt(const QRect& windowRect, const QPoint& globalPos, int border)
{
    Qt::Edges edges;
    // The rectangle grows by one pixel each way so the outermost pixel row still counts. For a
    // 100,100 800x600 frame, right() is 899, and x = 895 lies within the 6-pixel border because
    // 895 >= 893.
    if (!windowRect.adjusted(-1, -1, 1, 1).contains(globalPos))
        return edges;
    if (globalPos.x() <= windowRect.left() + border)
        edges |= Qt::LeftEdge;
    if (globalPos.x() >= windowRect.right() - border)
        edges |= Qt::RightEdge;
    if (globalPos.y() <= windowRect.top() + border)
        edges |= Qt::TopEdge;
    if (globalPos.y() >= windowRect.bottom() - border)
        edges |= Qt::BottomEdge;
    return edges;
}

bool FrameResizer::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A maximized or full-screen window has no border to drag, so its events pass through
    // untouched.
    if (!widget || widget->window() != m_window || m_window->isMaximized() || m_window->isFullScreen())
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint globalPos = mouse->globalPosition().toPoint();

    // During a manual resize, every move and the final release are consumed, so widgets under the
    // cursor never see the drag.
    if (m_manualEdges) {
        if (type == QEvent::MouseMove) {
            resizeManually(globalPos);
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            m_manualEdges = {};
            return true;
        }
    }

    const Qt::Edges edges = edgesAt(m_window->frameGeometry(), globalPos);
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
        updateCursor(edges);
        // A hover only changes the cursor, and the event still reaches the widget.
        return false;
    }
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && edges) {
        QWindow* handle = m_window->windowHandle();
        // If the window has no native handle or the system resize fails, a manual resize starts
        // from the press point and the client geometry.
        if (!handle || !handle->startSystemResize(edges)) {
            m_manualEdges = edges;
            m_pressPos = globalPos;
            m_pressGeometry = m_window->geometry();
        }
        return true;
    }
    return false;
}

void FrameResizer::updateCursor(Qt::Edges edges)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    if ((edges & Qt::LeftEdge && edges & Qt::TopEdge) || (edges & Qt::RightEdge && edges & Qt::BottomEdge))
        shape = Qt::SizeFDiagCursor;
    else if ((edges & Qt::RightEdge && edges & Qt::TopEdge) || (edges & Qt::LeftEdge && edges & Qt::BottomEdge))
        shape = Qt::SizeBDiagCursor;
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        shape = Qt::SizeHorCursor;
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        shape = Qt::SizeVerCursor;

    if (shape != Qt::ArrowCursor) {
        // Changing the override that is already in place keeps a single entry on the override
        // cursor stack, so one restore removes it.
        if (m_cursorOverridden)
            QApplication::changeOverrideCursor(shape);
        else
            QApplication::setOverrideCursor(shape);
        m_cursorOverridden = true;
    } else if (m_cursorOverridden) {
        QApplication::restoreOverrideCursor();
        m_cursorOverridden = false;
    }
}

void FrameResizer::resizeManually(const QPoint& globalPos)
{
    const QPoint delta = globalPos - m_pressPos;
    QRect geometry = m_pressGeometry;
    const QSize minimum = m_window->minimumSize();
    if (m_manualEdges & Qt::LeftEdge)
        geometry.setLeft(std::min(geometry.left() + delta.x(), geometry.right() - minimum.width() + 1));
    if (m_manualEdges & Qt::RightEdge)
        geometry.setRight(std::max(geometry.right() + delta.x(), geometry.left() + minimum.width() - 1));
    if (m_manualEdges & Qt::TopEdge)
        geometry.setTop(std::min(geometry.top() + delta.y(), geometry.bottom() - minimum.height() + 1));
    if (m_manualEdges & Qt::BottomEdge)
        geometry.setBottom(std::max(geometry.bottom() + delta.y(), geometry.top() + minimum.height() - 1));
    m_window->setGeometry(geometry);
}
