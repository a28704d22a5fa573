#pragma once

#include "corpus_text.h"

#include <QString>

// One account of the chart, or the synthetic header of a class (isReal false).
// Built by the content loader only.
struct Account {
    QString id;
    QString reference;
    QString title;
    int classNumber = 0;
    QString classTitle;
    QString parentReference;
    int depth = 0;
    bool isReal = false;
    CorpusText body;
    QString sourceLabel;
    QString reviewStatus;

    bool operator==(const Account&) const = default;
};
