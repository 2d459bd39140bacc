#pragma once

#include <QList>
#include <QWidget>

class CarTypeCell;

// Square cells, a fixed number per row, filling the width; its height follows from the width, so the
// scrolling region around it knows how far it scrolls.
class CarTypeGrid : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CarTypeGrid)
public:
    static constexpr int Columns = 5;

    explicit CarTypeGrid(QWidget* parent = nullptr);

    void setCells(const QList<CarTypeCell*>& cells);
    const QList<CarTypeCell*>& cells() const { return m_cells; }
    void setSpacing(int spacing);
    void setMargins(int horizontal, int top, int bottom);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int cellSide(int width) const;
    void place();

    QList<CarTypeCell*> m_cells;
    int m_spacing = 10;
    int m_horizontal = 0;
    int m_top = 0;
    int m_bottom = 0;
};
