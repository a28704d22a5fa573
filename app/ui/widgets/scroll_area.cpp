/*
 * Sets up a frameless scroll area that only scrolls vertically, stretches its content to the
 * viewport width and paints no background, so the parent's background shows through.
 */
#include "scroll_area.h"

namespace ui {

ScrollArea::ScrollArea(QWidget* content, QWidget* parent)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    if (content) {
        content->setAutoFillBackground(false);
        setWidget(content);
    }
}

} // namespace ui
