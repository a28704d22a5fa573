#pragma once

#include <QPointer>
#include <QScrollArea>

namespace ui {

// A vertical scroller for page content: no frame, no background of its own
// (the page's shows through), the content as wide as the view. The control
// with the keyboard focus stays in view: when it takes the focus, and when
// the content is laid out anew under it. The keys a browser pages with, when
// the control with the focus leaves them, scroll it: Page Up and Page Down,
// Space and Shift+Space by a page, Home and End to either end.
class ScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollArea(QWidget* content = nullptr, QWidget* parent = nullptr);
    ~ScrollArea() override;

    // Use this rather than setWidget(), which gives the content a background.
    void setContent(QWidget* content);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followFocus(QWidget* focus);
    void showFocusLater();
    void showFocus();

    QMetaObject::Connection _focusFollower;
    QPointer<QWidget> _focus;
    bool _showQueued = false;
};

} // namespace ui
