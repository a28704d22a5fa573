#pragma once

#include "core/content/account.h"
#include "core/content/financial_statement.h"
#include "core/content/text_item.h"

#include <QList>

// One hit of a search: the item and its score (always above 0).
template <typename T> struct ScoredResult {
    T item;
    double score = 0;

    friend bool operator==(const ScoredResult&, const ScoredResult&) = default;
};

// The outcome of one search: at most five hits per group, best score first.
struct SearchResults {
    QList<ScoredResult<Account>> accounts;
    QList<ScoredResult<TextItem>> texts;
    QList<ScoredResult<FinancialStatement>> statements;

    qsizetype total() const { return accounts.size() + texts.size() + statements.size(); }
};
