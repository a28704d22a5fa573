#include "core/search/folded_column.h"

#include <algorithm>
#include <thread>

namespace {

// Below this many code units a plain scan is fast enough.
constexpr qsizetype indexThreshold = 200'000;

// One multiplication spreads a gram of up to three code units over the buckets.
inline std::uint32_t bucketOf(std::uint64_t gram, int bits)
{
    return std::uint32_t((gram * 0x9E3779B97F4A7C15ULL) >> (64 - bits));
}

inline std::uint64_t gram1(char16_t a)
{
    return (std::uint64_t(1) << 48) | a;
}
inline std::uint64_t gram2(char16_t a, char16_t b)
{
    return (std::uint64_t(2) << 48) | (std::uint64_t(a) << 16) | b;
}
inline std::uint64_t gram3(char16_t a, char16_t b, char16_t c)
{
    return (std::uint64_t(3) << 48) | (std::uint64_t(a) << 32) | (std::uint64_t(b) << 16) | c;
}

// Calls `visit` with the bucket of every character, pair and triple of the text.
template <typename Visit> void forEachGram(QStringView text, int bits, Visit visit)
{
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        visit(bucketOf(gram1(p[i]), bits));
        if (i + 1 < n)
            visit(bucketOf(gram2(p[i], p[i + 1]), bits));
        if (i + 2 < n)
            visit(bucketOf(gram3(p[i], p[i + 1], p[i + 2]), bits));
    }
}

} // namespace

FoldedColumn::FoldedColumn(const std::vector<QString>& texts)
{
    qsizetype total = 0;
    for (const QString& text : texts)
        total += text.size();
    _joined.reserve(total);
    _starts.reserve(texts.size() + 1);
    for (const QString& text : texts) {
        _joined += text;
        _starts.push_back(_joined.size());
    }
    _sorted.resize(texts.size());
    for (std::size_t i = 0; i < _sorted.size(); ++i)
        _sorted[i] = int(i);
    std::stable_sort(_sorted.begin(), _sorted.end(), [this](int a, int b) { return at(a) < at(b); });
    if (total >= indexThreshold)
        buildGramIndex();
}

void FoldedColumn::buildGramIndex()
{
    _bucketBits = 16;
    while (_bucketBits < 18 && (qsizetype(1) << _bucketBits) < _joined.size() / 8)
        ++_bucketBits;
    const std::size_t buckets = std::size_t(1) << _bucketBits;

    // Items are split into consecutive ranges counted and filled in parallel;
    // range t writes after ranges before it, so every bucket stays in list order.
    constexpr qsizetype parallelFrom = 4'000'000;
    const std::size_t parts = _joined.size() < parallelFrom
                                  ? 1
                                  : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    for (std::size_t t = 0; t < parts; ++t)
        ranges.emplace_back(size() * qsizetype(t) / qsizetype(parts),
                            size() * qsizetype(t + 1) / qsizetype(parts));
    std::vector<std::vector<std::uint32_t>> counts(parts);

    const auto inParallel = [&](auto work) {
        std::vector<std::thread> threads;
        for (std::size_t t = 1; t < parts; ++t)
            threads.emplace_back(work, t);
        work(std::size_t(0));
        for (auto& thread : threads)
            thread.join();
    };
    // Calls `visit` once per distinct bucket of each item of range t.
    const auto forEachItemBucket = [&](std::size_t t, auto visit) {
        std::vector<int> lastItem(buckets, -1);
        for (qsizetype item = ranges[t].first; item < ranges[t].second; ++item) {
            forEachGram(at(item), _bucketBits, [&](std::uint32_t b) {
                if (lastItem[b] != int(item)) {
                    lastItem[b] = int(item);
                    visit(b, item);
                }
            });
        }
    };

    inParallel([&](std::size_t t) {
        counts[t].assign(buckets, 0);
        forEachItemBucket(t, [&](std::uint32_t b, qsizetype) { ++counts[t][b]; });
    });
    // counts[t][b] becomes the position where range t writes bucket b.
    _offsets.assign(buckets + 1, 0);
    std::uint32_t position = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        _offsets[b] = position;
        for (std::size_t t = 0; t < parts; ++t) {
            const std::uint32_t count = counts[t][b];
            counts[t][b] = position;
            position += count;
        }
    }
    _offsets[buckets] = position;
    _postings.resize(position);
    inParallel([&](std::size_t t) {
        forEachItemBucket(
            t, [&](std::uint32_t b, qsizetype item) { _postings[counts[t][b]++] = std::uint32_t(item); });
    });
}

std::span<const int> FoldedColumn::withPrefix(QStringView prefix, std::size_t* equalCount) const
{
    const auto begin = std::lower_bound(_sorted.begin(), _sorted.end(), prefix,
                                        [this](int item, QStringView q) { return at(item) < q; });
    const auto end = std::partition_point(begin, _sorted.end(),
                                          [this, prefix](int item) { return at(item).startsWith(prefix); });
    const auto equalEnd =
        std::partition_point(begin, end, [this, prefix](int item) { return at(item) == prefix; });
    *equalCount = std::size_t(equalEnd - begin);
    return {_sorted.data() + (begin - _sorted.begin()), std::size_t(end - begin)};
}

void FoldedColumn::firstContaining(QStringView needle, std::size_t limit,
                                   const std::function<bool(int)>& skip, std::vector<int>& out) const
{
    if (limit == 0)
        return;
    const std::size_t wanted = out.size() + limit;
    const auto consider = [&](int item) {
        if (!skip(item) && at(item).contains(needle))
            out.push_back(item);
        return out.size() < wanted;
    };

    if (_offsets.empty()) {
        for (qsizetype item = 0; item < size(); ++item) {
            if (!consider(int(item)))
                return;
        }
        return;
    }

    // An item can hold the needle only if it holds every gram of it: the
    // needle itself when shorter than three, else each of its triples.
    std::vector<std::uint32_t> buckets;
    const char16_t* p = needle.utf16();
    if (needle.size() == 1)
        buckets.push_back(bucketOf(gram1(p[0]), _bucketBits));
    else if (needle.size() == 2)
        buckets.push_back(bucketOf(gram2(p[0], p[1]), _bucketBits));
    for (qsizetype i = 0; i + 3 <= needle.size(); ++i)
        buckets.push_back(bucketOf(gram3(p[i], p[i + 1], p[i + 2]), _bucketBits));
    std::vector<std::span<const std::uint32_t>> lists;
    for (const std::uint32_t b : buckets) {
        const std::span<const std::uint32_t> list(_postings.data() + _offsets[b],
                                                  _offsets[b + 1] - _offsets[b]);
        if (list.empty())
            return;
        lists.push_back(list);
    }
    std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    std::vector<std::size_t> cursors(lists.size(), 0);
    for (const std::uint32_t candidate : lists.front()) {
        bool inAll = true;
        for (std::size_t l = 1; l < lists.size() && inAll; ++l) {
            const auto& list = lists[l];
            const auto it =
                std::lower_bound(list.begin() + std::ptrdiff_t(cursors[l]), list.end(), candidate);
            cursors[l] = std::size_t(it - list.begin());
            if (it == list.end())
                return;
            inAll = *it == candidate;
        }
        if (inAll && !consider(int(candidate)))
            return;
    }
}
