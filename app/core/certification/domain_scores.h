#pragma once

#include "core/content/content_graph.h"
#include "core/content/domain.h"
#include "core/mastery/mastery_map.h"

#include <QList>
#include <QMultiHash>

#include <array>
#include <memory>
#include <optional>

// One certification domain as the eligibility page shows it: the score (in
// percent, unrounded) of the mastered exercises of its theme, none for a
// domain that no theme scores.
struct DomainScore {
    Domain domain;
    std::optional<double> score;
};

// The score that completes a domain, compared unrounded.
inline constexpr double domainPassPercent = 70;

// The corpus's side of the scores, counted once per corpus: how many
// exercises each scored domain has, and the scored domains of each exercise
// id (an id the corpus holds twice counts twice, as its exercises do).
class ScoredExercises {
public:
    explicit ScoredExercises(const ContentGraph& graph);

    // The index of `graph`, kept for the last corpus asked about, so that a
    // page opened again on the same corpus does not count it again. UI thread.
    static std::shared_ptr<const ScoredExercises> of(const std::shared_ptr<const ContentGraph>& graph);

private:
    friend QList<DomainScore> domainScores(const ScoredExercises& exercises, const MasteryMap& mastery);

    static constexpr std::size_t scoredCount = 4;
    std::array<int, scoredCount> _exerciseCounts{};
    // Exercise id -> position of its domain among the scored ones.
    QMultiHash<QString, int> _scoredById;
};

// The eight domains in order, scored from the corpus's exercises and the
// mastery map. Only the domains named after an exercise theme are scored; a
// scored domain whose theme has no exercise scores 0. One walk over the
// mastery records.
QList<DomainScore> domainScores(const ScoredExercises& exercises, const MasteryMap& mastery);
QList<DomainScore> domainScores(const ContentGraph& graph, const MasteryMap& mastery);

bool isDomainComplete(const DomainScore& score);
// The domains whose unrounded score reaches the pass mark.
int completedDomainCount(const QList<DomainScore>& scores);
