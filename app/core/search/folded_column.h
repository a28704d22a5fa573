#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <unordered_map>
#include <vector>

// The folded form of one text field of every item of a list, kept in one
// buffer. Large columns also keep, for each character and each pair of
// adjacent characters, the items whose text holds it, so that a search for a
// text that few items contain does not read every item.
class FoldedColumn {
public:
    FoldedColumn() = default;
    // `texts` are already folded.
    explicit FoldedColumn(const std::vector<QString>& texts);

    qsizetype size() const { return qsizetype(_starts.size()) - 1; }
    QStringView at(qsizetype index) const
    {
        return QStringView(_joined).sliced(_starts[std::size_t(index)],
                                           _starts[std::size_t(index) + 1] - _starts[std::size_t(index)]);
    }

    // Marks (sets to 1) the items whose text contains `needle`, which is not empty.
    void markContaining(QStringView needle, std::vector<std::uint8_t>& marks) const;

private:
    using Postings = std::vector<int>;

    QString _joined;
    std::vector<qsizetype> _starts{0};
    bool _indexed = false;
    // Key: a character alone, or (first << 16 | second) with a flag bit for pairs.
    std::unordered_map<std::uint64_t, Postings> _grams;
};
