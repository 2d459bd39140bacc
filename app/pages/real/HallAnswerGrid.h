#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>

// The answer grid of the exam-hall terminal, drawn in one widget: a header row of column labels, a column of
// row labels ("1行" ... "10行") and one cell per question, 10 square columns for subject 1 or 5 columns of cells
// twice as wide as high for the other subjects. A cell shows the signs of the options chosen for its question;
// the current question's cell is blue. The cells only display: a terminal does not jump by the grid.
class HallAnswerGrid : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HallAnswerGrid)
public:
    static constexpr double WidthUnits = 170;
    static constexpr double GridHeightUnits = 155;
    static constexpr int Rows = 10;

    struct Cell
    {
        QString text;
        QColor colour;
    };
    using CellOf = std::function<Cell(int index)>;

    explicit HallAnswerGrid(CellOf cellOf, QWidget* parent = nullptr);

    void setSubject(int subject);
    int columns() const { return m_subject == 1 ? 10 : 5; }
    int rows() const;
    void setCount(int count);
    int count() const { return m_count; }
    void setCurrent(int current);
    // Width of the whole grid in pixels; the height follows.
    void setUnit(double pixelsPerUnit);
    void setLabelFont(const QFont& font);
    void setCellFont(const QFont& font);

    // Where answer cell `index` stands, and the header and label cells (for tests and tools).
    QRectF cellRect(int index) const;
    QRectF headerRect(int column) const;
    QRectF labelRect(int row) const;
    QString headerText(int column) const;
    int headerCount() const { return m_subject == 1 ? 11 : 6; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double headerHeight() const { return WidthUnits / 11 * m_unit; }

    CellOf m_cellOf;
    int m_subject = 1;
    int m_count = 0;
    int m_current = -1;
    double m_unit = 1;
    QFont m_labelFont;
    QFont m_cellFont;
};
