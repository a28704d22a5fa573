#pragma once

#include "route_table.h"

#include <QHash>
#include <QObject>
#include <QVector>

#include <functional>

class Providers;
class QWidget;

// One page of the stack: the location it shows, resolved against the table.
// The id tells pages apart when the same location is pushed twice.
struct RouterPage {
    quint64 id = 0;
    RouteMatch match;
};

// The application's router: the page stack shown inside the shell. Screens
// move only with path strings: go (the stack becomes that one page), push,
// pop, replace the top page. There are no guards and no redirects.
class Router : public QObject {
    Q_OBJECT
public:
    // Makes a screen for a matched route; the match carries the path and
    // query parameters as the route reads them.
    using ScreenBuilder = std::function<QWidget*(const RouteMatch&, Providers&)>;

    // Opens at "/".
    explicit Router(QObject* parent = nullptr);

    void go(const QString& location);
    void push(const QString& location);
    // Does nothing when no page lies below.
    void pop();
    void replace(const QString& location);
    bool canPop() const { return _pages.size() > 1; }

    const QVector<RouterPage>& pages() const { return _pages; }
    const RouterPage& currentPage() const { return _pages.constLast(); }
    // Path of the current location, without its query: what the shell reads.
    QString currentPath() const { return currentPage().match.path; }
    QString currentLocation() const { return currentPage().match.location; }

    // Registers the screen of a route, named by its pattern as the table
    // writes it ("/reference/comptes/:id"). Throws std::invalid_argument for
    // a pattern outside the table.
    void registerScreen(const QString& pattern, ScreenBuilder builder);
    // The builder for a match, or null when the path matches no route or the
    // route has no screen yet (the not-found page stands in).
    const ScreenBuilder* screenBuilder(const RouteMatch& match) const;

signals:
    // After every change of the page stack.
    void pagesChanged();

private:
    RouterPage makePage(const QString& location);

    QVector<RouterPage> _pages;
    QHash<int, ScreenBuilder> _builders;
    quint64 _nextId = 1;
};
