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
    // The fields to fold, in the order of the index; a body kept folded is
    // left out and read where it is.
    std::vector<ColumnSource> sources;
    std::vector<FoldedColumn*> targets;
    SearchIndex index{accounts, {}, {}, {}, textItems, {}, {}, {}, statements, {}};
    const auto fold = [&](FoldedColumn& target, ColumnSource source) {
        sources.push_back(std::move(source));
        targets.push_back(&target);
    };
    fold(index.accountReferences, columnOf(accounts, &Account::reference));
    fold(index.accountTitles, columnOf(accounts, &Account::title));
    if (std::optional<FoldedColumn> kept = keptFolded(accounts, &Account::body))
        index.accountBodies = std::move(*kept);
    else
        fold(index.accountBodies, columnOf(accounts, &Account::body));
    fold(index.textTitles, columnOf(textItems, &TextItem::title));
    if (std::optional<FoldedColumn> kept = keptFolded(textItems, &TextItem::body))
        index.textBodies = std::move(*kept);
    else
        fold(index.textBodies, columnOf(textItems, &TextItem::body));
    fold(index.textSectionTitles, columnOf(textItems, &TextItem::sectionTitle));
    fold(index.statementTitles, columnOf(statements, &FinancialStatement::title));
    std::vector<FoldedColumn> columns = foldColumns(sources);
    for (std::size_t c = 0; c < columns.size(); ++c)
        *targets[c] = std::move(columns[c]);
    return index;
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
