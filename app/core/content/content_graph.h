#pragma once

#include "account.h"
#include "exercise.h"
#include "financial_statement.h"
#include "practice_item.h"
#include "text_item.h"

#include <QList>
#include <QString>

// The loaded corpus, immutable once built. Accounts (class headers included)
// are sorted by reference, text items by position; the rest keep file order.
struct ContentGraph {
    QList<Account> accounts;
    QList<TextItem> textItems;
    QList<FinancialStatement> statements;
    QList<Exercise> exercises;
    QList<PracticeItem> practiceItems;

    // The first record with that id, or nullptr. The pointer lives as long as
    // the graph.
    const Account* accountById(const QString& id) const;
    const TextItem* textItemById(const QString& id) const;
    const FinancialStatement* statementById(const QString& id) const;
    const PracticeItem* practiceItemById(const QString& id) const;
};
