#pragma once

#include "core/search/fold_columns.h"
#include "core/search/folded_column.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// The long texts of one list (the bodies of the accounts, say), kept once:
// folded as the search compares them, in a FoldedColumn (one byte a
// character for French), and beside it what restores each original from its
// folded form: the white space trimmed off its ends and the characters the
// folding changed (capitals, accents, typographic apostrophes), a few bytes
// each. The search reads the folded texts as they are; an original is
// restored only to be shown. Immutable once built.
class FoldedTextSet {
public:
    // Folds every text of `originals` (as normalizeText does), over the cores.
    static std::shared_ptr<const FoldedTextSet> fold(const ColumnSource& originals);

    qsizetype size() const { return _folded.size(); }
    const FoldedColumn& folded() const { return _folded; }
    // The text at `index` as it was given.
    QString original(qsizetype index) const;

private:
    FoldedTextSet(FoldedColumn folded, QByteArray restorations, std::vector<qsizetype> restorationStarts);

    FoldedColumn _folded;
    // What restores item i: _restorations[_restorationStarts[i] .. _restorationStarts[i + 1]).
    QByteArray _restorations;
    std::vector<qsizetype> _restorationStarts;
};
