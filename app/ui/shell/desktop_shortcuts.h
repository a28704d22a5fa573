#pragma once

#include <QObject>

class PageStackView;
class QWidget;

// What a desktop user expects of any window: Ctrl+Q closes it (closing the
// main window quits), Alt+Left and the mouse's back button press the current
// page's back arrow, when it has one.
class DesktopShortcuts : public QObject {
    Q_OBJECT
public:
    DesktopShortcuts(QWidget* root, PageStackView* pages);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _root;
    PageStackView* _pages;
};
