#pragma once

#include <QString>

// The page a favourite or a history entry reopens, by its content type and
// id; an unknown type opens the home page.
QString libraryItemPath(const QString& contentType, const QString& contentId);
