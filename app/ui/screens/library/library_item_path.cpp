/*
 * Maps a library entry's content type, matched exactly among four known types, to the route of its
 * page with the id passed through.
 */
#include "library_item_path.h"

#include "core/router/route_paths.h"

QString libraryItemPath(const QString& contentType, const QString& contentId)
{
    if (contentType == QLatin1String("account"))
        return RoutePaths::account(contentId);
    if (contentType == QLatin1String("text"))
        return RoutePaths::text(contentId);
    if (contentType == QLatin1String("statement"))
        return RoutePaths::statement(contentId);
    if (contentType == QLatin1String("guided"))
        return RoutePaths::guidedReading(contentId);
    return RoutePaths::home();
}
