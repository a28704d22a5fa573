#include "route_paths.h"

#include <QUrl>

namespace {

QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString withQuery(const QString& path, const QString& key, const QString& value)
{
    return value.isEmpty() ? path : path + u'?' + key + u'=' + encoded(value);
}

} // namespace

namespace RoutePaths {

QString home()
{
    return QStringLiteral("/");
}

QString search()
{
    return QStringLiteral("/search");
}

QString reference(const QString& tab)
{
    return withQuery(QStringLiteral("/reference"), QStringLiteral("tab"), tab);
}

QString accounts(const QString& view)
{
    return withQuery(QStringLiteral("/reference/accounts"), QStringLiteral("view"), view);
}

QString account(const QString& id)
{
    return QStringLiteral("/reference/comptes/") + encoded(id);
}

QString text(const QString& id)
{
    return QStringLiteral("/reference/textes/") + encoded(id);
}

QString statement(const QString& id)
{
    return QStringLiteral("/reference/etats/") + encoded(id);
}

QString learn()
{
    return QStringLiteral("/learn");
}

QString newSession()
{
    return QStringLiteral("/learn/session/new");
}

QString guidedReading(const QString& id)
{
    return QStringLiteral("/learn/guided/") + encoded(id);
}

QString profile()
{
    return QStringLiteral("/profile");
}

QString library(const QString& tab)
{
    return withQuery(QStringLiteral("/library"), QStringLiteral("tab"), tab);
}

QString help()
{
    return QStringLiteral("/profile/help");
}

} // namespace RoutePaths
