#include "content_path.h"

std::optional<QString> readerPathFor(const QString& contentType, const QString& contentId)
{
    if (contentType == u"account")
        return QStringLiteral("/reference/comptes/") + contentId;
    if (contentType == u"text")
        return QStringLiteral("/reference/textes/") + contentId;
    if (contentType == u"statement")
        return QStringLiteral("/reference/etats/") + contentId;
    if (contentType == u"guided")
        return QStringLiteral("/learn/guided/") + contentId;
    return std::nullopt;
}
