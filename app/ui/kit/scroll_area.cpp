#include "scroll_area.h"

#include "scroll_bar.h"

namespace ui {

ScrollArea::ScrollArea(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // No stop of its own: Tab goes to the controls inside, which it scrolls into view.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useThemedScrollBars(this);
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
