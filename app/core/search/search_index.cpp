#include "core/search/search_index.h"

#include "core/platform/parallel_jobs.h"
#include "core/search/fold_columns.h"

#include <array>
#include <optional>
#include <vector>

namespace {

// The one place the index reads a searched field of a record; a UTF-8 body
// is decoded into `scratch`, which the view then points into.
QStringView fieldText(const QString& field, QString&)
{
    return field;
}

QStringView fieldText(const CorpusText& field, QString& scratch)
{
    scratch = field.toString();
    return scratch;
}

template <typename T, typename Field> ColumnSource columnOf(const QList<T>& items, Field T::*field)
{
    return {items.size(),
            [&items, field](qsizetype i, QString& scratch) { return fieldText(items[i].*field, scratch); }};
}

// The folded texts of a field, when the loader kept the field of every item
// once, in one set in list order: the search reads them there.
template <typename T> std::optional<FoldedColumn> keptFolded(const QList<T>& items, CorpusText T::*field)
{
    const FoldedTextSet* set = items.isEmpty() ? nullptr : (items.front().*field).set();
    if (!set || set->size() != items.size())
        return std::nullopt;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if ((items[i].*field).set() != set || (items[i].*field).indexInSet() != i)
            return std::nullopt;
    }
    return set->folded();
}

} // namespace

SearchIndex SearchIndex::fold(const QList<Account>& accounts, const QList<FinancialStatement>& statements,
                              const QList<TextItem>& textItems)
{
    std::optional<FoldedColumn> accountBodies = keptFolded(accounts, &Account::body);
    std::optional<FoldedColumn> textBodies = keptFolded(textItems, &TextItem::body);
    // Bodies first: the longest jobs are handed out before the short ones.
    std::vector<ColumnSource> sources;
    if (!accountBodies)
        sources.push_back(columnOf(accounts, &Account::body));
    if (!textBodies)
        sources.push_back(columnOf(textItems, &TextItem::body));
    const std::size_t fields = sources.size();
    sources.insert(sources.end(), {
                                      columnOf(accounts, &Account::reference),
                                      columnOf(accounts, &Account::title),
                                      columnOf(textItems, &TextItem::title),
                                      columnOf(textItems, &TextItem::sectionTitle),
                                      columnOf(statements, &FinancialStatement::title),
                                  });
    std::vector<FoldedColumn> columns = foldColumns(sources);
    std::size_t next = 0;
    if (!accountBodies)
        accountBodies = std::move(columns[next++]);
    if (!textBodies)
        textBodies = std::move(columns[next++]);
    const auto field = [&](std::size_t i) { return std::move(columns[fields + i]); };
    return {accounts,
            field(0),
            field(1),
            std::move(*accountBodies),
            textItems,
            field(2),
            std::move(*textBodies),
            field(3),
            statements,
            field(4)};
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
