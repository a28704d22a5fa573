/*
 * Decides which paths get the full-window layout by testing them against text prefixes taken from
 * the route patterns, so a changed pattern moves its prefix with it.
 */
#include "app_routes.h"

#include "route_patterns.h"

#include <algorithm>

namespace {

// "/learn/session" for "/learn/session/new": the set-up page and every question below it.
QString parentOf(QLatin1StringView pattern)
{
    // Cuts at the last slash: "/learn/session/new" gives "/learn/session".
    return QString(pattern.first(pattern.lastIndexOf(QLatin1Char('/'))));
}

} // namespace

// fixedPrefix stops before the parameter, so "/learn/guided/7" matches "/learn/guided/" while the
// "/learn/guided" list page does not.
const QStringList AppRoutes::fullFocusPrefixes = {
    parentOf(RoutePatterns::newSession),
    RoutePatterns::certificationExam,
    RoutePatterns::fixedPrefix(RoutePatterns::account),
    RoutePatterns::fixedPrefix(RoutePatterns::text),
    RoutePatterns::fixedPrefix(RoutePatterns::statement),
    RoutePatterns::fixedPrefix(RoutePatterns::guidedReading),
};

bool AppRoutes::isFullFocus(const QString& path)
{
    return std::any_of(fullFocusPrefixes.cbegin(), fullFocusPrefixes.cend(),
                       [&](const QString& prefix) { return path.startsWith(prefix); });
}
