#pragma once

#include "core/content/account.h"
#include "core/content/financial_statement.h"
#include "core/content/text_item.h"
#include "core/search/folded_column.h"

#include <QList>

// The searched lists with the folded form of every field the search scores,
// built once with the corpus (off the UI thread), so that the first search
// costs what every later one does. Immutable once built.
struct SearchIndex {
    QList<Account> accounts;
    FoldedColumn accountReferences;
    FoldedColumn accountTitles;
    FoldedColumn accountBodies;

    QList<TextItem> textItems;
    FoldedColumn textTitles;
    FoldedColumn textBodies;
    FoldedColumn textSectionTitles;

    QList<FinancialStatement> statements;
    FoldedColumn statementTitles;

    // Folds every field: linear in the corpus's text, several threads for
    // large lists. Keeps (implicitly shared) copies of the lists.
    static SearchIndex build(const QList<Account>& accounts, const QList<FinancialStatement>& statements,
                             const QList<TextItem>& textItems);
};
