/*
 * Tests pure session rules without services. selectSessionExercises picks exercise ids per mode,
 * newPracticeSession builds the session record, and SessionSummary and elapsedMinutes compute the
 * results. Small helpers build exercises, mastery maps marking ids "to review", and choices
 * carrying a mode and count. A fixed millisecond timestamp keeps every shuffle reproducible.
 */
#include "core/exercise/exercise_engine.h"
#include "core/session/session_selection.h"
#include "data/session/new_session.h"
#include "data/session/session_summary.h"

#include <gtest/gtest.h>

namespace {

// Defaults to theme "T1" at level decouverte, so tests only set these when filtering matters.
Exercise exercise(const QString& id, const QString& theme = QStringLiteral("T1"),
                  ExerciseLevel level = ExerciseLevel::decouverte)
{
    Exercise e;
    e.id = id;
    e.theme = theme;
    e.level = level;
    return e;
}

// numbered(3) gives e0, e1 and e2, all with the default theme and level, in that content order.
QList<Exercise> numbered(int count)
{
    QList<Exercise> list;
    for (int i = 0; i < count; ++i)
        list.append(exercise(QStringLiteral("e%1").arg(i)));
    return list;
}

// Every id is recorded as aRevoir with a zero count and a fixed date. withRecord returns a new
// map, so the result is reassigned each time.
MasteryMap toReview(const QStringList& ids)
{
    MasteryMap map;
    for (const QString& id : ids)
        map = map.withRecord(id, MasteryRecord{id, MasteryState::aRevoir, 0, QStringLiteral("2026-01-01")});
    return map;
}

SessionChoices mode(const QString& name, int count = 10)
{
    SessionChoices choices;
    choices.mode = name;
    choices.count = count;
    return choices;
}

// The last three digits, 123, are the millisecond part that daily and practice selections use as
// their seed.
constexpr std::int64_t now = 1'765'000'000'123;

} // namespace

TEST(SessionSelection, PreviewTakesTheFirstThreeOrFewerInContentOrder)
{
    // Preview ignores the default count of 10 and takes at most three, in content order.
    EXPECT_EQ(selectSessionExercises(numbered(8), mode(QStringLiteral("preview")), {}, now),
              (QStringList{"e0", "e1", "e2"}));
    EXPECT_EQ(selectSessionExercises(numbered(2), mode(QStringLiteral("preview")), {}, now),
              (QStringList{"e0", "e1"}));
}

TEST(SessionSelection, ErrorsFollowContentOrderAndSkipUnknownIds)
{
    const QList<Exercise> content = numbered(6);
    // e4, "gone", e1 and e3 are marked to review, and e0 is only enCours. The selection gives e1,
    // e3, e4 in content order: the unknown "gone" is skipped and e0 is left out.
    const MasteryMap mastery =
        toReview({"e4", "gone", "e1", "e3"})
            .withRecord(QStringLiteral("e0"),
                        MasteryRecord{QStringLiteral("e0"), MasteryState::enCours, 0, {}});
    EXPECT_EQ(selectSessionExercises(content, mode(QStringLiteral("errors")), mastery, now),
              (QStringList{"e1", "e3", "e4"}));
    // The count trims the list after ordering, so two gives e1 and e3.
    EXPECT_EQ(selectSessionExercises(content, mode(QStringLiteral("errors"), 2), mastery, now),
              (QStringList{"e1", "e3"}));
    // With an empty mastery map there is nothing to review.
    EXPECT_TRUE(selectSessionExercises(content, mode(QStringLiteral("errors")), {}, now).isEmpty());
}

TEST(SessionSelection, MockTestsAreTheSameEveryTimeAndSeededBySeven)
{
    const QList<Exercise> content = numbered(30);
    const QStringList first = selectSessionExercises(content, mode(QStringLiteral("test"), 10), {}, now);
    // Shifting by 457 ms changes the millisecond part from 123 to 580, yet the selection stays the
    // same, so mock tests ignore the time.
    const QStringList second =
        selectSessionExercises(content, mode(QStringLiteral("test"), 10), {}, now + 457);
    EXPECT_EQ(first, second);
    QStringList expected;
    // The expected list is rebuilt from shuffleSeeded with seed 7, taking its first ten.
    for (const Exercise& e : shuffleSeeded(content, 7).first(10))
        expected.append(e.id);
    EXPECT_EQ(first, expected);
}

TEST(SessionSelection, DailyAndPracticeShuffleWithTheMillisecondPart)
{
    const QList<Exercise> content = numbered(30);
    QStringList expected;
    for (const Exercise& e : shuffleSeeded(content, 123))
        expected.append(e.id);
    // Daily returns only five despite asking for 20. Practice returns 20 from the same seed-123
    // shuffle, and an unknown mode returns its count of 5 from that same shuffle.
    EXPECT_EQ(selectSessionExercises(content, mode(QStringLiteral("daily"), 20), {}, now), expected.first(5));
    EXPECT_EQ(selectSessionExercises(content, mode(QStringLiteral("practice"), 20), {}, now),
              expected.first(20));
    EXPECT_EQ(selectSessionExercises(content, mode(QStringLiteral("bogus"), 5), {}, now), expected.first(5));
}

TEST(SessionSelection, PracticeFiltersByThemeAndLevelBeforeCounting)
{
    // There are ten T1 decouverte exercises, seven T2 maitrise ones "m0".."m6" and one T2
    // application "x".
    QList<Exercise> content = numbered(10);
    for (int i = 0; i < 7; ++i)
        content.append(exercise(QStringLiteral("m%1").arg(i), QStringLiteral("T2"), ExerciseLevel::maitrise));
    content.append(exercise(QStringLiteral("x"), QStringLiteral("T2"), ExerciseLevel::application));

    SessionChoices choices = mode(QStringLiteral("practice"), 20);
    choices.theme = QStringLiteral("T2");
    choices.level = QStringLiteral("maitrise");
    // Filtering to T2 and maitrise leaves seven, fewer than the count of 20, so all seven come
    // back and nothing else.
    const QStringList picked = selectSessionExercises(content, choices, {}, now);
    EXPECT_EQ(picked.size(), 7);
    for (const QString& id : picked)
        EXPECT_TRUE(id.startsWith(u'm')) << id.toStdString();

    choices.theme = QStringLiteral("T1");
    // T1 has no maitrise exercises, so the filter leaves nothing.
    EXPECT_TRUE(selectSessionExercises(content, choices, {}, now).isEmpty());
}

TEST(NewSession, RecordFollowsTheModeAndChoices)
{
    struct Case {
        const char* mode;
        bool afterEachChosen;
        SessionMode stored;
        CorrectionMode correction;
    };
    // Test mode always corrects at the end, and preview, daily and errors always correct after
    // each answer. Practice follows the choice, and an unknown mode is stored as practice.
    const Case cases[] = {
        {"preview", false, SessionMode::preview, CorrectionMode::afterEach},
        {"daily", false, SessionMode::daily, CorrectionMode::afterEach},
        {"errors", false, SessionMode::errors, CorrectionMode::afterEach},
        {"test", true, SessionMode::test, CorrectionMode::end},
        {"practice", false, SessionMode::practice, CorrectionMode::end},
        {"practice", true, SessionMode::practice, CorrectionMode::afterEach},
        {"weird", true, SessionMode::practice, CorrectionMode::afterEach},
    };
    const Instant started = Instant::local(QDate(2026, 3, 1), 9, 5, 0);
    for (const Case& c : cases) {
        SessionChoices choices = mode(QString::fromLatin1(c.mode), 20);
        choices.correctionAfterEach = c.afterEachChosen;
        const PracticeSession session = newPracticeSession(choices, {"a", "b"}, now, started);
        SCOPED_TRACE(c.mode);
        // The id is "s_" followed by the creation timestamp in milliseconds.
        EXPECT_EQ(session.id, QStringLiteral("s_1765000000123"));
        EXPECT_EQ(session.mode, c.stored);
        EXPECT_EQ(session.correctionMode, c.correction);
        EXPECT_EQ(session.size, 2);
        EXPECT_EQ(session.exerciseIds, (QStringList{"a", "b"}));
        // mode() sets neither theme nor level, and the record holds "all" and "adapted".
        EXPECT_EQ(session.theme, QStringLiteral("all"));
        EXPECT_EQ(session.level, QStringLiteral("adapted"));
        EXPECT_EQ(session.currentIndex, 0);
        EXPECT_TRUE(session.answers.isEmpty());
        EXPECT_EQ(session.status, SessionStatus::inProgress);
        EXPECT_EQ(session.startedAt, started);
        EXPECT_FALSE(session.completedAt.has_value());
    }
}

// 5/8 is 62.5 and becomes 63, and 1/8 is 12.5 and becomes 13. No answers gives 0 rather than a
// division by zero.
TEST(SessionSummary, PercentRoundsHalvesAwayFromZero)
{
    const struct {
        int right, answered, percent;
    } cases[] = {{2, 3, 67}, {1, 8, 13},   {5, 8, 63}, {0, 4, 0},
                 {0, 0, 0},  {23, 40, 57}, {1, 2, 50}, {4, 4, 100}};
    for (const auto& c : cases) {
        PracticeSession session;
        for (int i = 0; i < c.answered; ++i)
            session.answers.append(Answer{QStringLiteral("e"), nullptr, i < c.right, QString()});
        const SessionSummary summary = SessionSummary::of(session);
        EXPECT_EQ(summary.right, c.right);
        EXPECT_EQ(summary.answered, c.answered);
        EXPECT_EQ(summary.percent, c.percent) << c.right << "/" << c.answered;
    }
}

TEST(SessionSummary, MinutesFromWholeSecondsRoundedUpAndHeld)
{
    const QDate day(2026, 3, 1);
    // Starting half a second past the minute makes end times fall between whole seconds.
    const Instant start = Instant::local(day, 10, 0, 0, 500000);
    // Builds the end instant as start plus the given milliseconds. The milliseconds are passed to
    // Instant::local scaled by 1000, matching the 500000 used for the start.
    const auto after = [&](std::int64_t millis) {
        const QDateTime end = QDateTime(day, QTime(10, 0, 0, 500)).addMSecs(millis);
        return Instant::local(end.date(), end.time().hour(), end.time().minute(), end.time().second(),
                              end.time().msec() * 1000);
    };
    const struct {
        std::int64_t millis;
        int minutes;
    } cases[] = {{59'000, 1},
                 {60'900, 1},
                 {61'000, 2},
                 {0, 1},
                 {-120'000, 1},
                 {3'600'000, 60},
                 {999LL * 60'000 + 1'000, 999},
                 {3LL * 86'400'000, 999}};
    for (const auto& c : cases)
        EXPECT_EQ(elapsedMinutes(start, after(c.millis)), c.minutes) << c.millis << " ms";

    PracticeSession open;
    open.startedAt = start;
    // A session with no completion time reports 0 minutes; once completed 61 s later it reports 2.
    EXPECT_EQ(SessionSummary::of(open).minutes, 0);
    open.completedAt = after(61'000);
    EXPECT_EQ(SessionSummary::of(open).minutes, 2);
}
