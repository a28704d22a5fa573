#pragma once

#include "core/search/search_results.h"

#include <QString>

// Scores accounts, reference texts and financial statements against a query,
// compared in the folded form of normalizeText, and keeps the five best hits of
// each group (ties in the order given). A blank query gives the empty result.
//
// The folded fields of each list are computed once and kept while the same
// (implicitly shared) list is searched again, so that a search per keystroke
// over a large corpus does not fold every body each time.
SearchResults searchAll(const QString& query, const QList<Account>& accounts,
                        const QList<FinancialStatement>& statements, const QList<TextItem>& textItems);
