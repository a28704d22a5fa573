/*
 * Maps a content type to its reader path by exact, case-sensitive comparison with four names;
 * RoutePaths percent-encodes the id.
 */
#include "content_path.h"

#include "route_paths.h"

std::optional<QString> readerPathFor(const QString& contentType, const QString& contentId)
{
    if (contentType == u"account")
        return RoutePaths::account(contentId);
    if (contentType == u"text")
        return RoutePaths::text(contentId);
    if (contentType == u"statement")
        return RoutePaths::statement(contentId);
    if (contentType == u"guided")
        return RoutePaths::guidedReading(contentId);
    return std::nullopt;
}
