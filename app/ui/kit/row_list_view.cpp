#include "row_list_view.h"

#include "scroll_bar.h"

#include <QFocusEvent>
#include <QResizeEvent>

namespace ui {

RowListView::RowListView(QWidget* parent)
    : Themed<QListView>(parent)
{
    setResizeMode(QListView::Adjust);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useThemedScrollBars(this);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

double RowListView::rowWidth(const QStyleOptionViewItem& option)
{
    if (auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

void RowListView::focusInEvent(QFocusEvent* event)
{
    Themed<QListView>::focusInEvent(event);
    // From the keyboard only (a click sets the row itself), on the first row in view.
    const bool fromKeys = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (fromKeys && !currentIndex().isValid())
        if (const QModelIndex first = indexAt(QPoint(1, 1)); first.isValid())
            setCurrentIndex(first);
}

void RowListView::resizeEvent(QResizeEvent* event)
{
    Themed<QListView>::resizeEvent(event);
    // A list without a wrapping flow does not lay out again for a new width.
    // Deferred: a layout made here could show the scroll bar, whose resize
    // would lay out anew inside this one, which would then win with the
    // rows measured at the old width.
    if (viewport()->width() != _layoutWidth) {
        _layoutWidth = viewport()->width();
        scheduleDelayedItemsLayout();
        rowsRelaidOut();
    }
}

void RowListView::themeChanged()
{
    scheduleDelayedItemsLayout();
    rowsRelaidOut();
    viewport()->update();
}

} // namespace ui
