#pragma once

#include "core/content/content_graph.h"
#include "core/content/domain.h"
#include "core/mastery/mastery_map.h"

#include <QList>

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

// The eight domains in order, scored from the corpus's exercises and the
// mastery map. Only the domains named after an exercise theme are scored; a
// scored domain whose theme has no exercise scores 0.
QList<DomainScore> domainScores(const ContentGraph& graph, const MasteryMap& mastery);

bool isDomainComplete(const DomainScore& score);
// The domains whose unrounded score reaches the pass mark.
int completedDomainCount(const QList<DomainScore>& scores);
