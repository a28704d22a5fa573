#pragma once

#include "core/content/account.h"
#include "core/content/financial_statement.h"
#include "core/content/text_item.h"
#include "core/search/folded_column.h"

#include <QList>

// The searched lists with the folded form of every field the search scores,
// built with the corpus (off the UI thread), so that the first search costs
// about what every later one does. Built in two steps, both answering every
// query alike: the folded columns alone (fast), then with their accelerators.
// Immutable once built.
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

    // The first step: every field folded, all at once over the cores, but
    // the bodies that the loader already keeps folded, read where they are.
    // Keeps (implicitly shared) copies of the lists.
    static SearchIndex fold(const QList<Account>& accounts, const QList<FinancialStatement>& statements,
                            const QList<TextItem>& textItems);
    // The second step: the same index, its columns given their accelerators
    // (several threads); the folded texts are shared, not copied.
    SearchIndex withAccelerators() const;

    // Both steps.
    static SearchIndex build(const QList<Account>& accounts, const QList<FinancialStatement>& statements,
                             const QList<TextItem>& textItems);
};
