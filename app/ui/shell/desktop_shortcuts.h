#pragma once

#include <QObject>

class PageStackView;
class QWidget;
class Router;

// What a desktop user expects of any window: Ctrl+Q closes it (closing the
// main window quits), Alt+Left and the mouse's back button press the current
// page's back arrow, when it has one; Ctrl+F opens the search page on top
// (or puts the keyboard back in its field). While a pop-up is open, the keys
// are the pop-up's alone.
class DesktopShortcuts : public QObject {
    Q_OBJECT
public:
    DesktopShortcuts(QWidget* root, PageStackView* pages, Router& router);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _root;
    PageStackView* _pages;
};
