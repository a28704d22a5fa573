/*
 * Scores certification domains by the share of their exercises that are mastered. ScoredExercises
 * counts, once per corpus, the exercises of each scored domain and maps each exercise id to its
 * domain's position, and of caches that index for the last corpus. domainScores walks the mastery
 * map once, counts mastered exercises per position and divides by those counts. Only the four
 * domains listed here get a score.
 */
#include "domain_scores.h"

#include <algorithm>

namespace {

// The domains that exercises score: each theme bears the domain's label.
const std::array<Domain, 4> scoredDomains{Domain::organisationEtPrincipes, Domain::planComptableEtClasses,
                                          Domain::fonctionnementDesComptes,
                                          Domain::etatsFinanciersSystemeNormal};

} // namespace

ScoredExercises::ScoredExercises(const ContentGraph& graph)
{
    // An exercise belongs to a domain when its theme string equals the domain's label; an exercise
    // with any other theme is skipped.
    std::array<QString, scoredCount> themes;
    std::transform(scoredDomains.begin(), scoredDomains.end(), themes.begin(), domainLabel);
    for (const Exercise& exercise : graph.exercises) {
        const auto theme = std::find(themes.begin(), themes.end(), exercise.theme);
        if (theme == themes.end())
            continue;
        const int position = int(theme - themes.begin());
        ++_exerciseCounts[std::size_t(position)];
        _scoredById.insert(exercise.id, position);
    }
}

std::shared_ptr<const ScoredExercises> ScoredExercises::of(const std::shared_ptr<const ContentGraph>& graph)
{
    static std::weak_ptr<const ContentGraph> indexedGraph;
    static std::shared_ptr<const ScoredExercises> index;
    // The index is rebuilt when there is none yet or the graph is not the same object as the last
    // one. An expired last graph locks to null, so it never matches.
    if (!index || indexedGraph.lock() != graph) {
        index = std::make_shared<const ScoredExercises>(*graph);
        indexedGraph = graph;
    }
    return index;
}

QList<DomainScore> domainScores(const ScoredExercises& exercises, const MasteryMap& mastery)
{
    std::array<int, ScoredExercises::scoredCount> mastered{};
    for (const MasteryMap::Entry& entry : mastery) {
        if (entry.record.state != MasteryState::maitrisee)
            continue;
        // Records of exercises the corpus does not hold play no part.
        for (auto [it, end] = exercises._scoredById.equal_range(entry.key); it != end; ++it)
            ++mastered[std::size_t(*it)];
    }

    QList<DomainScore> scores;
    for (const Domain domain : allDomains()) {
        DomainScore row{domain, std::nullopt};
        const auto scored = std::find(scoredDomains.begin(), scoredDomains.end(), domain);
        if (scored != scoredDomains.end()) {
            const auto position = std::size_t(scored - scoredDomains.begin());
            const int count = exercises._exerciseCounts[position];
            // Seven mastered out of ten exercises gives 70.0, which completes the domain. A count
            // of zero gives 0.0 instead of dividing by zero.
            row.score = count == 0 ? 0.0 : double(mastered[position]) / count * 100;
        }
        scores << row;
    }
    return scores;
}

QList<DomainScore> domainScores(const ContentGraph& graph, const MasteryMap& mastery)
{
    return domainScores(ScoredExercises(graph), mastery);
}

bool isDomainComplete(const DomainScore& score)
{
    // A domain with no score is never complete.
    return score.score && *score.score >= domainPassPercent;
}

int completedDomainCount(const QList<DomainScore>& scores)
{
    return int(std::count_if(scores.begin(), scores.end(), isDomainComplete));
}
