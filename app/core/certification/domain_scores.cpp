#include "domain_scores.h"

#include <QHash>

#include <algorithm>

namespace {

// The domains that exercises score: each theme bears the domain's label.
const QList<Domain> scoredDomains{Domain::organisationEtPrincipes, Domain::planComptableEtClasses,
                                  Domain::fonctionnementDesComptes, Domain::etatsFinanciersSystemeNormal};

struct ThemeCount {
    int exercises = 0;
    int mastered = 0;
};

} // namespace

QList<DomainScore> domainScores(const ContentGraph& graph, const MasteryMap& mastery)
{
    QHash<QString, ThemeCount> counts;
    for (const Domain domain : scoredDomains)
        counts.insert(domainLabel(domain), {});
    for (const Exercise& exercise : graph.exercises) {
        const auto found = counts.find(exercise.theme);
        if (found == counts.end())
            continue;
        ++found->exercises;
        const MasteryRecord* record = mastery.find(exercise.id);
        if (record && record->state == MasteryState::maitrisee)
            ++found->mastered;
    }

    QList<DomainScore> scores;
    for (const Domain domain : allDomains()) {
        DomainScore row{domain, std::nullopt};
        if (scoredDomains.contains(domain)) {
            const ThemeCount count = counts.value(domainLabel(domain));
            row.score = count.exercises == 0 ? 0.0 : double(count.mastered) / count.exercises * 100;
        }
        scores << row;
    }
    return scores;
}

bool isDomainComplete(const DomainScore& score)
{
    return score.score && *score.score >= domainPassPercent;
}

int completedDomainCount(const QList<DomainScore>& scores)
{
    return int(std::count_if(scores.begin(), scores.end(), isDomainComplete));
}
