/*
 * Installs window shortcuts on the root widget and an application-wide event filter. Both the back
 * shortcut and the mouse's back button act through pressBackButton on whatever page the stack
 * shows at that moment. The filter does two jobs: it claims ShortcutOverride for widgets inside
 * the active pop-up, and it turns back-button presses in the root's window into a back action.
 */
#include "desktop_shortcuts.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "page_chrome.h"
#include "page_stack_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QShortcut>

DesktopShortcuts::DesktopShortcuts(QWidget* root, PageStackView* pages, Router& router)
    : QObject(root)
    , _root(root)
    , _pages(pages)
{
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), root), &QShortcut::activated, root,
            [root] { root->window()->close(); });
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), root), &QShortcut::activated, pages,
            [pages] { pressBackButton(pages->currentPage()); });
    // The router is captured by reference, so it must outlive the root's shortcuts.
    connect(new QShortcut(QKeySequence::Find, root), &QShortcut::activated, root, [&router, pages] {
        // If the search page is already current, no second one is pushed; the keyboard goes to the
        // current page instead.
        if (router.currentLocation() != RoutePaths::search())
            router.push(RoutePaths::search());
        else if (QWidget* search = pages->currentPage())
            search->setFocus(Qt::ShortcutFocusReason);
    });
    qApp->installEventFilter(this);
}

bool DesktopShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    // An open pop-up (a drop-down's list, a menu) has the keyboard to itself:
    // Enter chooses in it and Escape closes it, no shortcut of the window or
    // of its pages fires meanwhile.
    if (event->type() == QEvent::ShortcutOverride) {
        QWidget* popup = QApplication::activePopupWidget();
        auto* widget = qobject_cast<QWidget*>(watched);
        // Accepting ShortcutOverride makes Qt deliver the key to the widget as an ordinary key
        // press instead of firing a shortcut. Returning false still lets the event reach it.
        if (popup && widget && widget->window() == popup)
            event->accept();
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::BackButton)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Back presses in other windows, such as dialogs, are left to them.
    if (!widget || widget->window() != _root->window())
        return false;
    // The press is swallowed exactly when pressBackButton reports that it acted.
    return pressBackButton(_pages->currentPage());
}
