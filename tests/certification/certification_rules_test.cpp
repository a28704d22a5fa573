/*
 * Tests the certification rules: per-domain scores from exercise mastery, the profile's progress
 * summary, the exam countdown text and colour threshold, and the exam outcome helpers for the
 * holder name and error messages. fixture() turns a list of ThemeFixture rows into a ContentGraph
 * and a MasteryMap, and sessionWith() builds a PracticeSession with a chosen number of right and
 * wrong answers. The domainScores tests rely on a fixed result layout of eight entries, the first
 * four scored and the last four without a score.
 */
#include "core/certification/countdown.h"
#include "core/certification/domain_scores.h"
#include "platform_error.h"
#include "ui/screens/certification/exam_outcome.h"
#include "ui/screens/profile/progress_summary.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Computed once from the Domain values and used as exercise themes, so the fixture's exercises
// land in those domains.
const QString organisation = domainLabel(Domain::organisationEtPrincipes);
const QString plan = domainLabel(Domain::planComptableEtClasses);

// `total` exercises of `theme`, ids "<prefix>0"…, the first `mastered` of them
// mastered and the next `toReview` to review.
struct ThemeFixture {
    QString theme;
    QString prefix;
    int total;
    int mastered;
    int toReview = 0;
};

struct Fixture {
    ContentGraph graph;
    MasteryMap mastery;
};

// For each row, ids run from prefix+0 upward. The first `mastered` exercises get a mastered
// record, the next `toReview` a to-review record, and the rest an in-progress record. For example,
// {plan, "p", 8, 3, 2} makes p0–p2 mastered, p3–p4 to review and p5–p7 in progress. Every exercise
// gets a record, even one still in progress.
Fixture fixture(const QList<ThemeFixture>& themes)
{
    Fixture f;
    for (const ThemeFixture& t : themes) {
        for (int i = 0; i < t.total; ++i) {
            Exercise exercise;
            exercise.id = t.prefix + QString::number(i);
            exercise.theme = t.theme;
            f.graph.exercises << exercise;
            const MasteryState state = i < t.mastered                ? MasteryState::maitrisee
                                       : i < t.mastered + t.toReview ? MasteryState::aRevoir
                                                                     : MasteryState::enCours;
            // withRecord returns a new map, so the result must be assigned back or the record is
            // lost.
            f.mastery = f.mastery.withRecord(exercise.id, {exercise.id, state});
        }
    }
    return f;
}

// Answers get the ids e0, e1 and so on, and the first `correct` of them are right. sessionWith(0,
// 0) is a session with no answers at all.
PracticeSession sessionWith(int correct, int wrong)
{
    PracticeSession session;
    for (int i = 0; i < correct + wrong; ++i)
        session.answers << Answer{QStringLiteral("e%1").arg(i), {}, i < correct, {}};
    return session;
}

// Completion is judged on the unrounded score against the 70 pass mark: 139 of 200 is 69.5,
// displayed as 70 % but not complete.
TEST(DomainScores, ScoreFromMasteredShareAndCompleteOnTheUnroundedValue)
{
    struct Case {
        int total, mastered;
        double score;
        bool complete;
    } cases[] = {
        {10, 7, 70, true},        // exactly the pass mark
        {3, 2, 200.0 / 3, false}, // 66.67, shown 67 %
        {200, 139, 69.5, false},  // shown 70 % but not complete
        {1, 1, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mastered << " of " << c.total);
        const Fixture f = fixture({{organisation, QStringLiteral("o"), c.total, c.mastered}});
        const QList<DomainScore> scores = domainScores(f.graph, f.mastery);
        // There are always eight entries, whichever domains have exercises, and the first is the
        // organisation domain.
        ASSERT_EQ(scores.size(), 8);
        ASSERT_TRUE(scores[0].score);
        EXPECT_NEAR(*scores[0].score, c.score, 1e-9);
        EXPECT_EQ(isDomainComplete(scores[0]), c.complete);
        EXPECT_EQ(completedDomainCount(scores), c.complete ? 1 : 0);
    }
}

TEST(DomainScores, OnlyTheFourThemedDomainsAreScored)
{
    // Mastery of an unknown theme and of exercises gone from the corpus plays no part.
    Fixture f =
        fixture({{plan, QStringLiteral("p"), 4, 4}, {QStringLiteral("Autre"), QStringLiteral("x"), 3, 3}});
    f.mastery =
        f.mastery.withRecord(QStringLiteral("gone"), {QStringLiteral("gone"), MasteryState::maitrisee});
    const QList<DomainScore> scores = domainScores(f.graph, f.mastery);
    ASSERT_EQ(scores.size(), 8);
    EXPECT_EQ(scores[0].score, 0.0); // a scored theme without exercises scores 0
    EXPECT_EQ(scores[1].score, 100.0);
    EXPECT_EQ(scores[2].score, 0.0);
    EXPECT_EQ(scores[3].score, 0.0);
    // Entries 4–7 carry no score at all, which is different from a score of zero.
    for (int i = 4; i < 8; ++i)
        EXPECT_FALSE(scores[i].score) << i;
    EXPECT_EQ(completedDomainCount(scores), 1);
}

// The corpus holds five exercises, o0–o3 plus a second o0. The o0 record is mastered, so both o0
// entries count: 2 of 5 is 40. o1 and o2 are to review and o3 is in progress, and none of these
// counts.
TEST(DomainScores, CountExercisesNotIdsAndMasteredRecordsOnly)
{
    // An id the corpus holds twice is two exercises of its theme, both mastered
    // with its record; records to review or in progress are not mastered.
    Fixture f = fixture({{organisation, QStringLiteral("o"), 4, 1, 2}});
    Exercise twin;
    twin.id = QStringLiteral("o0");
    twin.theme = organisation;
    f.graph.exercises << twin;
    const QList<DomainScore> scores = domainScores(f.graph, f.mastery);
    ASSERT_TRUE(scores[0].score);
    EXPECT_NEAR(*scores[0].score, 40, 1e-9); // 2 of 5
}

// Expected totals. Records: 8 plan + 2 organisation + "gone" = 11. Mastered: 3 + 1 = 4. To review:
// 2 + 1 + "gone" = 4. The plan row has 9 exercises, including the repeated p0, and 4 of them are
// mastered because p0's record is mastered. The success rate is 2 of 3, or 66.67, shown as 67.
// Both sessions count, the empty one included.
TEST(ProgressSummary, CountsTilesAndThemesInFirstOccurrenceOrder)
{
    Fixture f = fixture({{plan, QStringLiteral("p"), 8, 3, 2},
                         {QStringLiteral("Vide"), QStringLiteral("v"), 0, 0},
                         {organisation, QStringLiteral("o"), 2, 1, 1}});
    // A theme whose exercises have no record has no row.
    Exercise unanswered;
    unanswered.id = QStringLiteral("n0");
    unanswered.theme = QStringLiteral("Sans réponse");
    f.graph.exercises.prepend(unanswered);
    // A record whose exercise left the corpus counts in the tiles only.
    f.mastery = f.mastery.withRecord(QStringLiteral("gone"), {QStringLiteral("gone"), MasteryState::aRevoir});
    // A theme met again after another adds to its first row.
    Exercise again;
    again.id = QStringLiteral("p0");
    again.theme = plan;
    f.graph.exercises << again;

    const ProgressSummary summary =
        ProgressSummary::of(f.graph, f.mastery, {sessionWith(2, 1), sessionWith(0, 0)});
    EXPECT_EQ(summary.successRate, 67);
    EXPECT_EQ(summary.records, 11);
    EXPECT_EQ(summary.mastered, 4);
    EXPECT_EQ(summary.toReview, 4);
    EXPECT_EQ(summary.sessions, 2);
    EXPECT_EQ(summary.themes, (QList<ThemeProgress>{{plan, 4, 9}, {organisation, 1, 2}}));
}

// 1 of 8 is 12.5 and rounds up to 13. 23 of 40 computed in doubles is 57.49999999999999 and gives
// 57, so the computed double is rounded. A list of sessions with no answers gives no rate, the
// same as no sessions at all.
TEST(ProgressSummary, SuccessRateRoundsHalvesUpAndIsNoneWithoutAnswers)
{
    struct Case {
        QList<PracticeSession> sessions;
        std::optional<int> rate;
    } cases[] = {
        {{sessionWith(1, 7)}, 13}, // 12.5
        {{sessionWith(2, 1)}, 67},
        {{sessionWith(1, 0), sessionWith(0, 1)}, 50}, // every session counts
        {{sessionWith(23, 17)}, 57},                  // 57.49999999999999 in doubles
        {{sessionWith(0, 0)}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressSummary::of({}, {}, c.sessions).successRate, c.rate);
}

// Minutes are not capped at 59, so 6000 seconds shows "100:00". Negative values show "00:00".
// Urgency starts below 300 seconds: 300 is not urgent, while 299, 0 and negative values are.
TEST(Countdown, TextAndColourThreshold)
{
    struct Case {
        qint64 seconds;
        const char* text;
        bool urgent;
    } cases[] = {
        {5400, "90:00", false}, {5399, "89:59", false}, {6000, "100:00", false}, {300, "05:00", false},
        {299, "04:59", true},   {0, "00:00", true},     {-12, "00:00", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(countdownText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
        EXPECT_EQ(isCountdownUrgent(c.seconds), c.urgent) << c.seconds;
    }
}

// Trimming removes the no-break space and the zero-width no-break character as well as ordinary
// spaces. A name that is missing, or blank after trimming, becomes "Candidat".
TEST(ExamOutcome, HolderNameIsTheTrimmedProfileNameOrCandidat)
{
    EXPECT_EQ(examHolderName(std::nullopt), QStringLiteral("Candidat"));
    EXPECT_EQ(examHolderName(UserProfile{QStringLiteral(" \u00a0 "), {}}), QStringLiteral("Candidat"));
    EXPECT_EQ(examHolderName(UserProfile{QStringLiteral("  Awa Diallo\ufeff"), {}}),
              QStringLiteral("Awa Diallo"));
}

// Only the failed-precondition error that carries a message shows the service's own text. The
// resource-exhausted case and the internal case with an empty message get the general text, and an
// exception that is not a FunctionsError adds a hint to check the connection.
TEST(ExamOutcome, ErrorMessageByKind)
{
    const QString general = QStringLiteral("L'examen n'est pas disponible pour le moment.");
    struct Case {
        std::exception_ptr error;
        QString message;
    } cases[] = {
        {std::make_exception_ptr(platform::FunctionsError(QStringLiteral("failed-precondition"),
                                                          QStringLiteral("Tentative déjà remise."))),
         QStringLiteral("Tentative déjà remise.")},
        {std::make_exception_ptr(platform::FunctionsError(QStringLiteral("resource-exhausted"))), general},
        {std::make_exception_ptr(platform::FunctionsError(QStringLiteral("internal"), QString())), general},
        {std::make_exception_ptr(std::runtime_error("socket")),
         general + QStringLiteral(" Vérifiez votre connexion.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(examErrorMessage(c.error), c.message);
}

} // namespace
