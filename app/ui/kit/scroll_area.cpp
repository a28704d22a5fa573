#include "scroll_area.h"

namespace ui {

ScrollArea::ScrollArea(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    if (content)
        setContent(content);
}

void ScrollArea::setContent(QWidget* content)
{
    setWidget(content);
    // setWidget() makes it paint a background; the page's should show.
    content->setAutoFillBackground(false);
}

} // namespace ui
