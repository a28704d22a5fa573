#pragma once

#include <QHash>
#include <QSet>
#include <QStackedWidget>

class Providers;
class Router;
class ScreenTable;
struct RouterPage;

// The shell's page stack: one widget per page of the router, built from the
// route's screen when the page appears and kept while it stays on the stack,
// so a page below a pushed one keeps its scroll position and field texts.
class PageStackView : public QStackedWidget {
    Q_OBJECT
public:
    PageStackView(Router& router, const ScreenTable& screens, Providers& providers,
                  QWidget* parent = nullptr);

    QWidget* currentPage() const { return currentWidget(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    void syncOnce();
    QWidget* buildPage(const RouterPage& page);
    // A path that matches no route, or a route without a screen yet.
    QWidget* unknownPathPage(const QString& path);
    // A page leaving the stack that shows the same path as `page` and can
    // follow it in place (see RoutedPage), or null.
    QWidget* takeFollowingPage(const RouterPage& page, const QSet<quint64>& live);

    Router& _router;
    const ScreenTable& _screens;
    Providers& _providers;
    QHash<quint64, QWidget*> _pageWidgets;
    QHash<quint64, QString> _pagePaths;
    bool _syncing = false;
    bool _resyncPending = false;
};
