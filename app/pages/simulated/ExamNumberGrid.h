#pragma once

#include <QAbstractScrollArea>
#include <QColor>

#include <functional>

// The question grid of the mock exam: 10 square cells per row, one per question, cell i showing i + 1 in the
// colours of its state. All cells are drawn by this one widget (only the rows in view), so a long list opens and
// scrolls at once; it scrolls when the rows do not fit. Mirrored in right-to-left layouts.
class ExamNumberGrid : public QAbstractScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExamNumberGrid)
public:
    static constexpr int Columns = 10;
    static constexpr int RowsInView = 10;

    struct CellColors
    {
        QColor fill;
        QColor number;
    };
    using ColorsOf = std::function<CellColors(int index)>;

    explicit ExamNumberGrid(ColorsOf colorsOf, QWidget* parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }
    void setGap(int gap);

    int cellSide() const;
    int cellAt(const QPoint& viewportPos) const;
    QRect cellRect(int index) const;
    void scrollToCell(int index);

Q_SIGNALS:
    void cellClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int rowCount() const;
    void updateScrollBar();

    ColorsOf m_colorsOf;
    int m_count = 0;
    int m_gap = 3;
    int m_pressed = -1;
};
