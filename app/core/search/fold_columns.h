#pragma once

#include "core/search/folded_column.h"

#include <QStringView>

#include <functional>
#include <vector>

// One text field of every item of a list: `text(i, scratch)` for i in [0, size);
// a field not kept as a QString is decoded into `scratch`, which the view may
// point into until the next call.
struct ColumnSource {
    qsizetype size = 0;
    std::function<QStringView(qsizetype, QString&)> text;
};

// Folds every source as normalizeText does into a column without
// accelerators: all columns at once over the cores, each text folded straight
// into its column's buffer.
std::vector<FoldedColumn> foldColumns(const std::vector<ColumnSource>& sources);
