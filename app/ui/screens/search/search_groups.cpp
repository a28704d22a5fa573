/*
 * Holds the filter labels and the rule for which result groups each label shows. Filters are
 * compared by their label text, so any other string yields no group.
 */
#include "search_groups.h"

using namespace Qt::StringLiterals;

QStringList searchFilters()
{
    return {u"Tous"_s, u"Comptes"_s, u"Textes"_s, u"États"_s};
}

QList<SearchGroup> visibleSearchGroups(const SearchResults& results, const QString& filter)
{
    const bool all = filter == u"Tous"_s;
    QList<SearchGroup> groups;
    if (all && !results.accounts.isEmpty())
        groups << SearchGroup::Accounts;
    if ((all || filter == u"Textes"_s) && !results.texts.isEmpty())
        groups << SearchGroup::Texts;
    if ((all || filter == u"États"_s) && !results.statements.isEmpty())
        groups << SearchGroup::Statements;
    // Under "Tous" the accounts were already added above when they have hits, so this adds them
    // only for "Comptes", and with no hits adds them too.
    if (filter == u"Comptes"_s)
        groups << SearchGroup::Accounts;
    return groups;
}

bool queryStartsWithDigit(const QString& query)
{
    // Compares the first UTF-16 unit to '0'..'9', so digits of other scripts do not count.
    return !query.isEmpty() && query.front() >= u'0' && query.front() <= u'9';
}
