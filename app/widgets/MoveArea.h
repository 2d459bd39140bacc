#pragma once

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class WindowShell;

// A title bar's free space: pressing and dragging moves the main window, a double click maximises or restores
// it. The platform moves the window when it can (its own snapping and edge rules apply); otherwise the window
// follows the pointer by hand. Children that take the mouse themselves (buttons) are not move area.
class MoveArea : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MoveArea)
public:
    explicit MoveArea(WindowShell* shell, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPointer<WindowShell> m_shell;
    QColor m_color;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    QPoint m_windowOrigin;
};
