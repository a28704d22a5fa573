#include "progress_summary.h"

#include <QHash>

#include <cmath>

namespace {

std::optional<int> successRateOf(const QList<PracticeSession>& sessions)
{
    int answered = 0;
    int correct = 0;
    for (const PracticeSession& session : sessions) {
        for (const Answer& answer : session.answers) {
            ++answered;
            if (answer.correct)
                ++correct;
        }
    }
    if (answered == 0)
        return std::nullopt;
    return int(std::round(double(correct) / answered * 100));
}

} // namespace

ProgressSummary ProgressSummary::of(const ContentGraph& graph, const MasteryMap& mastery,
                                    const QList<PracticeSession>& sessions)
{
    ProgressSummary summary;
    summary.successRate = successRateOf(sessions);
    summary.sessions = int(sessions.size());
    summary.records = int(mastery.size());
    for (const MasteryMap::Entry& entry : mastery) {
        if (entry.record.state == MasteryState::maitrisee)
            ++summary.mastered;
        else if (entry.record.state == MasteryState::aRevoir)
            ++summary.toReview;
    }

    QHash<QString, qsizetype> themeRow;
    for (const Exercise& exercise : graph.exercises) {
        const MasteryRecord* record = mastery.find(exercise.id);
        if (!record)
            continue;
        auto row = themeRow.constFind(exercise.theme);
        if (row == themeRow.constEnd()) {
            row = themeRow.insert(exercise.theme, summary.themes.size());
            summary.themes << ThemeProgress{exercise.theme};
        }
        ThemeProgress& theme = summary.themes[*row];
        ++theme.records;
        if (record->state == MasteryState::maitrisee)
            ++theme.mastered;
    }
    return summary;
}
