/*
 * Wraps items left to right into lines. arrange does both the measuring, for heightForWidth, and
 * the placing, for setGeometry, so the two always agree.
 */
#include "flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace ui {

FlowLayout::FlowLayout(QWidget* parent, int spacing)
    : QLayout(parent)
    , _gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // takeAt returns null once the list is empty, which ends the loop after every item is deleted.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    _items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= _items.size())
        return nullptr;
    return _items.takeAt(index);
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as the widest item; the height follows the width given.
    QSize size;
    for (const QLayoutItem* item : _items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : _items) {
        if (item->isEmpty())
            continue;
        // An item wider than the line takes the line and grows in height (a chip that wraps).
        QSize hint = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
        if (item->hasHeightForWidth())
            hint.setHeight(item->heightForWidth(hint.width()));
        // The first item of a line never wraps, so an oversized item still gets a line of its own.
        // With a width of 300 and a gap of 8, items 120 wide sit at 0 and 128; the third would end
        // at 376 and so moves down.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + _gap;
            lineHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + _gap;
        lineHeight = std::max(lineHeight, hint.height());
    }
    // The top margin is already inside y, so the result spans both margins; an empty layout yields
    // the margins alone.
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}

} // namespace ui
