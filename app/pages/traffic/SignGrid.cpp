/*
 * Lays out road-sign cells in a grid of Columns columns and turns a click on a cell into
 * signClicked with that cell's index. setImages replaces every cell. heightForWidth reports the
 * height the rows need at a given width. resizeEvent calls place, which sets each cell's geometry
 * from the current width.
 */
#include "SignGrid.h"

#include "SignCell.h"

SignGrid::SignGrid(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SignGrid::setImages(const QStringList& urls)
{
    // Old cells are deleted before new ones are made, so indices and object names start again from
    // 0.
    qDeleteAll(m_cells);
    m_cells.clear();
    for (const QString& url : urls) {
        auto* cell = new SignCell(this);
        cell->setObjectName(QStringLiteral("signCell%1").arg(m_cells.size()));
        cell->setBoxSide(m_boxSide);
        cell->setImage(url);
        // Read before the append, so the first cell gets 0. The lambda keeps its own copy, so a
        // click reports the cell's list position.
        const int index = static_cast<int>(m_cells.size());
        connect(cell, &SignCell::clicked, this, [this, index] { Q_EMIT signClicked(index); });
        // Cells added after the grid is already visible stay hidden unless shown.
        cell->show();
        m_cells.append(cell);
    }
    // The row count may have changed, so the layout must ask heightForWidth again.
    updateGeometry();
    place();
}

void SignGrid::setBoxSide(int side)
{
    // Stored so that cells made by a later setImages get the same side.
    m_boxSide = side;
    for (SignCell* cell : m_cells)
        cell->setBoxSide(side);
}

bool SignGrid::hasHeightForWidth() const
{
    return true;
}

int SignGrid::heightForWidth(int width) const
{
    // Rounds the row count up. For example, 9 cells make 3 rows.
    const int rows = int((m_cells.size() + Columns - 1) / Columns);
    // At width 640 with 9 cells, each cell is 160 wide and 160 / 1.2 ≈ 133.33 high, so the grid is
    // 3 × 133.33 = 400 high.
    return int(rows * (width / double(Columns)) / CellRatio + 0.5);
}

QSize SignGrid::sizeHint() const
{
    const int width = 4 * 160;
    return {width, heightForWidth(width)};
}

void SignGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void SignGrid::place()
{
    // Both edges of each cell are rounded from exact multiples, so neighbouring cells share an
    // edge and no gap builds up. At width 640, row 1 spans 133 to 267.
    const double cellWidth = width() / double(Columns);
    const double cellHeight = cellWidth / CellRatio;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_cells.size(); ++i) {
        const int column = i % Columns;
        const int row = i / Columns;
        const int left = int(column * cellWidth + 0.5);
        const int right = int((column + 1) * cellWidth + 0.5);
        const int top = int(row * cellHeight + 0.5);
        const int bottom = int((row + 1) * cellHeight + 0.5);
        QRect cell(left, top, right - left, bottom - top);
        if (rtl)
            cell.moveLeft(width() - cell.right() - 1);
        m_cells.at(i)->setGeometry(cell);
    }
}
