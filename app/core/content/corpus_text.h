#pragma once

#include "utf8_text.h"

#include "core/search/folded_text_set.h"

#include <QString>

#include <memory>

// A long corpus text: the body of an account or of a reference text. Given
// alone, it is kept as its UTF-8 bytes; once loaded, the loader keeps the
// texts of a whole list once in a FoldedTextSet shared with the search
// index, and each text is its place there. Either way it becomes a QString
// only where it is shown.
class CorpusText {
public:
    CorpusText() = default;
    // A text alone (tests and benchmarks build records this way).
    CorpusText(Utf8Text alone)
        : _alone(std::move(alone))
    {
    }
    CorpusText(std::shared_ptr<const FoldedTextSet> set, qsizetype index)
        : _set(std::move(set))
        , _index(index)
    {
    }

    QString toString() const { return _set ? _set->original(_index) : _alone.toString(); }
    bool isEmpty() const { return _set ? _set->original(_index).isEmpty() : _alone.isEmpty(); }

    // The set the text is kept in, nullptr for a text alone, and its place there.
    const FoldedTextSet* set() const { return _set.get(); }
    qsizetype indexInSet() const { return _index; }

    bool operator==(const CorpusText& other) const { return toString() == other.toString(); }

private:
    Utf8Text _alone;
    std::shared_ptr<const FoldedTextSet> _set;
    qsizetype _index = 0;
};
