/*
 * Tests how MasteryRecord::apply moves a record through its states, and how MasteryMap::withRecord
 * builds new maps. apply takes an answer (right or wrong) and the day it was given, and returns a
 * new record. The test checks that record's state and its count of correct answers since the last
 * error against a table, then along a full path from nouvelle to maitrisee. The map tests check
 * that withRecord returns a new map and leaves its source as it was. New keys go last and replaced
 * keys keep their place, even across maps derived from one shared base.
 */
#include "core/mastery/mastery_map.h"
#include "core/mastery/mastery_state_machine.h"

#include <gtest/gtest.h>

namespace {

// Three days in a row, so that a stored day can be a day before the answer or the same day as it.
const QString mon = QStringLiteral("2025-03-03");
const QString tue = QStringLiteral("2025-03-04");
const QString wed = QStringLiteral("2025-03-05");

// Builds a record for exercise "ex"; a day of nullopt stands for a record never answered.
MasteryRecord record(MasteryState state, int count, std::optional<QString> day)
{
    return MasteryRecord{QStringLiteral("ex"), state, count, std::move(day)};
}

} // namespace

TEST(MasteryRecord, OneAnswerMovesTheRecordByTheTable)
{
    using S = MasteryState;
    struct Case {
        MasteryRecord before;
        bool correct;
        MasteryState state;
        int count;
    };
    // Every case answers on tue, so a stored mon is a new day and a stored tue the same day. For
    // example, aRevoir with count 1 on mon, answered correctly, reaches count 2 and is mastered;
    // the same record stored on tue stays aRevoir with count 1.
    const Case cases[] = {
        // a wrong answer, from any state
        {record(S::nouvelle, 0, std::nullopt), false, S::aRevoir, 0},
        {record(S::enCours, 3, mon), false, S::aRevoir, 0},
        {record(S::aRevoir, 1, mon), false, S::aRevoir, 0},
        {record(S::maitrisee, 2, mon), false, S::aRevoir, 0},
        // correct, never wrong: enCours, count unchanged
        {record(S::nouvelle, 0, std::nullopt), true, S::enCours, 0},
        {record(S::enCours, 0, mon), true, S::enCours, 0},
        {record(S::enCours, 2, tue), true, S::enCours, 2}, // a stored count survives a same-day answer
        {record(S::enCours, 1, mon), true, S::enCours, 1},
        // aRevoir climbing back: a new day counts, the same day does not
        {record(S::aRevoir, 0, mon), true, S::aRevoir, 1},
        {record(S::aRevoir, 1, tue), true, S::aRevoir, 1},
        {record(S::aRevoir, 1, mon), true, S::maitrisee, 2},
        {record(S::aRevoir, 0, std::nullopt), true, S::aRevoir, 1},
        // a stored count of 2 or more masters at once, even on the same day
        {record(S::aRevoir, 2, tue), true, S::maitrisee, 2},
        {record(S::aRevoir, 5, mon), true, S::maitrisee, 6},
        // mastered stays mastered
        {record(S::maitrisee, 2, mon), true, S::maitrisee, 2},
    };
    for (const Case& c : cases) {
        // Each expected record carries tue, so any answer, right or wrong, stores the day it was
        // given.
        const MasteryRecord after = c.before.apply(c.correct, tue);
        EXPECT_EQ(after, record(c.state, c.count, tue))
            << masteryStateName(c.before.state).toStdString() << " count " << c.before.correctSinceLastError
            << (c.correct ? " correct" : " wrong");
    }
}

TEST(MasteryRecord, ReachesMasteryOnlyThroughReview)
{
    MasteryRecord r = record(MasteryState::nouvelle, 0, std::nullopt);
    // Ten correct answers on ten days leave the record in enCours with count 0: correct answers
    // alone never lead to mastery.
    for (int day = 1; day <= 10; ++day)
        r = r.apply(true, QStringLiteral("2025-01-%1").arg(day, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(r.state, MasteryState::enCours);
    EXPECT_EQ(r.correctSinceLastError, 0);

    // The wrong answer puts the record in aRevoir with count 0 on mon; the correct answer that
    // same day does not raise the count.
    r = r.apply(false, mon);
    r = r.apply(true, mon);
    EXPECT_EQ(r, record(MasteryState::aRevoir, 0, mon));
    // Two correct answers on one new day count once, so the count goes from 0 to 1.
    r = r.apply(true, tue);
    r = r.apply(true, tue);
    EXPECT_EQ(r, record(MasteryState::aRevoir, 1, tue));
    // A third distinct day raises the count to 2, which is enough for mastery.
    r = r.apply(true, wed);
    EXPECT_EQ(r, record(MasteryState::maitrisee, 2, wed));
}

TEST(MasteryMap, NewKeysGoLastAndExistingKeysKeepTheirPlace)
{
    MasteryMap map;
    map = map.withRecord(QStringLiteral("b"), MasteryRecord{QStringLiteral("b")});
    map = map.withRecord(QStringLiteral("a"), MasteryRecord{QStringLiteral("a")});
    const MasteryMap before = map;
    // Replacing "b" keeps it at position 0, even though "a" was added after it.
    map = map.withRecord(QStringLiteral("b"), record(MasteryState::enCours, 0, mon));

    ASSERT_EQ(map.size(), 2);
    EXPECT_EQ(map.at(0).key, QStringLiteral("b"));
    EXPECT_EQ(map.find(QStringLiteral("b"))->state, MasteryState::enCours);
    EXPECT_EQ(before.find(QStringLiteral("b"))->state, MasteryState::nouvelle); // the old map is untouched
    EXPECT_EQ(map.find(QStringLiteral("zz")), nullptr);
    EXPECT_FALSE(map.isSharedWith(before));
    EXPECT_EQ(MasteryMap::fromJson(map.toJson()), map);
}

TEST(MasteryMap, MapsDerivedFromOneAnotherStayIndependent)
{
    MasteryMap base;
    for (int i = 0; i < 600; ++i) // a few chunks
        base = base.withRecord(QString::number(i), MasteryRecord{QString::number(i)});
    const MasteryMap withK = base.withRecord(QStringLiteral("k"), MasteryRecord{QStringLiteral("k")});
    const MasteryMap withJ = base.withRecord(QStringLiteral("j"), MasteryRecord{QStringLiteral("j")});
    // Replaces the record of an existing key, so the map keeps its size of 600.
    const MasteryMap updated = base.withRecord(QStringLiteral("300"), record(MasteryState::enCours, 0, mon));
    const MasteryMap updatedThenM =
        updated.withRecord(QStringLiteral("m"), MasteryRecord{QStringLiteral("m")});

    EXPECT_FALSE(base.contains(QStringLiteral("k")) || base.contains(QStringLiteral("j")));
    EXPECT_TRUE(withK.contains(QStringLiteral("k")) && !withK.contains(QStringLiteral("j")));
    EXPECT_TRUE(withJ.contains(QStringLiteral("j")) && !withJ.contains(QStringLiteral("k")));
    EXPECT_TRUE(updatedThenM.contains(QStringLiteral("m")) && !updatedThenM.contains(QStringLiteral("k")));
    EXPECT_FALSE(updated.contains(QStringLiteral("m")));
    // "j" and "k" were each appended to base on their own, so each lands at index 600 without the
    // other.
    EXPECT_EQ(withJ.at(600).key, QStringLiteral("j"));
    EXPECT_EQ(updatedThenM.at(600).key, QStringLiteral("m"));
    EXPECT_EQ(updatedThenM.find(QStringLiteral("300"))->state, MasteryState::enCours);
    EXPECT_EQ(base.find(QStringLiteral("300"))->state, MasteryState::nouvelle);
    EXPECT_EQ(base.size(), 600);

    qsizetype position = 0;
    // Keys come back in insertion order: "0" through "599", then "k".
    for (const MasteryMap::Entry& entry : withK)
        EXPECT_EQ(entry.key, position++ < 600 ? QString::number(position - 1) : QStringLiteral("k"));
    EXPECT_EQ(position, 601);
    EXPECT_FALSE(updated == base);
    // Equality goes by content: putting back the default record for "300" makes the map equal to
    // base again.
    EXPECT_EQ(updated.withRecord(QStringLiteral("300"), MasteryRecord{QStringLiteral("300")}), base);
    EXPECT_EQ(MasteryMap::fromJson(withK.toJson()), withK);
}
