#include "core/search/search_engine.h"

#include "core/search/folded_column.h"
#include "core/search/normalize_text.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr std::size_t resultsPerGroup = 5;

struct AccountIndex {
    FoldedColumn references;
    FoldedColumn titles;
    FoldedColumn bodies;
};

struct TextIndex {
    FoldedColumn titles;
    FoldedColumn bodies;
    FoldedColumn sectionTitles;
};

struct StatementIndex {
    FoldedColumn titles;
};

template <typename T, typename Field> FoldedColumn foldColumn(const QList<T>& items, Field field)
{
    std::vector<QString> folded(std::size_t(items.size()));
    const auto foldRange = [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i)
            folded[std::size_t(i)] = normalizeText(items[i].*field);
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

AccountIndex buildIndex(const QList<Account>& accounts)
{
    return {foldColumn(accounts, &Account::reference), foldColumn(accounts, &Account::title),
            foldColumn(accounts, &Account::body)};
}

TextIndex buildIndex(const QList<TextItem>& texts)
{
    return {foldColumn(texts, &TextItem::title), foldColumn(texts, &TextItem::body),
            foldColumn(texts, &TextItem::sectionTitle)};
}

StatementIndex buildIndex(const QList<FinancialStatement>& statements)
{
    return {foldColumn(statements, &FinancialStatement::title)};
}

// The index of the list searched last, kept with a copy of the list: while the
// copy shares its data with the list given, the list has not changed.
template <typename T, typename Index> class IndexCache {
public:
    std::shared_ptr<const Index> get(const QList<T>& list)
    {
        std::lock_guard lock(_mutex);
        if (!_index || !_list.isSharedWith(list)) {
            _index = std::make_shared<const Index>(buildIndex(list));
            _list = list;
        }
        return _index;
    }

private:
    std::mutex _mutex;
    QList<T> _list;
    std::shared_ptr<const Index> _index;
};

template <typename T, typename Index> std::shared_ptr<const Index> indexOf(const QList<T>& list)
{
    static IndexCache<T, Index> cache;
    return cache.get(list);
}

// The five best hits of a group, filled tier by tier from the highest score
// down. A lower tier is reached only when every item of the higher ones is
// already chosen, so "the first score that applies" is kept by leaving out
// the chosen items; within a tier of one score, list order decides.
class Ranking {
public:
    explicit Ranking(QStringView q)
        : _q(q)
    {
    }

    std::size_t missing() const { return resultsPerGroup - _hits.size(); }
    bool isChosen(int item) const
    {
        return std::any_of(_hits.begin(), _hits.end(), [item](const auto& hit) { return hit.first == item; });
    }

    // Items of one score, taken in list order.
    void addInListOrder(std::span<const int> items, double score)
    {
        std::vector<int> sorted;
        for (int item : items) {
            if (!isChosen(item))
                sorted.push_back(item);
        }
        const std::size_t count = std::min(sorted.size(), missing());
        std::partial_sort(sorted.begin(), sorted.begin() + std::ptrdiff_t(count), sorted.end());
        for (std::size_t i = 0; i < count; ++i)
            _hits.emplace_back(sorted[i], score);
    }

    void addContaining(const FoldedColumn& column, double score)
    {
        if (missing() == 0)
            return;
        std::vector<int> found;
        column.firstContaining(
            _q, missing(), [this](int item) { return isChosen(item); }, found);
        addInListOrder(found, score);
    }

    // Equal to the query, then starting with it, then containing it.
    void addTitleTiers(const FoldedColumn& titles)
    {
        std::size_t equal = 0;
        const auto prefixed = titles.withPrefix(_q, &equal);
        if (missing() > 0)
            addInListOrder(prefixed.first(equal), 80);
        if (missing() > 0)
            addInListOrder(prefixed.subspan(equal), 70);
        addContaining(titles, 50);
    }

    // A reference that starts with the query scores more the shorter it is.
    void addReferenceTiers(const FoldedColumn& references)
    {
        std::size_t equal = 0;
        const auto prefixed = references.withPrefix(_q, &equal);
        addInListOrder(prefixed.first(equal), 100);
        if (missing() == 0)
            return;
        std::vector<std::pair<double, int>> scored;
        for (int item : prefixed.subspan(equal)) {
            if (!isChosen(item))
                scored.emplace_back(90 + (5 * double(_q.size())) / double(references.at(item).size()), item);
        }
        const std::size_t count = std::min(scored.size(), missing());
        std::partial_sort(scored.begin(), scored.begin() + std::ptrdiff_t(count), scored.end(),
                          [](const auto& a, const auto& b) {
                              return a.first != b.first ? a.first > b.first : a.second < b.second;
                          });
        for (std::size_t i = 0; i < count; ++i)
            _hits.emplace_back(scored[i].second, scored[i].first);
    }

    template <typename T> QList<ScoredResult<T>> results(const QList<T>& items) const
    {
        QList<ScoredResult<T>> out;
        out.reserve(qsizetype(_hits.size()));
        for (const auto& [item, score] : _hits)
            out.append({items[item], score});
        return out;
    }

private:
    QStringView _q;
    std::vector<std::pair<int, double>> _hits;
};

QList<ScoredResult<Account>> searchAccounts(const QList<Account>& accounts, QStringView q)
{
    const auto index = indexOf<Account, AccountIndex>(accounts);
    Ranking ranking(q);
    ranking.addReferenceTiers(index->references);
    ranking.addTitleTiers(index->titles);
    ranking.addContaining(index->bodies, 20);
    return ranking.results(accounts);
}

QList<ScoredResult<TextItem>> searchTexts(const QList<TextItem>& texts, QStringView q)
{
    const auto index = indexOf<TextItem, TextIndex>(texts);
    Ranking ranking(q);
    ranking.addTitleTiers(index->titles);
    ranking.addContaining(index->bodies, 25);
    ranking.addContaining(index->sectionTitles, 15);
    return ranking.results(texts);
}

QList<ScoredResult<FinancialStatement>> searchStatements(const QList<FinancialStatement>& statements,
                                                         QStringView q)
{
    const auto index = indexOf<FinancialStatement, StatementIndex>(statements);
    Ranking ranking(q);
    ranking.addTitleTiers(index->titles);
    return ranking.results(statements);
}

} // namespace

SearchResults searchAll(const QString& query, const QList<Account>& accounts,
                        const QList<FinancialStatement>& statements, const QList<TextItem>& textItems)
{
    static const SearchResults empty;
    const QString q = normalizeText(query);
    if (q.isEmpty())
        return empty;
    return {searchAccounts(accounts, q), searchTexts(textItems, q), searchStatements(statements, q)};
}
