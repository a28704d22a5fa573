/*
 * Picks the exercise ids for a new session according to its mode. Each mode builds a list of
 * pointers into `exercises`, kept in content order, optionally shuffles it, then takes the first
 * ids up to a count. Preview and daily use fixed counts, while errors, test and practice use the
 * count the user chose. The pointers stay valid only while `exercises` is alive and unchanged
 * during the call.
 */
#include "session_selection.h"

#include "core/content/exercise_level.h"
#include "core/exercise/exercise_engine.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr int previewCount = 3;
constexpr int dailyCount = 5;
constexpr int mockTestSeed = 7;

// Pointers into the content, so that shuffling moves no exercise data.
using ExerciseRefs = QList<const Exercise*>;

// The count is clamped to [0, size]: a negative count gives no ids, and a count above the list
// size gives them all.
QStringList idsOf(const ExerciseRefs& exercises, qsizetype count)
{
    QStringList ids;
    for (const Exercise* exercise : exercises.first(std::clamp<qsizetype>(count, 0, exercises.size())))
        ids.append(exercise->id);
    return ids;
}

template <typename Keep> ExerciseRefs kept(const QList<Exercise>& exercises, Keep keep)
{
    ExerciseRefs refs;
    for (const Exercise& exercise : exercises) {
        if (keep(exercise))
            refs.append(&exercise);
    }
    return refs;
}

// Only the last three digits of the clock vary the shuffle, so a non-negative clock gives a seed
// from 0 to 999; for example, 1700000000123 gives 123.
std::int64_t millisecondSeed(std::int64_t nowMs)
{
    return nowMs % 1000;
}

// Content order, whatever order the records were set to review in.
ExerciseRefs toReview(const QList<Exercise>& exercises, const MasteryMap& mastery)
{
    // A set of the ids to review, so each exercise is tested once against it and duplicate records
    // add nothing.
    QSet<QString> ids;
    for (const MasteryMap::Entry& entry : mastery) {
        if (entry.record.state == MasteryState::aRevoir)
            ids.insert(entry.record.exerciseId);
    }
    return kept(exercises, [&](const Exercise& exercise) { return ids.contains(exercise.id); });
}

ExerciseRefs matching(const QList<Exercise>& exercises, const SessionChoices& choices)
{
    // "all" and "adapted" are wildcards that switch their test off; any other value must equal the
    // exercise's theme, or its level name, exactly.
    const bool anyTheme = choices.theme == QStringLiteral("all");
    const bool anyLevel = choices.level == QStringLiteral("adapted");
    return kept(exercises, [&](const Exercise& exercise) {
        return (anyTheme || exercise.theme == choices.theme) &&
               (anyLevel || exerciseLevelName(exercise.level) == choices.level);
    });
}

} // namespace

QStringList selectSessionExercises(const QList<Exercise>& exercises, const SessionChoices& choices,
                                   const MasteryMap& mastery, std::int64_t nowMs)
{
    const QString& mode = choices.mode;
    const auto all = [&] { return kept(exercises, [](const Exercise&) { return true; }); };
    if (mode == QStringLiteral("preview"))
        return idsOf(all(), previewCount);
    if (mode == QStringLiteral("daily"))
        return idsOf(shuffleSeeded(all(), millisecondSeed(nowMs)), dailyCount);
    if (mode == QStringLiteral("errors"))
        return idsOf(toReview(exercises, mastery), choices.count);
    // The mock test is shuffled with a constant seed, not the clock.
    if (mode == QStringLiteral("test"))
        return idsOf(shuffleSeeded(all(), mockTestSeed), choices.count);
    // Every mode not matched above falls through to practice: the matching exercises shuffled by
    // the clock's milliseconds.
    return idsOf(shuffleSeeded(matching(exercises, choices), millisecondSeed(nowMs)), choices.count);
}
