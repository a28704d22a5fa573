#pragma once

#include "corpus_text.h"

#include <QString>
#include <QtGlobal>

// One reference text of the corpus. Built by the content loader only.
struct TextItem {
    QString id;
    QString title;
    QString kind;
    QString sectionTitle;
    CorpusText body;
    QString reference;
    qint64 position = 0;
    QString reviewStatus;

    bool operator==(const TextItem&) const = default;
};
