#pragma once

#include "route_table.h"

#include <QObject>
#include <QVector>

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

signals:
    // After every change of the page stack.
    void pagesChanged();

private:
    RouterPage makePage(const QString& location);

    QVector<RouterPage> _pages;
    quint64 _nextId = 1;
};
