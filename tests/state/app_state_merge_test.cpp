/*
 * Tests mergeAppStates, a three-way merge of a common base, the local state and the cloud copy.
 * The first test is a table of cases: each case edits three default-constructed states in setUp,
 * and check inspects the merged result. SCOPED_TRACE tags any failure with the case name. The
 * helpers build favourites, history entries, mastery records and sessions whose other fields are
 * fixed, so only the fields a case varies can make two entries differ. The last test shows that a
 * side equal to the base yields the other side whole, sharing its list storage.
 */
#include "data/models/app_state_merge.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

// The content type is always "account" and the last field is empty, so two favourites compare
// equal only when id and title match, which the rename case relies on.
Favorite favorite(const char* id, const char* title = "T")
{
    return Favorite{q("account"), q(id), q(title), QString()};
}

// Every entry has the same day and hour and differs only by minute, so the minute orders them:
// minute 7 is newer than minute 5.
HistoryEntry viewed(const char* id, int minute)
{
    return HistoryEntry{q("text"), q(id), q("T"), QString(), Instant::local(QDate(2026, 3, 1), 9, minute, 0)};
}

// The day is an ISO date string stored as lastAnsweredOn; the merge cases expect the later day to
// win when both sides answered.
MasteryRecord answered(const char* id, MasteryState state, const char* day)
{
    MasteryRecord record{q(id)};
    record.state = state;
    record.lastAnsweredOn = q(day);
    return record;
}

// Each answer carries its index as payload, so sessions with the same id but different answer
// counts compare unequal.
PracticeSession session(const char* id, int answers, bool completed = false)
{
    PracticeSession out;
    out.id = q(id);
    for (int i = 0; i < answers; ++i)
        out.answers.append(Answer{q("e"), nlohmann::ordered_json(i), true, QString()});
    out.status = completed ? SessionStatus::completed : SessionStatus::inProgress;
    return out;
}

// Records are added in the order given, and masteryKeys reads that iteration order back, so the
// order of the list shapes the expected keys.
AppState withMastery(std::initializer_list<MasteryRecord> records)
{
    AppState state;
    for (const MasteryRecord& record : records)
        state.mastery = state.mastery.withRecord(record.exerciseId, record);
    return state;
}

QStringList masteryKeys(const AppState& state)
{
    QStringList keys;
    for (const MasteryMap::Entry& entry : state.mastery)
        keys.append(entry.key);
    return keys;
}

// setUp receives all three states by reference; each starts default-constructed for every case.
struct Case {
    const char* name;
    std::function<void(AppState& base, AppState& local, AppState& cloud)> setUp;
    std::function<void(const AppState& merged)> check;
};

TEST(AppStateMerge, EachEntryTakesTheSideThatChangedIt)
{
    const Case cases[] = {
        {"a setting changed on one side, another on the other",
         [](AppState&, AppState& local, AppState& cloud) {
             local.themeMode = ThemeMode::dark;
             cloud.textScalePercent = 150;
         },
         [](const AppState& m) {
             EXPECT_EQ(m.themeMode, ThemeMode::dark);
             EXPECT_EQ(m.textScalePercent, 150);
         }},
        {"a setting changed on both sides keeps the local choice",
         [](AppState&, AppState& local, AppState& cloud) {
             local.readingSepia = true;
             cloud.readingSepia = false;
             cloud.highContrast = true;
             local.highContrast = false;
             local.textScalePercent = 200;
             cloud.textScalePercent = 90;
         },
         [](const AppState& m) {
             EXPECT_EQ(m.textScalePercent, 200);
             EXPECT_TRUE(m.readingSepia);
             EXPECT_TRUE(m.highContrast);
         }},
        {"favourites added on both sides are all kept, the copy's first",
         [](AppState& base, AppState& local, AppState& cloud) {
             // The base holds 401 and each side adds one entry; the expected order is the shared
             // entry, then the cloud's addition, then the local one.
             base.favorites = {favorite("401")};
             local.favorites = {favorite("401"), favorite("local")};
             cloud.favorites = {favorite("401"), favorite("cloud")};
         },
         [](const AppState& m) {
             EXPECT_EQ(m.favorites, (QList<Favorite>{favorite("401"), favorite("cloud"), favorite("local")}));
         }},
        {"a favourite removed on one side is not brought back by the other",
         [](AppState& base, AppState& local, AppState& cloud) {
             // Local dropped 401 while the cloud kept it unchanged from the base, so the removal
             // holds; the cloud's new 512 is still added.
             base.favorites = {favorite("401"), favorite("411")};
             local.favorites = {favorite("411")};
             cloud.favorites = {favorite("401"), favorite("411"), favorite("512")};
         },
         [](const AppState& m) {
             EXPECT_EQ(m.favorites, (QList<Favorite>{favorite("411"), favorite("512")}));
         }},
        {"a removal gives way to a change made on the other side",
         [](AppState& base, AppState& local, AppState& cloud) {
             // Local deleted 401 but the cloud changed its title, so the changed entry survives
             // the removal.
             base.favorites = {favorite("401", "old")};
             local.favorites = {};
             cloud.favorites = {favorite("401", "renamed")};
         },
         [](const AppState& m) { EXPECT_EQ(m.favorites, (QList<Favorite>{favorite("401", "renamed")})); }},
        {"mastery: each side's new records and the later answer of a record answered on both",
         [](AppState& base, AppState& local, AppState& cloud) {
             // e1 was answered on both sides; local's answer day is later (5th against 3rd), so
             // its maitrisee state wins. The keys keep base order, then the cloud's new record,
             // then the local one.
             const MasteryRecord shared = answered("e1", MasteryState::enCours, "2026-03-01");
             base = withMastery({shared});
             local = withMastery({answered("e1", MasteryState::maitrisee, "2026-03-05"),
                                  answered("local", MasteryState::enCours, "2026-03-05")});
             cloud = withMastery({answered("e1", MasteryState::aRevoir, "2026-03-03"),
                                  answered("cloud", MasteryState::enCours, "2026-03-03")});
         },
         [](const AppState& m) {
             EXPECT_EQ(masteryKeys(m), (QStringList{q("e1"), q("cloud"), q("local")}));
             EXPECT_EQ(m.mastery.find(q("e1"))->state, MasteryState::maitrisee);
         }},
        {"mastery: a record the copy moved on is kept when this side did not touch it",
         [](AppState& base, AppState& local, AppState& cloud) {
             // Local's e1 equals the base, so the cloud's e1 is taken even though its answer day
             // is earlier than the base's: an untouched side yields before any date comparison.
             base = withMastery({answered("e1", MasteryState::enCours, "2026-03-01")});
             local = withMastery({answered("e1", MasteryState::enCours, "2026-03-01"),
                                  answered("e2", MasteryState::enCours, "2026-03-02")});
             cloud = withMastery({answered("e1", MasteryState::aRevoir, "2026-02-01")});
         },
         [](const AppState& m) {
             EXPECT_EQ(m.mastery.find(q("e1"))->state, MasteryState::aRevoir);
             EXPECT_TRUE(m.mastery.contains(q("e2")));
         }},
        {"a session answered on both sides keeps its completed form; this side's come first",
         [](AppState& base, AppState& local, AppState& cloud) {
             // s1 has one answer at the base, three locally and five completed in the cloud; the
             // completed five-answer form is kept. Local's new session comes first, then s1, then
             // the cloud's new one.
             base.sessions = {session("s1", 1)};
             local.sessions = {session("new", 1), session("s1", 3)};
             cloud.sessions = {session("other", 2, true), session("s1", 5, true)};
         },
         [](const AppState& m) {
             EXPECT_EQ(m.sessions, (QList<PracticeSession>{session("new", 1), session("s1", 5, true),
                                                           session("other", 2, true)}));
         }},
        {"history: newest first, one entry per item at its latest view, a clear on one side kept",
         [](AppState& base, AppState& local, AppState& cloud) {
             // Local no longer holds t1 and the cloud's t1 equals the base, so t1 stays cleared.
             // t2 keeps its later view (minute 7 over 5), and the result is ordered by minute: 7,
             // 3, 2.
             base.history = {viewed("t1", 1)};
             local.history = {viewed("t2", 5), viewed("t3", 2)};
             cloud.history = {viewed("t2", 7), viewed("t4", 3), viewed("t1", 1)};
         },
         [](const AppState& m) {
             EXPECT_EQ(m.history, (QList<HistoryEntry>{viewed("t2", 7), viewed("t4", 3), viewed("t3", 2)}));
         }},
        {"recent searches: this side's new ones first, at most ten",
         [](AppState& base, AppState& local, AppState& cloud) {
             // The cloud replaced the base's "a" with ten digit strings; with local's "mine" that
             // gives eleven distinct candidates, cut to ten.
             base.recentSearches = {q("a")};
             local.recentSearches = {q("mine"), q("a")};
             for (int i = 0; i < 10; ++i)
                 cloud.recentSearches.append(QString::number(i));
         },
         [](const AppState& m) {
             EXPECT_EQ(m.recentSearches.size(), 10);
             EXPECT_EQ(m.recentSearches.value(0), q("mine"));
             EXPECT_FALSE(m.recentSearches.contains(q("a"))); // removed on the other side
         }},
        {"certificates: the copy's, then this side's new ones; one recorded twice stays twice",
         [](AppState& base, AppState& local, AppState& cloud) {
             // Local recorded c2 twice; the merge keeps c1 and both c2 copies, three in all,
             // without collapsing duplicates.
             Certificate c1;
             c1.id = q("c1");
             Certificate c2;
             c2.id = q("c2");
             base.certificates = {c1};
             local.certificates = {c1, c2, c2};
             cloud.certificates = {c1};
         },
         [](const AppState& m) {
             ASSERT_EQ(m.certificates.size(), 3);
             EXPECT_EQ(m.certificates.at(2).id, q("c2"));
         }},
        {"without a base every entry of either side is kept",
         [](AppState&, AppState& local, AppState& cloud) {
             // The base is empty, so nothing counts as removed; both sides' favourites and mastery
             // records are kept, the cloud's first.
             local.favorites = {favorite("local")};
             local.mastery = withMastery({answered("e1", MasteryState::enCours, "2026-03-01")}).mastery;
             cloud.favorites = {favorite("cloud")};
             cloud.mastery = withMastery({answered("e2", MasteryState::enCours, "2026-03-01")}).mastery;
         },
         [](const AppState& m) {
             EXPECT_EQ(m.favorites, (QList<Favorite>{favorite("cloud"), favorite("local")}));
             EXPECT_EQ(m.mastery.size(), 2);
         }},
    };
    // Fresh states per case keep one case's setup from leaking into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState base;
        AppState local;
        AppState cloud;
        c.setUp(base, local, cloud);
        c.check(mergeAppStates(base, local, cloud));
    }
}

TEST(AppStateMerge, ASideLeftAsTheBaseGivesTheOtherWholeAndSharesItsLists)
{
    // The cloud copy starts from the base and then adds a favourite and a mastery record.
    AppState base;
    base.favorites = {favorite("401")};
    AppState cloud = base;
    cloud.favorites.append(favorite("411"));
    cloud.mastery = withMastery({answered("e1", MasteryState::enCours, "2026-03-01")}).mastery;
    // Passing the base as the local side means local made no change, so the merge must return the
    // cloud state itself.
    const AppState merged = mergeAppStates(base, base, cloud);
    EXPECT_EQ(merged, cloud);
    // isSharedWith shows that the merged lists reuse the cloud's implicitly shared data rather
    // than rebuilding equal copies.
    EXPECT_TRUE(merged.favorites.isSharedWith(cloud.favorites));
    EXPECT_TRUE(merged.mastery.isSharedWith(cloud.mastery));
}

} // namespace
