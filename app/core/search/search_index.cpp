#include "core/search/search_index.h"

#include "core/search/normalize_text.h"

#include <functional>
#include <thread>
#include <vector>

namespace {

template <typename T, typename Field> FoldedColumn foldColumn(const QList<T>& items, Field field)
{
    std::vector<QString> folded(std::size_t(items.size()));
    const auto foldRange = [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i)
            folded[std::size_t(i)] = normalizeText(std::invoke(field, items[i]));
    };
    // Large lists fold in a few threads; each writes its own slots.
    constexpr qsizetype parallelFrom = 20'000;
    const qsizetype parts = items.size() < parallelFrom ? 1 : 4;
    std::vector<std::thread> threads;
    for (qsizetype t = 1; t < parts; ++t)
        threads.emplace_back(foldRange, items.size() * t / parts, items.size() * (t + 1) / parts);
    foldRange(0, items.size() / parts);
    for (auto& thread : threads)
        thread.join();
    return FoldedColumn(folded);
}

} // namespace

SearchIndex SearchIndex::build(const QList<Account>& accounts, const QList<FinancialStatement>& statements,
                               const QList<TextItem>& textItems)
{
    return {accounts,
            foldColumn(accounts, &Account::reference),
            foldColumn(accounts, &Account::title),
            foldColumn(accounts, [](const Account& a) { return a.body.toString(); }),
            textItems,
            foldColumn(textItems, &TextItem::title),
            foldColumn(textItems, [](const TextItem& t) { return t.body.toString(); }),
            foldColumn(textItems, &TextItem::sectionTitle),
            statements,
            foldColumn(statements, &FinancialStatement::title)};
}
