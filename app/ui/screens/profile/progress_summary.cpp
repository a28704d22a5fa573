/*
 * Counts the progress figures from the mastery map, the stored sessions and the corpus. The totals
 * come from the map and the session list. The per-theme rows come from walking the corpus's
 * exercises and looking each one up in the map.
 */
#include "progress_summary.h"

#include <algorithm>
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
    // e.g. 2 correct out of 3 answered is 66.67, rounded to 67.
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
    // Counted over every entry of the map, so a record whose exercise is absent from the corpus
    // still counts here, though in no theme row.
    for (const MasteryMap::Entry& entry : mastery) {
        if (entry.record.state == MasteryState::maitrisee)
            ++summary.mastered;
        else if (entry.record.state == MasteryState::aRevoir)
            ++summary.toReview;
    }

    // Themes are few and exercises mostly come theme by theme: the last row,
    // else a scan of the rows, costs less than hashing every exercise's theme.
    qsizetype row = 0;
    for (const Exercise& exercise : graph.exercises) {
        const MasteryRecord* record = mastery.find(exercise.id);
        if (!record)
            continue;
        // Trace for themes A, A, B, A: the first A is appended at row 0; the second matches row 0
        // with no search; B finds nothing and is appended at row 1; the last A misses row 1, and
        // the search brings row back to 0.
        if (row == summary.themes.size() || summary.themes[row].theme != exercise.theme) {
            const auto found =
                std::find_if(summary.themes.cbegin(), summary.themes.cend(),
                             [&](const ThemeProgress& theme) { return theme.theme == exercise.theme; });
            row = found - summary.themes.cbegin();
            // A theme not found is appended, so row now indexes the new entry.
            if (row == summary.themes.size())
                summary.themes << ThemeProgress{exercise.theme};
        }
        ThemeProgress& theme = summary.themes[row];
        ++theme.records;
        if (record->state == MasteryState::maitrisee)
            ++theme.mastered;
    }
    return summary;
}
