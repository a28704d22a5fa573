#include "core/search/search_index.h"

#include "core/platform/parallel_jobs.h"
#include "core/search/fold_columns.h"

#include <array>
#include <vector>

namespace {

// The one place the index reads a searched field of a record; a UTF-8 body
// is decoded into `scratch`, which the view then points into.
QStringView fieldText(const QString& field, QString&)
{
    return field;
}

QStringView fieldText(const Utf8Text& field, QString& scratch)
{
    scratch = field.toString();
    return scratch;
}

template <typename T, typename Field> ColumnSource columnOf(const QList<T>& items, Field T::*field)
{
    return {items.size(),
            [&items, field](qsizetype i, QString& scratch) { return fieldText(items[i].*field, scratch); }};
}

} // namespace

SearchIndex SearchIndex::fold(const QList<Account>& accounts, const QList<FinancialStatement>& statements,
                              const QList<TextItem>& textItems)
{
    std::vector<FoldedColumn> columns = foldColumns({
        columnOf(accounts, &Account::reference),
        columnOf(accounts, &Account::title),
        columnOf(accounts, &Account::body),
        columnOf(textItems, &TextItem::title),
        columnOf(textItems, &TextItem::body),
        columnOf(textItems, &TextItem::sectionTitle),
        columnOf(statements, &FinancialStatement::title),
    });
    return {accounts,   std::move(columns[0]), std::move(columns[1]), std::move(columns[2]),
            textItems,  std::move(columns[3]), std::move(columns[4]), std::move(columns[5]),
            statements, std::move(columns[6])};
}

SearchIndex SearchIndex::withAccelerators() const
{
    SearchIndex accelerated = *this;
    const std::array<FoldedColumn*, 7> columns{&accelerated.accountReferences, &accelerated.accountTitles,
                                               &accelerated.accountBodies,     &accelerated.textTitles,
                                               &accelerated.textBodies,        &accelerated.textSectionTitles,
                                               &accelerated.statementTitles};
    runJobsInParallel(columns.size(), [&](std::size_t c) { *columns[c] = columns[c]->withAccelerators(); });
    return accelerated;
}

SearchIndex SearchIndex::build(const QList<Account>& accounts, const QList<FinancialStatement>& statements,
                               const QList<TextItem>& textItems)
{
    return fold(accounts, statements, textItems).withAccelerators();
}
