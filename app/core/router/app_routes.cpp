#include "app_routes.h"

#include <algorithm>

const QStringList AppRoutes::fullFocusPrefixes = {
    QStringLiteral("/learn/session"),      QStringLiteral("/learn/certification/exam"),
    QStringLiteral("/reference/comptes/"), QStringLiteral("/reference/textes/"),
    QStringLiteral("/reference/etats/"),   QStringLiteral("/learn/guided/"),
};

bool AppRoutes::isFullFocus(const QString& path)
{
    return std::any_of(fullFocusPrefixes.cbegin(), fullFocusPrefixes.cend(),
                       [&](const QString& prefix) { return path.startsWith(prefix); });
}
