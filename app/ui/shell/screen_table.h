#pragma once

#include "core/router/route_table.h"

#include <QHash>

#include <functional>

class Providers;
class QWidget;

// The screen of each route: what the page stack builds for a matched
// location. Routes without a screen show the not-found page.
class ScreenTable {
public:
    // Makes a screen for a matched route; the match carries the path and
    // query parameters as the route reads them.
    using ScreenBuilder = std::function<QWidget*(const RouteMatch&, Providers&)>;

    // Registers the screen of a route, named by its pattern as the route
    // table writes it ("/reference/comptes/:id"); a later registration
    // replaces an earlier one. Throws std::invalid_argument for a pattern
    // outside the table.
    void registerScreen(const QString& pattern, ScreenBuilder builder);
    // The builder for a match, or null when the path matches no route or the
    // route has no screen yet.
    const ScreenBuilder* screenBuilder(const RouteMatch& match) const;

private:
    QHash<int, ScreenBuilder> _builders;
};
