#pragma once

#include "core/content/content_graph.h"
#include "core/mastery/mastery_map.h"
#include "data/models/session.h"

#include <QList>
#include <QString>

#include <optional>

// The mastery of one theme: its records, and those mastered.
struct ThemeProgress {
    QString theme;
    int mastered = 0;
    int records = 0;
    friend bool operator==(const ThemeProgress&, const ThemeProgress&) = default;
};

// What the progress page counts from the user state and the corpus.
struct ProgressSummary {
    // Correct answers of every stored session in percent, rounded; none without answers.
    std::optional<int> successRate;
    int records = 0;
    int mastered = 0;
    int toReview = 0;
    int sessions = 0;
    // One entry per theme holding a record, in the order the themes first
    // occur among the corpus's exercises that have one.
    QList<ThemeProgress> themes;

    static ProgressSummary of(const ContentGraph& graph, const MasteryMap& mastery,
                              const QList<PracticeSession>& sessions);
};
