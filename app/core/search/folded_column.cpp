#include "core/search/folded_column.h"

#include <algorithm>

namespace {

// Below this many code units a plain scan is faster than keeping postings.
constexpr qsizetype indexThreshold = 200'000;

constexpr std::uint64_t pairFlag = std::uint64_t(1) << 32;

std::uint64_t pairKey(char16_t first, char16_t second)
{
    return pairFlag | (std::uint64_t(first) << 16) | second;
}

std::vector<int> intersect(const std::vector<int>& a, const std::vector<int>& b)
{
    std::vector<int> out;
    out.reserve(std::min(a.size(), b.size()));
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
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
    if (total < indexThreshold)
        return;

    _indexed = true;
    std::vector<std::uint64_t> keys;
    for (qsizetype item = 0; item < size(); ++item) {
        const QStringView text = at(item);
        keys.clear();
        for (qsizetype i = 0; i < text.size(); ++i) {
            keys.push_back(text[i].unicode());
            if (i + 1 < text.size())
                keys.push_back(pairKey(text[i].unicode(), text[i + 1].unicode()));
        }
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (std::uint64_t key : keys)
            _grams[key].push_back(int(item));
    }
}

void FoldedColumn::markContaining(QStringView needle, std::vector<std::uint8_t>& marks) const
{
    if (!_indexed) {
        for (qsizetype item = 0; item < size(); ++item) {
            if (!marks[std::size_t(item)] && at(item).contains(needle))
                marks[std::size_t(item)] = 1;
        }
        return;
    }

    const auto find = [this](std::uint64_t key) -> const Postings* {
        const auto it = _grams.find(key);
        return it == _grams.end() ? nullptr : &it->second;
    };
    if (needle.size() == 1) {
        if (const Postings* list = find(needle[0].unicode())) {
            for (int item : *list)
                marks[std::size_t(item)] = 1;
        }
        return;
    }

    // Every pair of adjacent characters of the needle must occur in the text.
    std::vector<const Postings*> lists;
    for (qsizetype i = 0; i + 1 < needle.size(); ++i) {
        const Postings* list = find(pairKey(needle[i].unicode(), needle[i + 1].unicode()));
        if (!list)
            return;
        lists.push_back(list);
    }
    std::sort(lists.begin(), lists.end(), [](const Postings* a, const Postings* b) {
        return a->size() != b->size() ? a->size() < b->size() : a < b;
    });
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    if (needle.size() == 2) {
        for (int item : *lists.front())
            marks[std::size_t(item)] = 1;
        return;
    }
    std::vector<int> candidates = *lists.front();
    for (std::size_t i = 1; i < lists.size() && candidates.size() > 32; ++i)
        candidates = intersect(candidates, *lists[i]);
    for (int item : candidates) {
        if (!marks[std::size_t(item)] && at(item).contains(needle))
            marks[std::size_t(item)] = 1;
    }
}
