#include "core/search/folded_column.h"

#include "core/platform/mapped_allocator.h"
#include "core/platform/parallel_jobs.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

// Below this many characters a plain scan is fast enough.
constexpr qsizetype indexThreshold = 200'000;

// Latin-1 texts compare as their bytes, unsigned: in the order of their characters.
using Latin1View = std::string_view;

QStringView sliceOf(QStringView s, qsizetype from, qsizetype n)
{
    return s.sliced(from, n);
}
Latin1View sliceOf(Latin1View s, qsizetype from, qsizetype n)
{
    return s.substr(std::size_t(from), std::size_t(n));
}
bool startsWith(QStringView s, QStringView prefix)
{
    return s.startsWith(prefix);
}
bool startsWith(Latin1View s, Latin1View prefix)
{
    return s.starts_with(prefix);
}
qsizetype indexOf(QStringView s, QStringView needle, qsizetype from)
{
    return s.indexOf(needle, from);
}
qsizetype indexOf(Latin1View s, Latin1View needle, qsizetype from)
{
    const std::size_t found = s.find(needle, std::size_t(from));
    return found == Latin1View::npos ? -1 : qsizetype(found);
}
char16_t unitAt(QStringView s, qsizetype i)
{
    return s[i].unicode();
}
char16_t unitAt(Latin1View s, qsizetype i)
{
    return char16_t(static_cast<unsigned char>(s[std::size_t(i)]));
}

// A query text in the form of the column's texts; none when the column cannot
// hold it (a character beyond Latin-1 in a Latin-1 column).
std::optional<QStringView> inFormOf(QStringView, QStringView text, std::string&)
{
    return text;
}
std::optional<Latin1View> inFormOf(Latin1View, QStringView text, std::string& buffer)
{
    buffer.resize(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0xFF)
            return std::nullopt;
        buffer[std::size_t(i)] = char(c);
    }
    return Latin1View(buffer);
}

// The joined texts of a column, item by item.
template <typename View> struct Joined {
    View all;
    const std::vector<qsizetype>& starts;

    qsizetype size() const { return qsizetype(starts.size()) - 1; }
    View at(qsizetype index) const
    {
        const auto i = std::size_t(index);
        return sliceOf(all, starts[i], starts[i + 1] - starts[i]);
    }
};

// One multiplication spreads a gram of up to three characters over the buckets.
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
template <typename View, typename Visit> void forEachGram(View text, int bits, Visit visit)
{
    const auto n = qsizetype(text.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = unitAt(text, i);
        visit(bucketOf(gram1(a), bits));
        if (i + 1 < n)
            visit(bucketOf(gram2(a, unitAt(text, i + 1)), bits));
        if (i + 2 < n)
            visit(bucketOf(gram3(a, unitAt(text, i + 1), unitAt(text, i + 2)), bits));
    }
}

// Fills the gram buckets of `texts`. Items are split into consecutive ranges
// counted and filled in parallel; range t writes after ranges before it, so
// every bucket stays in list order. A bucket held by more than half of
// the items (common triples of long texts) hardly narrows a search but would
// hold most of the postings: it is marked dense and keeps no list. A bucket
// held by more than one item in 32 is smaller as a bitmap than as a list.
template <typename View> void buildGramIndex(const Joined<View>& texts, GramBuckets& index)
{
    const auto units = qsizetype(texts.all.size());
    int bits = 16;
    while (bits < 18 && (qsizetype(1) << bits) < units / 8)
        ++bits;
    index.bucketBits = bits;
    const std::size_t buckets = std::size_t(1) << bits;

    constexpr qsizetype parallelFrom = 4'000'000;
    const std::size_t parts =
        units < parallelFrom ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    // Ranges start on a bitmap word, so no two threads write the same word.
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    const auto rangeStart = [&](std::size_t t) {
        return t == parts ? texts.size() : texts.size() * qsizetype(t) / qsizetype(parts) / 64 * 64;
    };
    for (std::size_t t = 0; t < parts; ++t)
        ranges.emplace_back(rangeStart(t), rangeStart(t + 1));
    // The build's own buffers are mapped apart, handed back whole once done.
    std::vector<MappedVector<std::uint32_t>> counts(parts);

    // Calls `visit` once per distinct bucket of each item of range t.
    const auto forEachItemBucket = [&](std::size_t t, auto visit) {
        MappedVector<int> lastItem(buckets, -1);
        for (qsizetype item = ranges[t].first; item < ranges[t].second; ++item) {
            forEachGram(texts.at(item), bits, [&](std::uint32_t b) {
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
    const std::uint32_t denseFrom = std::max<std::uint32_t>(64, std::uint32_t(texts.size() / 2));
    const std::uint32_t bitmapFrom = std::uint32_t(texts.size() / 32);
    index.wordsPerBitmap = std::size_t(texts.size() + 63) / 64;
    index.dense.assign(buckets, false);
    constexpr std::uint32_t noBitmap = UINT32_MAX;
    MappedVector<std::uint32_t> bitmapOf(buckets, noBitmap);
    for (std::size_t b = 0; b < buckets; ++b) {
        std::uint32_t total = 0;
        for (std::size_t t = 0; t < parts; ++t)
            total += counts[t][b];
        const bool dense = total > denseFrom;
        const bool bitmap = !dense && total > bitmapFrom;
        index.dense[b] = dense;
        if (bitmap) {
            bitmapOf[b] = std::uint32_t(index.bitmapBuckets.size());
            index.bitmapBuckets.push_back(std::uint32_t(b));
        }
        if (dense || bitmap) {
            for (std::size_t t = 0; t < parts; ++t)
                counts[t][b] = 0;
        }
    }
    index.bitmaps.assign(index.bitmapBuckets.size() * index.wordsPerBitmap, 0);
    // counts[t][b] becomes the position where range t writes bucket b.
    index.offsets.assign(buckets + 1, 0);
    std::uint32_t position = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        index.offsets[b] = position;
        for (std::size_t t = 0; t < parts; ++t) {
            const std::uint32_t count = counts[t][b];
            counts[t][b] = position;
            position += count;
        }
    }
    index.offsets[buckets] = position;
    index.postings.resize(position);
    runJobsInParallel(parts, [&](std::size_t t) {
        forEachItemBucket(t, [&](std::uint32_t b, qsizetype item) {
            if (index.dense[b])
                return;
            if (bitmapOf[b] != noBitmap) {
                std::uint64_t* bitmap = index.bitmaps.data() + bitmapOf[b] * index.wordsPerBitmap;
                bitmap[item / 64] |= std::uint64_t(1) << (item % 64);
            } else {
                index.postings[counts[t][b]++] = std::uint32_t(item);
            }
        });
    });
}

// Searches the whole buffer at once rather than item by item; a match running
// over the end of its item is no match, nor is any later one starting in it.
template <typename View>
void scanContaining(const Joined<View>& texts, View needle, std::size_t wanted,
                    const std::function<bool(int)>& skip, std::vector<int>& out)
{
    qsizetype from = 0;
    while (out.size() < wanted) {
        const qsizetype found = indexOf(texts.all, needle, from);
        if (found < 0)
            return;
        // The item holding `found`: the last to start at or before it.
        const auto item =
            std::upper_bound(texts.starts.begin(), texts.starts.end(), found) - texts.starts.begin() - 1;
        const qsizetype end = texts.starts[std::size_t(item) + 1];
        if (found + qsizetype(needle.size()) <= end && !skip(int(item)))
            out.push_back(int(item));
        from = end;
    }
}

} // namespace

template <typename F> decltype(auto) FoldedColumn::visitTexts(F f) const
{
    if (_texts->latin1)
        return f(Joined<Latin1View>{
            Latin1View(_texts->narrow.constData(), std::size_t(_texts->narrow.size())), _texts->starts});
    return f(Joined<QStringView>{QStringView(_texts->wide), _texts->starts});
}

FoldedColumn::FoldedColumn()
    : FoldedColumn(QString(), {0})
{
}

FoldedColumn::FoldedColumn(QString joined, std::vector<qsizetype> starts)
    : _texts(std::make_shared<const Texts>(Texts{false, {}, std::move(joined), std::move(starts)}))
{
}

FoldedColumn::FoldedColumn(QByteArray latin1Joined, std::vector<qsizetype> starts)
    : _texts(std::make_shared<const Texts>(Texts{true, std::move(latin1Joined), {}, std::move(starts)}))
{
}

QString FoldedColumn::text(qsizetype index) const
{
    return visitTexts([index](const auto& texts) {
        const auto item = texts.at(index);
        if constexpr (std::is_same_v<decltype(item), const Latin1View>)
            return QString::fromLatin1(item.data(), qsizetype(item.size()));
        else
            return item.toString();
    });
}

FoldedColumn FoldedColumn::withAccelerators() const
{
    auto accelerators = std::make_shared<Accelerators>();
    visitTexts([&](const auto& texts) {
        std::vector<int>& sorted = accelerators->sorted;
        sorted.resize(std::size_t(texts.size()));
        for (std::size_t i = 0; i < sorted.size(); ++i)
            sorted[i] = int(i);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](int a, int b) { return texts.at(a) < texts.at(b); });
        if (qsizetype(texts.all.size()) >= indexThreshold)
            buildGramIndex(texts, accelerators->grams);
    });
    FoldedColumn accelerated = *this;
    accelerated._accelerators = std::move(accelerators);
    return accelerated;
}

std::span<const int> FoldedColumn::withPrefix(QStringView prefix, std::size_t* equalCount,
                                              std::vector<int>& scratch) const
{
    *equalCount = 0;
    return visitTexts([&](const auto& texts) -> std::span<const int> {
        std::string buffer;
        const auto q = inFormOf(texts.all, prefix, buffer);
        if (!q)
            return {};
        const auto isEqual = [&](int item) { return texts.at(item) == *q; };
        if (!_accelerators) {
            scratch.clear();
            for (qsizetype item = 0; item < texts.size(); ++item) {
                if (startsWith(texts.at(item), *q))
                    scratch.push_back(int(item));
            }
            const auto equalEnd = std::stable_partition(scratch.begin(), scratch.end(), isEqual);
            *equalCount = std::size_t(equalEnd - scratch.begin());
            return scratch;
        }
        const std::vector<int>& sorted = _accelerators->sorted;
        const auto begin =
            std::lower_bound(sorted.begin(), sorted.end(), *q,
                             [&](int item, const auto& value) { return texts.at(item) < value; });
        const auto end = std::partition_point(begin, sorted.end(),
                                              [&](int item) { return startsWith(texts.at(item), *q); });
        const auto equalEnd = std::partition_point(begin, end, isEqual);
        *equalCount = std::size_t(equalEnd - begin);
        return {sorted.data() + (begin - sorted.begin()), std::size_t(end - begin)};
    });
}

void FoldedColumn::firstContaining(QStringView needle, std::size_t limit,
                                   const std::function<bool(int)>& skip, std::vector<int>& out) const
{
    if (limit == 0)
        return;
    const std::size_t wanted = out.size() + limit;
    visitTexts([&](const auto& texts) {
        std::string buffer;
        const auto q = inFormOf(texts.all, needle, buffer);
        if (!q)
            return;
        if (!_accelerators || _accelerators->grams.isEmpty()) {
            scanContaining(texts, *q, wanted, skip, out);
            return;
        }
        const GramBuckets& grams = _accelerators->grams;

        // An item can hold the needle only if it holds every gram of it: the
        // needle itself when shorter than three, else each of its triples.
        const int bits = grams.bucketBits;
        std::vector<std::uint32_t> buckets;
        const char16_t* p = needle.utf16();
        if (needle.size() == 1)
            buckets.push_back(bucketOf(gram1(p[0]), bits));
        else if (needle.size() == 2)
            buckets.push_back(bucketOf(gram2(p[0], p[1]), bits));
        for (qsizetype i = 0; i + 3 <= needle.size(); ++i)
            buckets.push_back(bucketOf(gram3(p[i], p[i + 1], p[i + 2]), bits));
        std::vector<std::span<const std::uint32_t>> lists;
        std::vector<const std::uint64_t*> bitmaps;
        for (const std::uint32_t b : buckets) {
            if (grams.dense[b])
                continue; // held by too many items to narrow the search
            if (const std::uint64_t* bitmap = grams.bitmapOf(b)) {
                bitmaps.push_back(bitmap);
                continue;
            }
            const std::span<const std::uint32_t> list = grams.listOf(b);
            if (list.empty())
                return;
            lists.push_back(list);
        }
        if (lists.empty() && bitmaps.empty()) {
            scanContaining(texts, *q, wanted, skip, out);
            return;
        }
        // True once `out` is full.
        const auto take = [&](std::uint32_t candidate) {
            if (!skip(int(candidate)) && indexOf(texts.at(candidate), *q, 0) >= 0)
                out.push_back(int(candidate));
            return out.size() == wanted;
        };
        if (lists.empty()) {
            for (std::size_t w = 0; w < grams.wordsPerBitmap; ++w) {
                std::uint64_t word = ~std::uint64_t(0);
                for (const std::uint64_t* bitmap : bitmaps)
                    word &= bitmap[w];
                for (; word != 0; word &= word - 1) {
                    if (take(std::uint32_t(w * 64) + std::uint32_t(std::countr_zero(word))))
                        return;
                }
            }
            return;
        }
        const auto inBitmaps = [&](std::uint32_t item) {
            return std::all_of(bitmaps.begin(), bitmaps.end(), [item](const std::uint64_t* bitmap) {
                return (bitmap[item / 64] >> (item % 64)) & 1;
            });
        };
        std::sort(lists.begin(), lists.end(),
                  [](const auto& a, const auto& b) { return a.size() < b.size(); });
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
            if (inAll && inBitmaps(candidate) && take(candidate))
                return;
        }
    });
}
