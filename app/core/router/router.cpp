/*
 * Keeps a stack of pages, each a matched location with an id from a counter, so two pages at one
 * location stay distinct; every change emits pagesChanged.
 */
#include "router.h"

Router::Router(QObject* parent)
    : QObject(parent)
{
    // The stack starts holding the home page.
    _pages.append(makePage(QStringLiteral("/")));
}

RouterPage Router::makePage(const QString& location)
{
    return RouterPage{_nextId++, matchLocation(location)};
}

void Router::go(const QString& location)
{
    // Going to the location of the bottom page keeps that page (and what it holds).
    if (_pages.constFirst().match.location == location) {
        // Comparison is on the exact location text, so "/learn/" and "/learn" count as different
        // locations.
        if (_pages.size() == 1)
            return;
        _pages.resize(1);
    } else {
        _pages = {makePage(location)};
    }
    emit pagesChanged();
}

void Router::push(const QString& location)
{
    _pages.append(makePage(location));
    emit pagesChanged();
}

void Router::pop()
{
    if (!canPop())
        return;
    _pages.removeLast();
    emit pagesChanged();
}

void Router::replace(const QString& location)
{
    _pages.last() = makePage(location);
    emit pagesChanged();
}
