#include "core/search/folded_column.h"

#include "core/search/parallel_jobs.h"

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

FoldedColumn::FoldedColumn()
    : FoldedColumn(QString(), {0})
{
}

FoldedColumn::FoldedColumn(QString joined, std::vector<qsizetype> starts)
    : _texts(std::make_shared<const Texts>(Texts{std::move(joined), std::move(starts)}))
{
}

FoldedColumn FoldedColumn::withAccelerators() const
{
    auto accelerators = std::make_shared<Accelerators>();
    accelerators->sorted.resize(std::size_t(size()));
    for (std::size_t i = 0; i < accelerators->sorted.size(); ++i)
        accelerators->sorted[i] = int(i);
    std::stable_sort(accelerators->sorted.begin(), accelerators->sorted.end(),
                     [this](int a, int b) { return at(a) < at(b); });
    if (_texts->joined.size() >= indexThreshold)
        buildGramIndex(*accelerators);
    FoldedColumn accelerated = *this;
    accelerated._accelerators = std::move(accelerators);
    return accelerated;
}

void FoldedColumn::buildGramIndex(Accelerators& accelerators) const
{
    const qsizetype units = _texts->joined.size();
    int bits = 16;
    while (bits < 18 && (qsizetype(1) << bits) < units / 8)
        ++bits;
    accelerators.bucketBits = bits;
    const std::size_t buckets = std::size_t(1) << bits;

    // Items are split into consecutive ranges counted and filled in parallel;
    // range t writes after ranges before it, so every bucket stays in list order.
    constexpr qsizetype parallelFrom = 4'000'000;
    const std::size_t parts =
        units < parallelFrom ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    for (std::size_t t = 0; t < parts; ++t)
        ranges.emplace_back(size() * qsizetype(t) / qsizetype(parts),
                            size() * qsizetype(t + 1) / qsizetype(parts));
    std::vector<std::vector<std::uint32_t>> counts(parts);

    // Calls `visit` once per distinct bucket of each item of range t.
    const auto forEachItemBucket = [&](std::size_t t, auto visit) {
        std::vector<int> lastItem(buckets, -1);
        for (qsizetype item = ranges[t].first; item < ranges[t].second; ++item) {
            forEachGram(at(item), bits, [&](std::uint32_t b) {
                if (lastItem[b] != int(item)) {
                    lastItem[b] = int(item);
                    visit(b, item);
                }
            });
        }
    };

    runJobsInParallel(parts, [&](std::size_t t) {
        counts[t].assign(buckets, 0);
        forEachItemBucket(t, [&](std::uint32_t b, qsizetype) { ++counts[t][b]; });
    });
    // counts[t][b] becomes the position where range t writes bucket b.
    std::vector<std::uint32_t>& offsets = accelerators.offsets;
    offsets.assign(buckets + 1, 0);
    std::uint32_t position = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        offsets[b] = position;
        for (std::size_t t = 0; t < parts; ++t) {
            const std::uint32_t count = counts[t][b];
            counts[t][b] = position;
            position += count;
        }
    }
    offsets[buckets] = position;
    std::vector<std::uint32_t>& postings = accelerators.postings;
    postings.resize(position);
    runJobsInParallel(parts, [&](std::size_t t) {
        forEachItemBucket(
            t, [&](std::uint32_t b, qsizetype item) { postings[counts[t][b]++] = std::uint32_t(item); });
    });
}

std::span<const int> FoldedColumn::withPrefix(QStringView prefix, std::size_t* equalCount,
                                              std::vector<int>& scratch) const
{
    const auto isEqual = [this, prefix](int item) { return at(item) == prefix; };
    if (!_accelerators) {
        scratch.clear();
        for (qsizetype item = 0; item < size(); ++item) {
            if (at(item).startsWith(prefix))
                scratch.push_back(int(item));
        }
        const auto equalEnd = std::stable_partition(scratch.begin(), scratch.end(), isEqual);
        *equalCount = std::size_t(equalEnd - scratch.begin());
        return scratch;
    }
    const std::vector<int>& sorted = _accelerators->sorted;
    const auto begin = std::lower_bound(sorted.begin(), sorted.end(), prefix,
                                        [this](int item, QStringView q) { return at(item) < q; });
    const auto end = std::partition_point(begin, sorted.end(),
                                          [this, prefix](int item) { return at(item).startsWith(prefix); });
    const auto equalEnd = std::partition_point(begin, end, isEqual);
    *equalCount = std::size_t(equalEnd - begin);
    return {sorted.data() + (begin - sorted.begin()), std::size_t(end - begin)};
}

void FoldedColumn::firstContaining(QStringView needle, std::size_t limit,
                                   const std::function<bool(int)>& skip, std::vector<int>& out) const
{
    if (limit == 0)
        return;
    const std::size_t wanted = out.size() + limit;
    if (!_accelerators || _accelerators->offsets.empty()) {
        scanContaining(needle, wanted, skip, out);
        return;
    }

    // An item can hold the needle only if it holds every gram of it: the
    // needle itself when shorter than three, else each of its triples.
    const int bits = _accelerators->bucketBits;
    std::vector<std::uint32_t> buckets;
    const char16_t* p = needle.utf16();
    if (needle.size() == 1)
        buckets.push_back(bucketOf(gram1(p[0]), bits));
    else if (needle.size() == 2)
        buckets.push_back(bucketOf(gram2(p[0], p[1]), bits));
    for (qsizetype i = 0; i + 3 <= needle.size(); ++i)
        buckets.push_back(bucketOf(gram3(p[i], p[i + 1], p[i + 2]), bits));
    const std::vector<std::uint32_t>& offsets = _accelerators->offsets;
    std::vector<std::span<const std::uint32_t>> lists;
    for (const std::uint32_t b : buckets) {
        const std::span<const std::uint32_t> list(_accelerators->postings.data() + offsets[b],
                                                  offsets[b + 1] - offsets[b]);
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
        if (inAll && !skip(int(candidate)) && at(candidate).contains(needle)) {
            out.push_back(int(candidate));
            if (out.size() == wanted)
                return;
        }
    }
}

// Searches the whole buffer at once rather than item by item; a match running
// over the end of its item is no match, nor is any later one starting in it.
void FoldedColumn::scanContaining(QStringView needle, std::size_t wanted,
                                  const std::function<bool(int)>& skip, std::vector<int>& out) const
{
    const QStringView joined(_texts->joined);
    const std::vector<qsizetype>& starts = _texts->starts;
    qsizetype from = 0;
    while (out.size() < wanted) {
        const qsizetype found = joined.indexOf(needle, from);
        if (found < 0)
            return;
        // The item holding `found`: the last to start at or before it.
        const auto item = std::upper_bound(starts.begin(), starts.end(), found) - starts.begin() - 1;
        const qsizetype end = starts[std::size_t(item) + 1];
        if (found + needle.size() <= end && !skip(int(item)))
            out.push_back(int(item));
        from = end;
    }
}
