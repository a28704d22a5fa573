#pragma once

#include "core/search/search_results.h"

#include <QList>
#include <QString>

// The four filter chips, in their order; "Tous" is the first.
QStringList searchFilters();

enum class SearchGroup { Accounts, Texts, Statements };

// The groups the results page lists under a filter, in order: under "Tous"
// each group with a hit (accounts, texts, statements); under "Textes" or
// "États" that group when it has a hit; under "Comptes" the accounts' group
// always, even without a hit.
QList<SearchGroup> visibleSearchGroups(const SearchResults& results, const QString& filter);

// Whether the query, as typed, begins with an ASCII digit: the field then
// asks for digits.
bool queryStartsWithDigit(const QString& query);
