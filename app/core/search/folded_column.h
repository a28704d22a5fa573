#pragma once

#include "core/search/gram_buckets.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// The folded form of one text field of every item of a list, kept in one
// buffer: Latin-1, one byte a character, when every folded character is below
// U+0100, else UTF-16. Once given its accelerators, a search per keystroke
// need not read every item: the items sorted by text (for equality and
// prefixes) and, for large columns, for each character, pair and triple of
// adjacent characters (hashed), the items whose text holds it. Without them
// it answers the same, by scanning the buffer. Copies share the buffer.
class FoldedColumn {
public:
    FoldedColumn();
    // `joined` holds the folded texts one after the other: item i is
    // joined[starts[i] .. starts[i + 1]), `starts` ending with joined's size.
    FoldedColumn(QString joined, std::vector<qsizetype> starts);
    // The same with every character in Latin-1.
    FoldedColumn(QByteArray latin1Joined, std::vector<qsizetype> starts);

    // The same texts with the accelerators built (a while for large columns).
    FoldedColumn withAccelerators() const;
    bool hasAccelerators() const { return _accelerators != nullptr; }

    qsizetype size() const { return qsizetype(_texts->starts.size()) - 1; }
    // The length of an item's folded text, in characters.
    qsizetype length(qsizetype index) const
    {
        return _texts->starts[std::size_t(index) + 1] - _texts->starts[std::size_t(index)];
    }
    QString text(qsizetype index) const;

    // The items whose text starts with `prefix`, those equal to it first;
    // `equalCount` of them are equal. Without accelerators they are gathered
    // in `scratch`.
    std::span<const int> withPrefix(QStringView prefix, std::size_t* equalCount,
                                    std::vector<int>& scratch) const;

    // Appends to `out`, in list order, up to `limit` items whose text contains
    // `needle` (not empty), leaving out those for which `skip` holds.
    void firstContaining(QStringView needle, std::size_t limit, const std::function<bool(int)>& skip,
                         std::vector<int>& out) const;

private:
    struct Texts {
        bool latin1 = false;
        QByteArray narrow;
        QString wide;
        std::vector<qsizetype> starts;
    };
    struct Accelerators {
        std::vector<int> sorted;
        // None for a small column.
        GramBuckets grams;
    };

    // Calls `f` with a view of the joined texts, in the form they are kept.
    template <typename F> decltype(auto) visitTexts(F f) const;

    std::shared_ptr<const Texts> _texts;
    std::shared_ptr<const Accelerators> _accelerators;
};
