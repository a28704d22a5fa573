/*
 * Wraps the current page with the main navigation and keeps both in step with the router. Every
 * route change, resize, theme change and layout request funnels into relayout. relayout asks
 * ShellLayout what to show, highlights the destination for the path, and places the rail, the
 * bottom bar and the page. The rail and bar only emit indices. goToDestination turns those into
 * router calls, and pagesChanged brings the new path back through setCurrentPath. The page is held
 * by a QPointer, so a destroyed page is simply skipped.
 */
#include "app_shell.h"

#include "bottom_navigation_bar.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "navigation_rail.h"
#include "shell_destinations.h"

#include <QPainter>

AppShell::AppShell(Router& router, QWidget* child, QWidget* parent)
    : Themed<QWidget>(parent)
    , _router(router)
    , _child(child)
    , _rail(new NavigationRail(this))
    , _bottomBar(new BottomNavigationBar(this))
{
    setObjectName(QStringLiteral("appShell"));
    // The page becomes a child of the shell, so relayout sets its geometry in shell coordinates.
    _child->setParent(this);
    connect(_rail, &NavigationRail::destinationSelected, this, &AppShell::goToDestination);
    connect(_bottomBar, &BottomNavigationBar::destinationSelected, this, &AppShell::goToDestination);
    connect(_rail, &NavigationRail::profileRequested, this, [this] { _router.go(RoutePaths::profile()); });
    connect(&_router, &Router::pagesChanged, this, [this] { setCurrentPath(_router.currentPath()); });
    // Taken now so the first relayout already highlights the right destination, before any
    // pagesChanged arrives.
    _currentPath = _router.currentPath();
    relayout();
}

int AppShell::_selectedIndex(const QString& currentPath)
{
    // Exact match only, because "/" begins every path and startsWith would catch them all.
    if (currentPath == QLatin1String("/"))
        return 0;
    if (currentPath.startsWith(QLatin1String("/reference")))
        return 1;
    if (currentPath.startsWith(QLatin1String("/learn")))
        return 2;
    return 0;
}

void AppShell::goToDestination(int index)
{
    // Top-level entries go: the page stack is replaced, not pushed.
    _router.go(shellDestinations[std::size_t(index)].route());
}

void AppShell::setCurrentPath(const QString& path)
{
    _currentPath = path;
    relayout();
}

void AppShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void AppShell::relayout()
{
    _layout = ShellLayout::decide(_currentPath, size(), theme().textScale);
    const int index = _selectedIndex(_currentPath);
    _rail->setSelectedIndex(index);
    _bottomBar->setSelectedIndex(index);
    _rail->setExtended(_layout.railExtended);
    _rail->setVisible(_layout.showRail);
    _bottomBar->setVisible(_layout.showBottomBar);

    QRect area = rect();
    if (_layout.showRail) {
        // From the hint, not the current width: the rail's labels may just have
        // grown with the text size, and the page must start after them.
        const int railWidth = _rail->sizeHint().width();
        _rail->setGeometry(0, 0, railWidth, height());
        // A rail 80 wide puts the page at x 81. That leaves column 80 free for the 1-pixel divider
        // paintEvent draws.
        area.setLeft(railWidth + 1); // the divider
    }
    if (_layout.showBottomBar) {
        const int barHeight = _bottomBar->sizeHint().height();
        _bottomBar->setGeometry(0, height() - barHeight, width(), barHeight);
        // QRect's bottom is inclusive. In an 800-high shell with an 80-high bar, the bar starts at
        // 720 and the page ends at row 719.
        area.setBottom(height() - barHeight - 1);
    }
    if (_child) {
        QRect page = area;
        if (_layout.wide && area.width() > ShellLayout::maxPageWidth) {
            // Wide pages are capped, centred and top-aligned; narrower ones are not stretched.
            page.setWidth(ShellLayout::maxPageWidth);
            // With a 1240-wide area from x 81 and a cap of 840, the page starts at 81 + 200 = 281.
            page.moveLeft(area.left() + (area.width() - ShellLayout::maxPageWidth) / 2);
        }
        _child->setGeometry(page);
    }
    update();
}

bool AppShell::event(QEvent* event)
{
    // The rail asks for a new width when its labels or form change.
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    // The event still reaches the base class, so layout requests are not swallowed.
    return Themed<QWidget>::event(event);
}

void AppShell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), color(ColorRole::PageBackground));
    // The divider fills the pixel column just right of the rail, the one relayout left free.
    if (_layout.showRail)
        painter.fillRect(QRect(_rail->geometry().right() + 1, 0, 1, height()),
                         color(theme().components.divider.color));
}
