/*
 * Paints an answer sheet: a top header strip, row labels down the leading side, and a grid of
 * cells laid out row by row. The cell count, the current index, the subject and the
 * pixels-per-unit scale are set from outside. Each cell's text and colour come from the cellOf
 * callback at paint time. setUnit also fixes the widget size from sizeHint, so it should run
 * before the grid is shown.
 */
#include "HallAnswerGrid.h"

#include "widgets/Palette.h"

#include <QPainter>

#include <cmath>

namespace {
const QColor HeaderFill{0x62, 0xA7, 0xF1};
const QColor GridLine{0xA0, 0xA4, 0xAA};
} // namespace

HallAnswerGrid::HallAnswerGrid(CellOf cellOf, QWidget* parent) : QWidget(parent), m_cellOf(std::move(cellOf))
{
    setObjectName(QStringLiteral("hallAnswerGrid"));
    // The fixed size policy leaves the size to setUnit, which sets it from sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void HallAnswerGrid::setSubject(int subject)
{
    if (subject == m_subject)
        return;
    m_subject = subject;
    update();
}

int HallAnswerGrid::rows() const
{
    // Ten rows hold the 100 (or 50) questions of an exam; a longer list adds rows of smaller cells.
    return std::max(Rows, (m_count + columns() - 1) / columns());
}

void HallAnswerGrid::setCount(int count)
{
    if (count == m_count)
        return;
    // A negative count is stored as 0, so no cells are drawn.
    m_count = std::max(0, count);
    update();
}

void HallAnswerGrid::setCurrent(int current)
{
    if (current == m_current)
        return;
    // The index is not range-checked; a value outside the drawn cells highlights none.
    m_current = current;
    update();
}

void HallAnswerGrid::setUnit(double pixelsPerUnit)
{
    m_unit = pixelsPerUnit;
    // The widget size follows the unit.
    setFixedSize(sizeHint());
    update();
}

void HallAnswerGrid::setLabelFont(const QFont& font)
{
    m_labelFont = font;
    update();
}

void HallAnswerGrid::setCellFont(const QFont& font)
{
    m_cellFont = font;
    update();
}

QSize HallAnswerGrid::sizeHint() const
{
    // The extra pixel on each side keeps the outer grid lines inside the widget.
    return {int(std::ceil(WidthUnits * m_unit)) + 1, int(std::ceil(headerHeight() + GridHeightUnits * m_unit)) + 1};
}

QRectF HallAnswerGrid::headerRect(int column) const
{
    const double height = headerHeight();
    // Subject 1 uses square header cells; any other subject uses cells 1.85 times as wide as high.
    const double width = m_subject == 1 ? height : height * 1.85;
    return {column * width, 0, width, height};
}

QRectF HallAnswerGrid::labelRect(int row) const
{
    const double side = headerHeight();
    const double height = (WidthUnits * m_unit - side) / Rows;
    return {0, side + row * height, side, height};
}

QString HallAnswerGrid::headerText(int column) const
{
    // Column 0 is the empty corner above the row labels.
    return column == 0 ? QString() : QString::number(column) + QStringLiteral("行");
}

QRectF HallAnswerGrid::cellRect(int index) const
{
    const double left = headerHeight();
    const double width = (WidthUnits * m_unit - left) / columns();
    const double height = GridHeightUnits * m_unit / rows();
    // Cells fill row by row: with 10 columns, index 23 is in row 2, column 3.
    return {left + (index % columns()) * width, headerHeight() + (index / columns()) * height, width, height};
}

void HallAnswerGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Draws a header or row-label cell: a filled, outlined box with centred text in the label
    // font.
    const auto labelCell = [&painter, this](const QRectF& rect, const QString& text) {
        painter.setPen(QPen(GridLine, 1));
        painter.setBrush(HeaderFill);
        painter.drawRect(rect);
        painter.setFont(m_labelFont);
        painter.setPen(Palette::TextSecondary);
        painter.drawText(rect, Qt::AlignCenter, text);
    };
    for (int column = 0; column < headerCount(); ++column)
        labelCell(headerRect(column), headerText(column));
    for (int row = 0; row < Rows; ++row)
        labelCell(labelRect(row), QString::number(row + 1) + QStringLiteral("行"));
    painter.setFont(m_cellFont);
    // Only cells below m_count are drawn; the rest of the grid area stays empty.
    for (int index = 0; index < m_count; ++index) {
        const QRectF rect = cellRect(index);
        painter.setPen(QPen(GridLine, 0.5));
        painter.setBrush(index == m_current ? Palette::Brand : Palette::Surface);
        painter.drawRect(rect);
        const Cell cell = m_cellOf(index);
        // A cell with no text is drawn as a box only, so its text colour is not used.
        if (cell.text.isEmpty())
            continue;
        painter.setPen(cell.colour);
        painter.drawText(rect, Qt::AlignCenter, cell.text);
    }
}
