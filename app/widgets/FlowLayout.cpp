/*
 * Places the layout's items in rows starting at the left edge of the content area, and starts a
 * new row when the next item would pass the right edge. Each placed rectangle is mirrored when the
 * owner widget is right to left. One private pass, arrange, serves two callers: setGeometry
 * applies the positions, and heightForWidth only measures the height a given width needs. The
 * layout owns the items it holds and deletes them in the destructor; an item removed with takeAt
 * passes to the caller.
 */
#include "FlowLayout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    qDeleteAll(m_items);
}

void FlowLayout::setSpacings(int horizontal, int vertical)
{
    m_horizontal = horizontal;
    m_vertical = vertical;
    // The owner has to lay out again, because the gaps change every row break and position.
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    // An index outside the list gives null instead of touching the list.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    // The rectangle has zero height and apply is false, so this call only measures. For a width of
    // 200, items 80 wide and a gap of 10, the third item would start at 180 and end at 260, so it
    // wraps to a second row.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // Any item can stand alone on its own row, so the minimum is the widest and tallest single
    // item minimum, not a sum.
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const QWidget* owner = parentWidget();
    // A layout with no parent widget is treated as left to right.
    const Qt::LayoutDirection direction = owner ? owner->layoutDirection() : Qt::LeftToRight;
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // Checking x > area.x() keeps the first item of a row on that row even when it is wider
        // than the area, so a row is never left empty. With the area spanning 0 to 99, x at 90 and
        // an item 20 wide, 110 > 100 and the item wraps.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + m_vertical;
            lineHeight = 0;
        }
        if (apply)
            item->setGeometry(QStyle::visualRect(direction, area, QRect(QPoint(x, y), size)));
        x += size.width() + m_horizontal;
        lineHeight = std::max(lineHeight, size.height());
    }
    const QMargins margins = contentsMargins();
    // y already includes the top margin through area, so only the bottom margin is added. With no
    // visible items the result is just the top margin plus the bottom margin.
    return y + lineHeight - rect.y() + margins.bottom();
}
