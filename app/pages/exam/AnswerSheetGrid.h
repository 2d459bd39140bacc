#pragma once

#include <QAbstractScrollArea>
#include <QColor>

#include <functional>

// The grid of the answer sheet: 20 square cells per row, one per question, cell i showing i + 1. All cells are
// drawn by this one widget, only the rows in view, so a list of thousands opens and scrolls at once. Mirrored in
// right to left layouts (the first question at the top right). The rows in view are always whole: the view is as
// tall as a whole number of rows (the rest stays empty below it) and scrolls by rows.
class AnswerSheetGrid : public QAbstractScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnswerSheetGrid)
public:
    static constexpr int Columns = 20;

    struct CellColors
    {
        QColor fill;
        QColor border;
        QColor number;
    };
    // The colours of cell `index`, `hovered` when the mouse is over it.
    using ColorsOf = std::function<CellColors(int index, bool hovered)>;

    explicit AnswerSheetGrid(ColorsOf colorsOf, QWidget* parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }
    // Gap between cells and border width, in pixels.
    void setMetrics(int gap, qreal border);

    int cellSide() const;
    // The cell at a point of the viewport, -1 for none.
    int cellAt(const QPoint& viewportPos) const;
    // Where cell `index` stands in the viewport (at the current scroll position).
    QRect cellRect(int index) const;
    int hoveredCell() const { return m_hovered; }
    void scrollToCell(int index);

Q_SIGNALS:
    void cellClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int rowCount() const;
    int rowPitch() const;
    void updateScrollBar();
    // Shortens the view to a whole number of rows when the list does not fit.
    void fitWholeRows();
    void setHovered(int index);

    ColorsOf m_colorsOf;
    int m_count = 0;
    int m_gap = 6;
    qreal m_border = 2;
    int m_hovered = -1;
    int m_pressed = -1;
    bool m_fitting = false; // inside a resize of the view caused by fitting it
};
