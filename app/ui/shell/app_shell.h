#pragma once

#include "shell_layout.h"
#include "ui/kit/themed.h"

#include <QPointer>
#include <QWidget>

class BottomNavigationBar;
class NavigationRail;
class Router;

// The frame around every page: the page itself, and the main navigation the
// path and the space allow (side rail, bottom bar or none). It has no app bar
// of its own; each screen brings one.
class AppShell : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    // Follows the router's current path; `child` shows the current page.
    AppShell(Router& router, QWidget* child, QWidget* parent = nullptr);

    QString currentPath() const { return _currentPath; }
    void setCurrentPath(const QString& path);

    const ShellLayout& shellLayout() const { return _layout; }
    QWidget* child() const { return _child; }
    NavigationRail* rail() const { return _rail; }
    BottomNavigationBar* bottomBar() const { return _bottomBar; }

    // The destination to highlight for a path: "/" → 0, "/reference…" → 1,
    // "/learn…" → 2, anything else → 0.
    static int _selectedIndex(const QString& currentPath);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The theme carries the user's text scale, which decides whether the rail extends.
    void themeChanged() override { relayout(); }

private:
    void relayout();
    void goToDestination(int index);

    Router& _router;
    QPointer<QWidget> _child;
    QString _currentPath;
    ShellLayout _layout;
    NavigationRail* _rail;
    BottomNavigationBar* _bottomBar;
};
