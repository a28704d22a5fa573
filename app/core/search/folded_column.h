#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The folded form of one text field of every item of a list, kept in one
// buffer, with what a search per keystroke needs to avoid reading every item:
// the items sorted by text (for equality and prefixes) and, for large columns,
// for each character, pair and triple of adjacent characters (hashed), the items
// whose text holds it.
class FoldedColumn {
public:
    FoldedColumn() = default;
    // `texts` are already folded.
    explicit FoldedColumn(const std::vector<QString>& texts);

    qsizetype size() const { return qsizetype(_starts.size()) - 1; }
    QStringView at(qsizetype index) const
    {
        const auto i = std::size_t(index);
        return QStringView(_joined).sliced(_starts[i], _starts[i + 1] - _starts[i]);
    }

    // The items whose text starts with `prefix`, in the order of their texts,
    // so those equal to it come first; `equalCount` of them are equal.
    std::span<const int> withPrefix(QStringView prefix, std::size_t* equalCount) const;

    // Appends to `out`, in list order, up to `limit` items whose text contains
    // `needle` (not empty), leaving out those for which `skip` holds.
    void firstContaining(QStringView needle, std::size_t limit, const std::function<bool(int)>& skip,
                         std::vector<int>& out) const;

private:
    void buildGramIndex();

    QString _joined;
    std::vector<qsizetype> _starts{0};
    std::vector<int> _sorted;
    // Gram buckets in compressed rows: the items of bucket b are
    // _postings[_offsets[b] .. _offsets[b + 1]), in list order.
    int _bucketBits = 0;
    std::vector<std::uint32_t> _offsets;
    std::vector<std::uint32_t> _postings;
};
