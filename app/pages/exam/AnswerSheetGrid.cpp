/*
 * A scroll area that paints every answer-sheet cell itself, starting from one geometry rule: the
 * cell side follows the viewport width, a row's pitch is side + gap, and the content is rows ×
 * pitch + gap tall. cellRect is the only source of cell positions, used for painting, hit testing
 * in cellAt and repainting single cells on hover. updateScrollBar runs whenever the count, the
 * metrics or the size change; it trims the viewport to whole rows, then sets the scroll range.
 * cellClicked is emitted only when the left press and the release land on the same cell.
 */
#include "AnswerSheetGrid.h"

#include "widgets/SlimScrollBars.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

AnswerSheetGrid::AnswerSheetGrid(ColorsOf colorsOf, QWidget* parent)
    : QAbstractScrollArea(parent), m_colorsOf(std::move(colorsOf))
{
    setObjectName(QStringLiteral("answerSheetGrid"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SlimScrollBars::apply(this);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
}

void AnswerSheetGrid::setCount(int count)
{
    // A negative count becomes 0. A hovered index past the new end is dropped, so no later repaint
    // targets a cell that no longer exists.
    m_count = std::max(0, count);
    if (m_hovered >= m_count)
        m_hovered = -1;
    updateScrollBar();
    viewport()->update();
}

void AnswerSheetGrid::setMetrics(int gap, qreal border)
{
    // The gap is at least 1, which also keeps rowPitch above zero for the divisions that use it.
    m_gap = std::max(1, gap);
    m_border = border;
    updateScrollBar();
    viewport()->update();
}

int AnswerSheetGrid::cellSide() const
{
    const int width = viewport()->width() - m_gap; // a gap at each end
    // Example: a width of 446 and a gap of 6 give (446 − 6) / 20 − 6 = 16. The floor of 4 keeps
    // cells visible in a very narrow view.
    return std::max(4, width / Columns - m_gap);
}

int AnswerSheetGrid::rowPitch() const
{
    return cellSide() + m_gap;
}

int AnswerSheetGrid::rowCount() const
{
    // Ceiling division: 41 questions need 3 rows.
    return (m_count + Columns - 1) / Columns;
}

void AnswerSheetGrid::fitWholeRows()
{
    // The cell size follows the width only, so the height left for the view can be cut to whole rows (a gap
    // above each row and one below the last) without changing the rows themselves.
    const int pitch = rowPitch();
    const int room = height() - 2 * frameWidth();
    const int needed = rowCount() * pitch + m_gap;
    // Example: pitch 22, gap 6, 100 pixels of room and 10 rows. Then 226 pixels are needed, 4 rows
    // fit ((100 − 6) / 22), and the spare is 100 − (88 + 6) = 6 pixels of bottom margin. When
    // everything fits, the spare is 0.
    const int rows = std::max(1, (room - m_gap) / pitch);
    const int spare = needed > room ? std::max(0, room - (rows * pitch + m_gap)) : 0;
    // Setting the margins resizes the viewport, which triggers viewportEvent again, so they are
    // only set when they change.
    if (viewportMargins().bottom() != spare)
        setViewportMargins(0, 0, 0, spare);
}

void AnswerSheetGrid::updateScrollBar()
{
    fitWholeRows();
    const int content = rowCount() * rowPitch() + m_gap;
    QScrollBar* bar = verticalScrollBar();
    // The scroll range is the content height minus the visible height, or 0 when everything fits.
    bar->setRange(0, std::max(0, content - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(rowPitch());
}

QRect AnswerSheetGrid::cellRect(int index) const
{
    const int side = cellSide();
    const int pitch = side + m_gap;
    const int row = index / Columns;
    const int column = index % Columns;
    // Centre the 20 columns in the width left over by the integer cell size.
    const int used = Columns * pitch + m_gap;
    // The pixels left over by the integer cell size are split evenly between the two sides.
    const int offset = (viewport()->width() - used) / 2;
    int x = offset + m_gap + column * pitch;
    if (layoutDirection() == Qt::RightToLeft)
        x = viewport()->width() - x - side;
    const int y = m_gap + row * pitch - verticalScrollBar()->value();
    return {x, y, side, side};
}

int AnswerSheetGrid::cellAt(const QPoint& viewportPos) const
{
    if (m_count == 0)
        return -1;
    const int pitch = rowPitch();
    // A point in a gap still maps to some row here; the cellRect test below rejects it.
    const int row = (viewportPos.y() + verticalScrollBar()->value() - m_gap) / pitch;
    if (row < 0 || row >= rowCount())
        return -1;
    // The column from the cell geometry of the first row (mirroring included).
    for (int column = 0; column < Columns; ++column) {
        const int index = row * Columns + column;
        // The last row may be only partly filled.
        if (index >= m_count)
            break;
        if (cellRect(index).contains(viewportPos))
            return index;
    }
    return -1;
}

void AnswerSheetGrid::scrollToCell(int index)
{
    if (index < 0 || index >= m_count)
        return;
    const int pitch = rowPitch();
    // The row's band runs from top to top + pitch + gap. The bar scrolls up so the band starts at
    // the top of the view, or down so the band ends at the bottom of the view.
    const int top = (index / Columns) * pitch;
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top);
    else if (top + pitch + m_gap > bar->value() + viewport()->height())
        bar->setValue(top + pitch + m_gap - viewport()->height());
}

void AnswerSheetGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = cellSide();
    const int pitch = side + m_gap;
    const QRect dirty = event->rect();
    const int scroll = verticalScrollBar()->value();
    // Only the rows crossing the dirty rectangle are drawn, which keeps the cost independent of
    // the question count.
    const int firstRow = std::max(0, (dirty.top() + scroll - m_gap) / pitch);
    const int lastRow = std::min(rowCount() - 1, (dirty.bottom() + scroll) / pitch);
    QFont font = painter.font();
    // The number is two fifths of the cell side high, at least 6 pixels.
    font.setPixelSize(std::max(6, side * 2 / 5));
    painter.setFont(font);
    const qreal radius = side * 0.18;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const int index = row * Columns + column;
            if (index >= m_count)
                break;
            const QRectF cell =
                QRectF(cellRect(index)).adjusted(m_border / 2, m_border / 2, -m_border / 2, -m_border / 2);
            // Colours come from the callback on every paint; the grid keeps no answer state of its
            // own.
            const CellColors colors = m_colorsOf(index, index == m_hovered);
            painter.setPen(QPen(colors.border, m_border));
            painter.setBrush(colors.fill);
            painter.drawRoundedRect(cell, radius, radius);
            painter.setPen(colors.number);
            painter.drawText(cell, Qt::AlignCenter, QString::number(index + 1));
        }
    }
}

void AnswerSheetGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void AnswerSheetGrid::setHovered(int index)
{
    // Nothing changes for an unchanged index. Otherwise only the old and the new cells are
    // repainted.
    if (m_hovered == index)
        return;
    const int before = m_hovered;
    m_hovered = index;
    if (before >= 0)
        viewport()->update(cellRect(before));
    if (index >= 0)
        viewport()->update(cellRect(index));
}

void AnswerSheetGrid::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(cellAt(event->position().toPoint()));
}

void AnswerSheetGrid::mousePressEvent(QMouseEvent* event)
{
    // A press with any other button clears the pressed cell, so its release cannot click.
    m_pressed = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
}

void AnswerSheetGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const int index = cellAt(event->position().toPoint());
    // Releasing over a different cell, or over none, cancels the click.
    if (event->button() == Qt::LeftButton && index >= 0 && index == m_pressed)
        Q_EMIT cellClicked(index);
    m_pressed = -1;
}

void AnswerSheetGrid::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    setHovered(-1);
}

bool AnswerSheetGrid::viewportEvent(QEvent* event)
{
    // Leaving the viewport clears the hover; leaveEvent does the same for the widget itself.
    if (event->type() == QEvent::Leave)
        setHovered(-1);
    // The view narrows when the scroll bar appears: the cells shrink, so the rows and the range change.
    if (event->type() == QEvent::Resize && !m_fitting) {
        // The flag stops the recursion: updateScrollBar can change the viewport margins, which
        // resizes the viewport and brings another Resize here.
        m_fitting = true;
        updateScrollBar();
        m_fitting = false;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
