#pragma once

#include <QScrollArea>

namespace ui {

// A vertical scroller for page content: no frame, no background of its own
// (the page's shows through), the content as wide as the view.
class ScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollArea(QWidget* content = nullptr, QWidget* parent = nullptr);

    // Use this rather than setWidget(), which gives the content a background.
    void setContent(QWidget* content);
};

} // namespace ui
