/*
 * Lays out square cells in rows of `Columns`, each cell's side derived from the current width, and
 * reports the height that width needs so an enclosing scroll area knows how far to scroll. The
 * grid owns the cells it holds: `setCells` deletes the previous list and reparents the new one.
 * Every setter calls `updateGeometry` and then `place`, so the reported height and the cell
 * positions stay in step. `place` runs again on every resize and layout-direction change,
 * mirroring the columns for right-to-left.
 */
#include "CarTypeGrid.h"

#include "CarTypeCell.h"

#include <QResizeEvent>

CarTypeGrid::CarTypeGrid(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width lets the surrounding layout ask `heightForWidth` for the current width
    // instead of using a fixed height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CarTypeGrid::setCells(const QList<CarTypeCell*>& cells)
{
    // Every previously set cell is destroyed here, so callers must not keep pointers into the old
    // list.
    qDeleteAll(m_cells);
    m_cells = cells;
    for (CarTypeCell* cell : m_cells) {
        cell->setParent(this);
        cell->show();
    }
    updateGeometry();
    place();
}

void CarTypeGrid::setSpacing(int spacing)
{
    m_spacing = spacing;
    updateGeometry();
    place();
}

void CarTypeGrid::setMargins(int horizontal, int top, int bottom)
{
    m_horizontal = horizontal;
    m_top = top;
    m_bottom = bottom;
    updateGeometry();
    place();
}

int CarTypeGrid::cellSide(int width) const
{
    // Example: width 500, horizontal margin 10, spacing 10 gives inner 500 - 20 - 40 = 440 and
    // side 88; the clamp to 1 keeps a very narrow width from giving a zero or negative side.
    const int inner = width - 2 * m_horizontal - (Columns - 1) * m_spacing;
    return std::max(1, inner / Columns);
}

int CarTypeGrid::heightForWidth(int width) const
{
    // Rounds up, so 7 cells make 2 rows; an empty grid reports only its top and bottom margins.
    const int rows = int((m_cells.size() + Columns - 1) / Columns);
    if (rows == 0)
        return m_top + m_bottom;
    const int side = cellSide(width);
    return m_top + m_bottom + rows * side + (rows - 1) * m_spacing;
}

QSize CarTypeGrid::sizeHint() const
{
    // Before the first resize the width can be tiny, so the hint assumes at least 400 pixels.
    const int width = std::max(this->width(), 400);
    return {width, heightForWidth(width)};
}

void CarTypeGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void CarTypeGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        place();
}

void CarTypeGrid::place()
{
    const int side = cellSide(width());
    // Any spare pixels of the division go to the margins, so the row stays centred.
    const int used = Columns * side + (Columns - 1) * m_spacing;
    // Example: width 503 gives side 88 and used 480, so start is (503 - 480) / 2 = 11.
    const int start = (width() - used) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_cells.size(); ++i) {
        const int row = i / Columns;
        const int column = i % Columns;
        int x = start + column * (side + m_spacing);
        if (rtl)
            x = width() - x - side;
        m_cells.at(i)->setGeometry(x, m_top + row * (side + m_spacing), side, side);
    }
}
