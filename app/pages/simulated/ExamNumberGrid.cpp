/*
 * Draws the numbered grid straight onto the viewport of a scroll area, working out each cell's
 * place from the count, the gap, the viewport size and the scroll value rather than using child
 * widgets. cellSide is the base of all geometry, and every other method recomputes it, so a change
 * of count, gap or size needs only a new scroll range and a repaint. Cell colours come from the
 * function given at construction, asked for each visible cell on every paint. A click is reported
 * only when press and release land on the same cell.
 */
#include "ExamNumberGrid.h"

#include "widgets/Palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

ExamNumberGrid::ExamNumberGrid(ColorsOf colorsOf, QWidget* parent)
    : QAbstractScrollArea(parent), m_colorsOf(std::move(colorsOf))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    viewport()->setCursor(Qt::PointingHandCursor);
}

void ExamNumberGrid::setCount(int count)
{
    // A negative count becomes zero, and an unchanged count skips the scroll range update and the
    // repaint.
    count = std::max(count, 0);
    if (count == m_count)
        return;
    m_count = count;
    updateScrollBar();
    viewport()->update();
}

void ExamNumberGrid::setGap(int gap)
{
    m_gap = std::max(gap, 0);
    updateScrollBar();
    viewport()->update();
}

int ExamNumberGrid::cellSide() const
{
    const int byWidth = (viewport()->width() - (Columns - 1) * m_gap) / Columns;
    // The ten rows of an exam stay in view also when the window is wider than the design: the cells shrink
    // rather than the grid scrolling. Longer lists scroll.
    const int byHeight = (viewport()->height() - (RowsInView - 1) * m_gap) / RowsInView;
    // Example: a 500-pixel-wide viewport with gap 3 gives byWidth = (500 - 27) / 10 = 47. With 100
    // questions (10 rows) and a viewport 400 pixels high, byHeight = (400 - 27) / 10 = 37, so the
    // side is 37. With 11 rows or more, the side is 47 and the grid scrolls. The side never drops
    // below 1, which keeps the pitch, used as a divisor elsewhere, above zero.
    return std::max(1, rowCount() <= RowsInView ? std::min(byWidth, byHeight) : byWidth);
}

int ExamNumberGrid::rowCount() const
{
    return (m_count + Columns - 1) / Columns;
}

QRect ExamNumberGrid::cellRect(int index) const
{
    const int side = cellSide();
    const int row = index / Columns;
    int column = index % Columns;
    // In right-to-left layouts the column is mirrored, so cell 0 sits at the right end of its row.
    if (layoutDirection() == Qt::RightToLeft)
        column = Columns - 1 - column;
    // The cells and gaps take the whole width; what is left over is shared out as a margin at both ends.
    const int slack = (viewport()->width() - Columns * side - (Columns - 1) * m_gap) / 2;
    // Continuing the example: 500 - 10 * 37 - 9 * 3 = 103 pixels are left over, so the first
    // column starts at 51.
    return {slack + column * (side + m_gap), row * (side + m_gap) - verticalScrollBar()->value(), side, side};
}

int ExamNumberGrid::cellAt(const QPoint& viewportPos) const
{
    const int side = cellSide();
    const int pitch = side + m_gap;
    // The row is found from the content position, the viewport point plus the scroll value. The
    // check below rejects points above the content, because integer division would round a small
    // negative position toward zero, into row 0.
    const int row = (viewportPos.y() + verticalScrollBar()->value()) / pitch;
    if (viewportPos.y() + verticalScrollBar()->value() < 0 || row >= rowCount())
        return -1;
    // Only the cells of that one row are tested, so a point in a gap, in the side margins or past
    // the last cell returns -1.
    for (int column = 0; column < Columns; ++column) {
        const int index = row * Columns + column;
        if (index < m_count && cellRect(index).contains(viewportPos))
            return index;
    }
    return -1;
}

void ExamNumberGrid::scrollToCell(int index)
{
    if (index < 0 || index >= m_count)
        return;
    const int pitch = cellSide() + m_gap;
    const int top = (index / Columns) * pitch;
    QScrollBar* bar = verticalScrollBar();
    // Scrolls as little as needed: up so the row's top meets the view's top, or down so its
    // bottom, including one gap, meets the view's bottom. A row already fully in view leaves the
    // scroll value unchanged.
    if (top < bar->value())
        bar->setValue(top);
    else if (top + pitch > bar->value() + viewport()->height())
        bar->setValue(top + pitch - viewport()->height());
}

void ExamNumberGrid::updateScrollBar()
{
    const int pitch = cellSide() + m_gap;
    // The last row has no gap below it, hence one gap less. With zero cells the total is negative
    // and the range clamps to 0.
    const int total = rowCount() * pitch - m_gap;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, total - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(pitch);
}

void ExamNumberGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void ExamNumberGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = cellSide();
    const int pitch = side + m_gap;
    const int firstRow = std::max(0, verticalScrollBar()->value() / pitch);
    // Only rows that touch the view are painted. lastRow is capped at the last row, so with zero
    // cells it is -1 and the loop draws nothing.
    const int lastRow = std::min(rowCount() - 1, (verticalScrollBar()->value() + viewport()->height()) / pitch);
    QFont font = painter.font();
    // The numbers are 40% of the side, but never smaller than 6 pixels.
    font.setPixelSize(std::max(6, side * 4 / 10));
    painter.setFont(font);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const int index = row * Columns + column;
            if (index >= m_count)
                break;
            const CellColors colours = m_colorsOf(index);
            // The cell is inset by half a pixel so its 1-pixel border falls fully inside the cell
            // and draws sharply.
            const QRectF cell = QRectF(cellRect(index)).adjusted(0.5, 0.5, -0.5, -0.5);
            // A cell filled with Surface gets the option border colour as its outline; any other
            // cell is outlined in its own fill.
            painter.setPen(QPen(colours.fill == Palette::Surface ? Palette::OptionBorder : colours.fill, 1));
            painter.setBrush(colours.fill);
            painter.drawRoundedRect(cell, 2, 2);
            painter.setPen(colours.number);
            painter.drawText(cell, Qt::AlignCenter, QString::number(index + 1));
        }
    }
}

void ExamNumberGrid::mousePressEvent(QMouseEvent* event)
{
    // Only a left press is remembered; any other press clears the remembered cell.
    m_pressed = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    event->accept();
}

void ExamNumberGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position().toPoint());
    // A release over a different cell, or outside every cell, cancels the click. m_pressed is
    // reset in every case.
    if (event->button() == Qt::LeftButton && cell >= 0 && cell == m_pressed)
        Q_EMIT cellClicked(cell);
    m_pressed = -1;
    event->accept();
}
