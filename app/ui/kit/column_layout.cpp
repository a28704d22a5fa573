/*
 * ColumnLayout is a QLayout that stacks its items top to bottom. One routine, arrange, both
 * measures the column (for sizeHint and heightForWidth) and places the items (from setGeometry),
 * so the height asked for always matches the placement. Spacer items add their own height with no
 * spacing, and items reported empty take no room at all.
 */
#include "column_layout.h"

#include <QWidget>

#include <algorithm>

namespace ui {

ColumnLayout::ColumnLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

ColumnLayout::~ColumnLayout()
{
    // The layout owns its items and deletes whatever is left; takeAt returns null once the list is
    // empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ColumnLayout::addSpacing(int height)
{
    addItem(new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed));
    // An item added through addItem does not invalidate the layout by itself.
    invalidate();
}

void ColumnLayout::addItem(QLayoutItem* item)
{
    _items.append(item);
}

QLayoutItem* ColumnLayout::takeAt(int index)
{
    if (index < 0 || index >= _items.size())
        return nullptr;
    invalidate();
    return _items.takeAt(index);
}

Qt::Orientations ColumnLayout::expandingDirections() const
{
    Qt::Orientations directions;
    // The column expands in any direction in which at least one of its items does.
    for (const QLayoutItem* item : _items)
        directions |= item->expandingDirections();
    return directions;
}

QSize ColumnLayout::sizeHint() const
{
    // The widest item's width; the height is the one for that width.
    int width = 0;
    for (const QLayoutItem* item : _items)
        if (!item->isEmpty())
            width = std::max(width, item->sizeHint().width());
    const QMargins m = contentsMargins();
    width += m.left() + m.right();
    return {width, heightForWidth(width)};
}

QSize ColumnLayout::minimumSize() const
{
    // As narrow as the widest item; the height follows the width given.
    int width = 0;
    for (const QLayoutItem* item : _items)
        if (!item->isEmpty())
            width = std::max(width, item->minimumSize().width());
    const QMargins m = contentsMargins();
    // The minimum height is only the margins, because the real height follows the width the parent
    // gives.
    return {width + m.left() + m.right(), m.top() + m.bottom()};
}

void ColumnLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ColumnLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int y = area.y();
    bool first = true;
    for (QLayoutItem* item : _items) {
        if (item->spacerItem()) {
            // A spacer adds its height but does not count as the first item, so the next item
            // still gets spacing before it, unless it is the first.
            y += item->sizeHint().height();
            continue;
        }
        if (item->isEmpty())
            continue;
        if (!first)
            y += spacing();
        first = false;
        // Measured at the width the item will take: the column's, or its own maximum.
        const int width = std::max(0, std::min(area.width(), item->maximumSize().width()));
        const int height =
            item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        if (apply)
            item->setGeometry(QRect(area.x() + (area.width() - width) / 2, y, width, height));
        y += height;
    }
    // Measured from the rect's top, so it includes the top margin: with no margins, items of 30
    // and 40 and a spacing of 8 give 78.
    return y - rect.y() + contentsMargins().bottom();
}

} // namespace ui
