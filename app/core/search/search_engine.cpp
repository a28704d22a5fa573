#include "core/search/search_engine.h"

#include "core/search/folded_column.h"
#include "core/search/normalize_text.h"

#include <algorithm>
#include <memory>
#include <mutex>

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

template <typename T, typename Field>
FoldedColumn foldColumn(const QList<T>& items, Field field)
{
    std::vector<QString> folded;
    folded.reserve(std::size_t(items.size()));
    for (const T& item : items)
        folded.push_back(normalizeText(item.*field));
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
template <typename T, typename Index>
class IndexCache {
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

template <typename T, typename Index>
std::shared_ptr<const Index> indexOf(const QList<T>& list)
{
    static IndexCache<T, Index> cache;
    return cache.get(list);
}

// Score 50 for a title containing q, and the lower tiers, come from whole-column
// look-ups; an item keeps only the first score that applies.
std::vector<std::uint8_t> containing(const FoldedColumn& column, QStringView q)
{
    std::vector<std::uint8_t> marks(std::size_t(column.size()), 0);
    column.markContaining(q, marks);
    return marks;
}

double titleScore(QStringView title, QStringView q, bool titleContains)
{
    if (title == q)
        return 80;
    if (title.startsWith(q))
        return 70;
    return titleContains ? 50 : 0;
}

using Hit = std::pair<double, qsizetype>;

// The best hits, highest score first and, among equal scores, in list order.
template <typename T>
QList<ScoredResult<T>> best(std::vector<Hit>& hits, const QList<T>& items)
{
    const auto better = [](const Hit& a, const Hit& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    };
    const std::size_t count = std::min(hits.size(), resultsPerGroup);
    std::partial_sort(hits.begin(), hits.begin() + std::ptrdiff_t(count), hits.end(), better);
    QList<ScoredResult<T>> results;
    results.reserve(qsizetype(count));
    for (std::size_t i = 0; i < count; ++i)
        results.append({items[hits[i].second], hits[i].first});
    return results;
}

QList<ScoredResult<Account>> searchAccounts(const QList<Account>& accounts, QStringView q)
{
    const auto index = indexOf<Account, AccountIndex>(accounts);
    const auto titleContains = containing(index->titles, q);
    const auto bodyContains = containing(index->bodies, q);
    std::vector<Hit> hits;
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        const QStringView reference = index->references.at(i);
        double score = 0;
        if (reference == q)
            score = 100;
        else if (reference.startsWith(q))
            score = 90 + (5 * double(q.size())) / double(reference.size());
        else
            score = titleScore(index->titles.at(i), q, titleContains[std::size_t(i)]);
        if (score == 0 && bodyContains[std::size_t(i)])
            score = 20;
        if (score > 0)
            hits.emplace_back(score, i);
    }
    return best(hits, accounts);
}

QList<ScoredResult<TextItem>> searchTexts(const QList<TextItem>& texts, QStringView q)
{
    const auto index = indexOf<TextItem, TextIndex>(texts);
    const auto titleContains = containing(index->titles, q);
    const auto bodyContains = containing(index->bodies, q);
    const auto sectionContains = containing(index->sectionTitles, q);
    std::vector<Hit> hits;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        double score = titleScore(index->titles.at(i), q, titleContains[std::size_t(i)]);
        if (score == 0 && bodyContains[std::size_t(i)])
            score = 25;
        if (score == 0 && sectionContains[std::size_t(i)])
            score = 15;
        if (score > 0)
            hits.emplace_back(score, i);
    }
    return best(hits, texts);
}

QList<ScoredResult<FinancialStatement>> searchStatements(const QList<FinancialStatement>& statements, QStringView q)
{
    const auto index = indexOf<FinancialStatement, StatementIndex>(statements);
    const auto titleContains = containing(index->titles, q);
    std::vector<Hit> hits;
    for (qsizetype i = 0; i < statements.size(); ++i) {
        const double score = titleScore(index->titles.at(i), q, titleContains[std::size_t(i)]);
        if (score > 0)
            hits.emplace_back(score, i);
    }
    return best(hits, statements);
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
