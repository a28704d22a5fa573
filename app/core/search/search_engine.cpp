#include "core/search/search_engine.h"

#include "core/search/folded_column.h"
#include "core/search/normalize_text.h"

#include <algorithm>

namespace {

constexpr std::size_t resultsPerGroup = 5;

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
        const auto prefixed = titles.withPrefix(_q, &equal, _prefixed);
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
        const auto prefixed = references.withPrefix(_q, &equal, _prefixed);
        addInListOrder(prefixed.first(equal), 100);
        if (missing() == 0)
            return;
        std::vector<std::pair<double, int>> scored;
        for (int item : prefixed.subspan(equal)) {
            if (!isChosen(item))
                scored.emplace_back(90 + (5 * double(_q.size())) / double(references.length(item)), item);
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
    // The prefixed items of a column without accelerators.
    std::vector<int> _prefixed;
};

QList<ScoredResult<Account>> searchAccounts(const SearchIndex& index, QStringView q)
{
    Ranking ranking(q);
    ranking.addReferenceTiers(index.accountReferences);
    ranking.addTitleTiers(index.accountTitles);
    ranking.addContaining(index.accountBodies, 20);
    return ranking.results(index.accounts);
}

QList<ScoredResult<TextItem>> searchTexts(const SearchIndex& index, QStringView q)
{
    Ranking ranking(q);
    ranking.addTitleTiers(index.textTitles);
    ranking.addContaining(index.textBodies, 25);
    ranking.addContaining(index.textSectionTitles, 15);
    return ranking.results(index.textItems);
}

QList<ScoredResult<FinancialStatement>> searchStatements(const SearchIndex& index, QStringView q)
{
    Ranking ranking(q);
    ranking.addTitleTiers(index.statementTitles);
    return ranking.results(index.statements);
}

} // namespace

SearchResults searchAll(const QString& query, const SearchIndex& index)
{
    static const SearchResults empty;
    const QString q = normalizeText(query);
    if (q.isEmpty())
        return empty;
    return {searchAccounts(index, q), searchTexts(index, q), searchStatements(index, q)};
}

SearchResults searchAll(const QString& query, const QList<Account>& accounts,
                        const QList<FinancialStatement>& statements, const QList<TextItem>& textItems)
{
    return searchAll(query, SearchIndex::build(accounts, statements, textItems));
}
