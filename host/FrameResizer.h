#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

// Lets the learner resize the frameless window from its borders. It watches mouse events of every widget in
// the window: near an edge the cursor changes and a press starts a system resize, or, where the platform
// offers none, a resize that follows the mouse.
class FrameResizer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameResizer)
public:
    static constexpr int BorderWidth = 6;

    explicit FrameResizer(QWidget* window);

    static Qt::Edges edgesAt(const QRect& windowRect, const QPoint& globalPos, int border = BorderWidth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateCursor(Qt::Edges edges);
    void resizeManually(const QPoint& globalPos);

    QWidget* m_window = nullptr;
    Qt::Edges m_manualEdges;
    QPoint m_pressPos;
    QRect m_pressGeometry;
    bool m_cursorOverridden = false;
};
