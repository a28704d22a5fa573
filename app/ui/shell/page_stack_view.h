#pragma once

#include <QHash>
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

private:
    void sync();
    void syncOnce();
    QWidget* buildPage(const RouterPage& page);

    Router& _router;
    const ScreenTable& _screens;
    Providers& _providers;
    QHash<quint64, QWidget*> _pageWidgets;
    bool _syncing = false;
    bool _resyncPending = false;
};
