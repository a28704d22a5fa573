#pragma once

#include "core/search/search_index.h"
#include "core/search/search_results.h"

#include <QString>

// Scores accounts, reference texts and financial statements against a query,
// compared in the folded form of normalizeText, and keeps the five best hits of
// each group (ties in the order given). A blank query gives the empty result.
// Reads only the index: the corpus's, built when it loaded.
SearchResults searchAll(const QString& query, const SearchIndex& index);

// The same over lists given as they are: builds their index for this one call.
SearchResults searchAll(const QString& query, const QList<Account>& accounts,
                        const QList<FinancialStatement>& statements, const QList<TextItem>& textItems);
