/*
 * Tests AppStateNotifier against fakes for the preference store, back end, sign-in, document store
 * and functions client. The fixture wires the fakes into a plugin registry. start() seeds an
 * optional saved state, builds a notifier over an AppStateStore and records every stateChanged
 * pair. Saves and pushes land asynchronously, so helpers poll with test::waitUntil for the encoded
 * local entry or the cloud document, and test::runTask drives the reconcileWithCloud and
 * redeemReferralCode coroutines. The cases cover list rules, change signals, when changes reach
 * the cloud, reconciliation outcomes, retrying pending pushes, referral data from the account
 * document and code redemption.
 */
#include "data/local_store/app_state_store.h"
#include "data/remote_store/firestore_user_state_store.h"
#include "state/app_state_notifier.h"
#include "state_fixtures.h"
#include "support/fakes/fake_auth_client.h"
#include "support/fakes/fake_backend_app.h"
#include "support/fakes/fake_document_store.h"
#include "support/fakes/fake_functions_client.h"
#include "support/fakes/fake_preference_store.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;
using platform::DocumentData;
using platform::FieldValue;

namespace {

// This is the preference key for the encoded state: start() seeds it and savedLocally compares
// against it.
const QString entryKey = QStringLiteral("kestralon:v1");
const QString uid = QStringLiteral("u1");
// cloudPath is where user u1's state copy lives; accountPath is the account document the notifier
// listens to after reconciling.
const QString cloudPath = QStringLiteral("users/u1/app_state/current");
const QString accountPath = QStringLiteral("account/u1");
const UserProfile awa{QStringLiteral("Awa"), QStringLiteral("awa@example.com")};

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

class NotifierTest : public ::testing::Test {
protected:
    // The registry holds the same shared fakes the tests inspect; a test that swaps a fake must
    // also reassign the matching registry field before start().
    NotifierTest()
    {
        registry.backend = backend;
        registry.auth = auth;
        registry.firestore = firestore;
        registry.functions = functions;
    }

    // Each call replaces the previous notifier. The entry is seeded only when a state is given, so
    // an earlier seed or broken text stays in place otherwise.
    AppStateNotifier& start(const std::optional<AppState>& saved = std::nullopt)
    {
        if (saved)
            prefs->entries.insert(entryKey, QString::fromUtf8(AppStateStore::encode(*saved)));
        notifier = std::make_unique<AppStateNotifier>(std::make_shared<AppStateStore>(prefs), registry);
        QObject::connect(notifier.get(), &AppStateNotifier::stateChanged,
                         [this](const AppState& state, const AppState& previous) {
                             changes.append({state, previous});
                         });
        return *notifier;
    }

    // Only sets the fake's current user; nothing reconciles until reconcileWithCloud runs.
    void signIn() { auth->user = platform::AuthUser{uid, awa.email, awa.name}; }

    // The state as the local entry holds it once the pending saves landed.
    bool savedLocally(const AppState& state)
    {
        // Encodes the expected state and waits until the stored entry holds exactly that text, so
        // it fails if the last save differs or never lands within the wait.
        const QString text = QString::fromUtf8(AppStateStore::encode(state));
        return test::waitUntil([&] { return prefs->entries.value(entryKey) == text; });
    }
    std::optional<AppState> cloudCopy() const
    {
        // Gives nullopt when no document exists; otherwise converts the stored fields back to JSON
        // and parses them into an AppState.
        if (!firestore->documents.contains(cloudPath))
            return std::nullopt;
        return AppState::fromJson(FieldValue(firestore->documents.value(cloudPath)).toJson());
    }
    bool pushed(const AppState& state)
    {
        // Both sides are reparsed as plain nlohmann::json, whose objects compare without regard to
        // member order.
        return test::waitUntil([&] {
            const auto copy = cloudCopy();
            // The document store keeps no member order.
            return copy && nlohmann::json::parse(copy->toJson().dump()) ==
                               nlohmann::json::parse(state.toJson().dump());
        });
    }
    // Whether the installation keeps changes that the cloud copy lacks.
    bool pendingSaved() const
    {
        // Reads the sync record kept under the store's syncKey; its pending flag marks local
        // changes not yet in the cloud.
        return CloudSyncRecord::decode(prefs->entries.value(AppStateStore::syncKey).toUtf8()).pending;
    }
    // For the cases that must not write: leaves time for a stray write to land.
    bool anyWriteWithin(std::chrono::milliseconds wait)
    {
        // Returns true as soon as any write appears, false only after the whole wait passes with
        // none.
        return test::waitUntil([&] { return !firestore->writes.isEmpty(); }, wait);
    }

    struct Change {
        AppState state;
        AppState previous;
    };

    // Variant 1 of the back-end test builds the back end with false as its not-ready case, so the
    // default true here gives a ready back end.
    std::shared_ptr<fakes::FakePreferenceStore> prefs = std::make_shared<fakes::FakePreferenceStore>();
    std::shared_ptr<fakes::FakeBackendApp> backend = std::make_shared<fakes::FakeBackendApp>(true);
    std::shared_ptr<fakes::FakeAuthClient> auth = std::make_shared<fakes::FakeAuthClient>();
    std::shared_ptr<fakes::FakeDocumentStore> firestore = std::make_shared<fakes::FakeDocumentStore>();
    std::shared_ptr<fakes::FakeFunctionsClient> functions = std::make_shared<fakes::FakeFunctionsClient>();
    platform::PluginRegistry registry;
    std::unique_ptr<AppStateNotifier> notifier;
    QList<Change> changes;
};

// Converts a state to the document form the fake store holds, through the same
// FirestoreUserStateStore conversion.
DocumentData document(const AppState& state)
{
    return FirestoreUserStateStore::toDocumentData(state.toJson());
}

// The default state plus one favourite whose id tells local, cloud and interim states apart.
AppState withFavorite(const char* id)
{
    AppState state = AppStateStore::_defaultState();
    state.favorites = {
        Favorite{QStringLiteral("account"), QString::fromUtf8(id), QStringLiteral("T"), QString()}};
    return state;
}

} // namespace

TEST_F(NotifierTest, LoadsTheSavedStateOrTheDefaultOne)
{
    // A saved state loads unchanged. Broken JSON falls back to the default state, which carries a
    // six-character referral code and no favourites; both later starts still read the broken
    // entry.
    EXPECT_EQ(start(AppState::fromJson(fixtures::fullState())).state(),
              AppState::fromJson(fixtures::fullState()));
    prefs->entries.insert(entryKey, QStringLiteral("{broken"));
    EXPECT_EQ(start().state().referral.code.size(), 6);
    EXPECT_TRUE(start().state().favorites.isEmpty());
}

TEST_F(NotifierTest, RecentSearchesAreTrimmedUniqueNewestFirstAndAtMostTen)
{
    AppStateNotifier& n = start();
    // Leading and trailing BOM, spaces, tab and line separator are trimmed to "stocks"; "Stocks"
    // differs in case so both stay, and re-adding "stocks" moves it to the front instead of
    // duplicating it.
    n.addRecentSearch(q("\ufeff  stocks\t\u2028"));
    n.addRecentSearch(q("Stocks"));
    EXPECT_EQ(n.state().recentSearches, (QStringList{q("Stocks"), q("stocks")}));
    n.addRecentSearch(q("stocks"));
    EXPECT_EQ(n.state().recentSearches, (QStringList{q("stocks"), q("Stocks")}));

    const int before = int(changes.size());
    // Only no-break, BOM and ideographic spaces: trimmed to nothing, so the search is ignored and
    // no signal is emitted.
    n.addRecentSearch(q(" \u00a0\ufeff\u3000 "));
    EXPECT_EQ(changes.size(), before);

    // Ten new searches push out the two older ones: q10 is newest and q1 oldest.
    for (int i = 1; i <= 10; ++i)
        n.addRecentSearch(QStringLiteral("q%1").arg(i));
    EXPECT_EQ(n.state().recentSearches.size(), 10);
    EXPECT_EQ(n.state().recentSearches.first(), q("q10"));
    EXPECT_EQ(n.state().recentSearches.last(), q("q1")); // "stocks" and "Stocks" dropped

    // Removal matches the exact text and does not trim it first.
    n.removeRecentSearch(q(" q1")); // untrimmed, exact: no match
    EXPECT_EQ(n.state().recentSearches.size(), 10);
    n.removeRecentSearch(q("q1"));
    EXPECT_EQ(n.state().recentSearches.size(), 9);
    EXPECT_TRUE(savedLocally(n.state()));
}

TEST_F(NotifierTest, HistoryKeepsOneEntryPerItemNewestFirstAndAtMostFifty)
{
    AppStateNotifier& n = start();
    // Taken a millisecond early so an entry stamped in the same millisecond still passes the lower
    // bound.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    // Entries are keyed by content type and id: the two account/601 views collapse into one at the
    // front with the latest title and number, while text/601 stays separate.
    n.addHistory(q("account"), q("601"), q("Achats"));
    n.addHistory(q("text"), q("601"), q("Texte 601"), q("art. 1"));
    n.addHistory(q("account"), q("601"), q("Achats de marchandises"), q("601"));

    const QList<HistoryEntry>& history = n.state().history;
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history.at(0).contentType, q("account"));
    EXPECT_EQ(history.at(0).title, q("Achats de marchandises"));
    EXPECT_EQ(history.at(0).number, q("601"));
    EXPECT_EQ(history.at(1).number, q("art. 1"));
    // viewedAt is a local time, not UTC.
    EXPECT_FALSE(history.at(0).viewedAt.isUtc());
    EXPECT_GE(history.at(0).viewedAt.toDateTime(), before);
    EXPECT_LE(history.at(0).viewedAt.toDateTime(), QDateTime::currentDateTime());

    n.clearHistory();
    // An entry added without a number keeps an empty number.
    n.addHistory(q("text"), q("t"), q("Sans numéro"));
    EXPECT_EQ(n.state().history.at(0).number, QString());
    // Fifty more entries push out the one added before them, leaving 1 to 50 with the newest
    // first.
    for (int i = 1; i <= 50; ++i)
        n.addHistory(q("guided"), QString::number(i), q("G"));
    EXPECT_EQ(n.state().history.size(), 50);
    EXPECT_EQ(n.state().history.first().contentId, q("50"));
    EXPECT_EQ(n.state().history.last().contentId, q("1"));
}

TEST_F(NotifierTest, FavoritesToggleByTypeAndIdInTheOrderAdded)
{
    AppStateNotifier& n = start();
    // Favourites are keyed by type and id, and new ones are appended at the end.
    n.toggleFavorite(q("account"), q("601"), q("Achats"), q("601"));
    n.toggleFavorite(q("text"), q("601"), q("Texte"), QString());
    n.toggleFavorite(q("account"), q("401"), q("Fournisseurs"), q("401"));
    ASSERT_EQ(n.state().favorites.size(), 3);
    EXPECT_EQ(n.state().favorites.last().contentId, q("401"));
    EXPECT_TRUE(n.isFavorite(q("text"), q("601")));
    EXPECT_FALSE(n.isFavorite(q("statement"), q("601")));

    // Toggling an existing pair removes it whatever title and number are passed.
    n.toggleFavorite(q("account"), q("601"), q("ignored"), q("ignored"));
    EXPECT_FALSE(n.isFavorite(q("account"), q("601")));
    EXPECT_TRUE(n.isFavorite(q("text"), q("601")));

    const QList<Favorite> kept = n.state().favorites;
    const int before = int(changes.size());
    n.removeFavorite(q("account"), q("999")); // nothing matched: same list, no change
    EXPECT_TRUE(n.state().favorites.isSharedWith(kept));
    EXPECT_EQ(changes.size(), before);
    n.removeFavorite(q("text"), q("601"));
    EXPECT_EQ(n.state().favorites.size(), 1);
}

TEST_F(NotifierTest, SessionsAreUniqueMostRecentlySavedFirstAndAtMostFifty)
{
    AppStateNotifier& n = start();
    // Saving an existing id replaces that session and moves it to the front; a, b and fifty more
    // make 52 ids, so the cap of fifty drops the two oldest, a and b.
    const auto session = [](const QString& id, int index) {
        PracticeSession s;
        s.id = id;
        s.exerciseIds = {q("e1"), q("e2")};
        s.currentIndex = index;
        s.startedAt = Instant::nowLocal();
        return s;
    };
    n.saveSession(session(q("a"), 0));
    n.saveSession(session(q("b"), 0));
    n.saveSession(session(q("a"), 1));
    ASSERT_EQ(n.state().sessions.size(), 2);
    EXPECT_EQ(n.state().sessions.at(0).id, q("a"));
    EXPECT_EQ(n.sessionById(q("a"))->currentIndex, 1);
    EXPECT_FALSE(n.sessionById(q("zz")).has_value());

    for (int i = 0; i < 50; ++i)
        n.saveSession(session(QStringLiteral("s%1").arg(i), 0));
    EXPECT_EQ(n.state().sessions.size(), 50);
    EXPECT_EQ(n.state().sessions.first().id, q("s49"));
    EXPECT_FALSE(n.sessionById(q("a")).has_value());
}

TEST_F(NotifierTest, MasteryRecordsAreCreatedThenMovedInPlace)
{
    AppStateNotifier& n = start();
    // e2 is created first and stays at index 0 when its second answer moves it in place to aRevoir
    // with today's local ISO date.
    n.recordMastery(q("e2"), true);
    n.recordMastery(q("e1"), false);
    n.recordMastery(q("e2"), false);
    const MasteryMap& mastery = n.state().mastery;
    ASSERT_EQ(mastery.size(), 2);
    EXPECT_EQ(mastery.at(0).key, q("e2"));
    EXPECT_EQ(*mastery.find(q("e2")),
              (MasteryRecord{q("e2"), MasteryState::aRevoir, 0, AppStateNotifier::_todayLocal()}));
    EXPECT_EQ(mastery.find(q("e1"))->state, MasteryState::aRevoir);
    EXPECT_EQ(AppStateNotifier::_todayLocal(), QDate::currentDate().toString(Qt::ISODate));
}

TEST_F(NotifierTest, SettingsCertificatesAndProfileAreStoredAsGiven)
{
    AppStateNotifier& n = start();
    const Certificate certificate = AppState::fromJson(fixtures::fullState()).certificates.at(0);
    // Recording the same certificate twice keeps both copies.
    n.recordIssuedCertificate(certificate);
    n.recordIssuedCertificate(certificate);
    EXPECT_EQ(n.state().certificates, (QList<Certificate>{certificate, certificate}));

    // 300 is stored as given, with no clamping.
    n.setTextScalePercent(300);
    n.setThemeMode(ThemeMode::dark);
    n.setReduceMotion(true);
    n.setHighContrast(true);
    n.setReadingSepia(true);
    n.setProfile(awa);
    EXPECT_EQ(n.state().textScalePercent, 300);
    EXPECT_EQ(n.state().profile, awa);

    // The reset restores the system theme, 100% scale and all three flags off, and leaves the
    // profile as it was.
    n.resetAccessibilityDefaults();
    const AppState& s = n.state();
    EXPECT_EQ(s.themeMode, ThemeMode::system);
    EXPECT_EQ(s.textScalePercent, 100);
    EXPECT_FALSE(s.reduceMotion || s.highContrast || s.readingSepia);
    EXPECT_EQ(s.profile, awa);
    n.setProfile(std::nullopt);
    EXPECT_FALSE(n.state().profile.has_value());
    EXPECT_TRUE(savedLocally(n.state()));
}

TEST_F(NotifierTest, EachChangeCarriesBothStatesAndSharesUntouchedSlices)
{
    // Exactly one change arrives, carrying the new state and the one before it. Only
    // recentSearches is a new list; the untouched slices share storage with the previous state.
    AppStateNotifier& n = start(AppState::fromJson(fixtures::fullState()));
    n.addRecentSearch(q("marchandises"));
    ASSERT_EQ(changes.size(), 1);
    const Change& change = changes.at(0);
    EXPECT_EQ(change.state, n.state());
    EXPECT_EQ(change.previous, AppState::fromJson(fixtures::fullState()));
    EXPECT_FALSE(change.state.recentSearches.isSharedWith(change.previous.recentSearches));
    EXPECT_TRUE(change.state.favorites.isSharedWith(change.previous.favorites));
    EXPECT_TRUE(change.state.sessions.isSharedWith(change.previous.sessions));
    EXPECT_TRUE(change.state.mastery.isSharedWith(change.previous.mastery));

    // Setting an equal theme or removing an absent search is not a change, so no further signal
    // arrives.
    n.setThemeMode(n.state().themeMode); // same value: no change signal
    n.removeRecentSearch(q("absent"));
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(NotifierTest, AChangeMadeByAListenerIsTheStateSavedAndPushed)
{
    // Reconciling first allows pushes. The listener runs during the emission and adds "nested"
    // when "outer" leads, so the state saved and pushed must be the final one, not the one in
    // between.
    AppStateNotifier& n = start();
    signIn();
    test::runTask(n.reconcileWithCloud(uid, awa));
    QObject::connect(&n, &AppStateNotifier::stateChanged, &n, [&](const AppState& state, const AppState&) {
        if (state.recentSearches.value(0) == q("outer"))
            n.addRecentSearch(q("nested"));
    });
    n.addRecentSearch(q("outer"));
    EXPECT_EQ(n.state().recentSearches, (QStringList{q("nested"), q("outer")}));
    EXPECT_TRUE(savedLocally(n.state()));
    EXPECT_TRUE(pushed(n.state()));
}

TEST_F(NotifierTest, ChangesGoToTheCloudOnlyForAUserWhoseCopyWasRead)
{
    AppStateNotifier& n = start();
    // A push needs a signed-in user whose cloud copy has been read; before that, changes are only
    // saved locally.
    n.addRecentSearch(q("signed out")); // no user: local only
    signIn();
    n.addRecentSearch(q("before reconciling")); // copy not read yet: local only
    EXPECT_TRUE(savedLocally(n.state()));
    EXPECT_FALSE(anyWriteWithin(std::chrono::milliseconds(100)));

    // With no copy in the store, reconciling sends the local state up, and later changes follow
    // it.
    test::runTask(n.reconcileWithCloud(uid, awa)); // no cloud copy: the local state goes up
    EXPECT_TRUE(pushed(n.state()));
    n.addRecentSearch(q("after"));
    EXPECT_TRUE(pushed(n.state()));
    EXPECT_EQ(cloudCopy()->recentSearches.first(), q("after"));

    // setError makes every write fail; the change still stands and is saved locally.
    firestore->setError = platform::FirestoreError(QStringLiteral("unavailable"));
    n.addRecentSearch(q("offline")); // the push fails quietly; the change stands
    EXPECT_EQ(n.state().recentSearches.first(), q("offline"));
    EXPECT_TRUE(savedLocally(n.state()));
}

TEST_F(NotifierTest, NothingGoesToTheCloudWhenTheBackEndIsNotReady)
{
    // Variant 0 has no back end (the registry was reset), variant 1 a back end that is not ready,
    // variant 2 no document store. In each, reconciling still sets the profile, redeeming gives
    // nullopt, changes save locally and the store is never read.
    for (int variant = 0; variant < 3; ++variant) {
        registry = {};
        registry.auth = auth;
        registry.firestore = firestore;
        registry.functions = functions;
        if (variant == 1)
            registry.backend = std::make_shared<fakes::FakeBackendApp>(false);
        if (variant == 2) {
            registry.backend = backend;
            registry.firestore = nullptr;
        }
        signIn();
        AppStateNotifier& n = start();
        test::runTask(n.reconcileWithCloud(uid, awa));
        EXPECT_EQ(n.state().profile, awa) << variant;
        EXPECT_EQ(test::runTask(n.redeemReferralCode(q("ABC"))), std::nullopt);
        n.addRecentSearch(q("x"));
        EXPECT_TRUE(savedLocally(n.state()));
        EXPECT_EQ(firestore->getCount, 0);
        if (variant == 1) {
            // Only the not-ready variant also checks that no function was called.
            EXPECT_TRUE(functions->calls.isEmpty());
        }
    }
    // The check runs once after all variants, covering writes from any of them.
    EXPECT_FALSE(anyWriteWithin(std::chrono::milliseconds(100)));
}

TEST_F(NotifierTest, ReconciliationTakesTheCloudCopyOrKeepsTheLocalState)
{
    // The two states differ by favourite id and the cloud's recent search, so the test can tell
    // which one reconciliation kept.
    const AppState local = withFavorite("local");
    AppState cloud = withFavorite("cloud");
    cloud.recentSearches = {q("from the cloud")};
    // A copy whose theme_mode value AppState cannot parse.
    const DocumentData unreadable = {{q("theme_mode"), q("sombre")}};
    enum class Outcome { cloudWins, localGoesUp, localStaysLocal };
    struct Case {
        const char* name;
        std::function<void(fakes::FakeDocumentStore&)> setUp;
        Outcome outcome;
    };
    const Case cases[] = {
        {"copy present", [&](auto& store) { store.documents.insert(cloudPath, document(cloud)); },
         Outcome::cloudWins},
        {"no copy", [](auto&) {}, Outcome::localGoesUp},
        {"unreadable copy", [&](auto& store) { store.documents.insert(cloudPath, unreadable); },
         Outcome::localStaysLocal},
        {"fetch failing",
         [](auto& store) { store.getError = platform::FirestoreError(QStringLiteral("unavailable")); },
         Outcome::localStaysLocal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets fresh document and functions fakes wired into the registry; start(local)
        // re-seeds the saved entry.
        firestore = std::make_shared<fakes::FakeDocumentStore>();
        functions = std::make_shared<fakes::FakeFunctionsClient>();
        registry.firestore = firestore;
        registry.functions = functions;
        c.setUp(*firestore);
        signIn();
        AppStateNotifier& n = start(local);

        test::runTask(n.reconcileWithCloud(uid, awa));
        // Whichever state wins, reconciliation sets the signed-in profile on it.
        const AppState expected =
            (c.outcome == Outcome::cloudWins ? cloud : local).copyWith({.profile = awa});
        EXPECT_EQ(n.state(), expected);
        EXPECT_TRUE(savedLocally(expected));
        // In every outcome, including failed reads, ensure_account is called once with no payload
        // and the account listener is registered.
        EXPECT_EQ(functions->callCount(q("ensure_account")), 1);
        EXPECT_FALSE(functions->calls.at(0).data.has_value());
        EXPECT_EQ(firestore->listenerCount(accountPath), 1);

        n.addRecentSearch(q("later"));
        // When the copy could not be read or parsed, later changes are never written, so the
        // unreadable document stays as it was.
        if (c.outcome == Outcome::localStaysLocal) {
            EXPECT_TRUE(savedLocally(n.state()));
            EXPECT_FALSE(anyWriteWithin(std::chrono::milliseconds(100)));
            if (c.setUp && firestore->documents.contains(cloudPath)) {
                EXPECT_EQ(firestore->documents.value(cloudPath), unreadable); // never overwritten
            }
        } else {
            EXPECT_TRUE(pushed(n.state()));
            EXPECT_EQ(cloudCopy()->profile, awa);
        }
    }
}

TEST_F(NotifierTest, ChangesMadeWhileTheCopyCouldNotBeReadAreMergedIntoItAtTheNextStart)
{
    const AppState cloud = withFavorite("cloud");
    // The case runs once with an offline change and once without; prefs is fresh each time, and
    // the cloud copy is inserted again.
    for (const bool practised : {true, false}) {
        SCOPED_TRACE(practised ? "practised offline" : "no change offline");
        prefs = std::make_shared<fakes::FakePreferenceStore>();
        firestore->documents.insert(cloudPath, document(cloud));
        signIn();

        // First run, offline: the copy cannot be read.
        firestore->getError = platform::FirestoreError(QStringLiteral("unavailable"));
        AppStateNotifier& offline = start(withFavorite("local"));
        test::runTask(offline.reconcileWithCloud(uid, awa));
        // Setting the profile after the failed read does not mark changes as pending; only the
        // mastery answer does.
        EXPECT_FALSE(pendingSaved()); // the profile set after the failed read is no change of the user's
        if (practised)
            offline.recordMastery(q("e1"), true);
        EXPECT_EQ(pendingSaved(), practised);
        EXPECT_TRUE(savedLocally(offline.state()));
        // Destroying the notifier stands in for quitting; the next start loads from the same
        // preferences.
        notifier.reset(); // quit

        // Second run, online: only what changed since the sign-in joins the copy.
        firestore->getError.reset();
        AppStateNotifier& online = start();
        test::runTask(online.reconcileWithCloud(uid, awa));
        // The local favourite from before sign-in does not join the copy; only the mastery record
        // made offline is added to it.
        AppState expected = cloud.copyWith({.profile = awa});
        if (practised)
            expected.mastery = expected.mastery.withRecord(q("e1"), *offline.state().mastery.find(q("e1")));
        EXPECT_EQ(online.state(), expected);
        EXPECT_TRUE(pushed(expected));
        EXPECT_TRUE(test::waitUntil([&] { return !pendingSaved(); }));
    }
}

TEST_F(NotifierTest, AFailedPushIsTriedAgainUntilTheCopyHoldsTheLastChange)
{
    // The first push must land before the failing one so the copy holds a known state.
    signIn();
    AppStateNotifier& n = start();
    test::runTask(n.reconcileWithCloud(uid, awa));
    ASSERT_TRUE(pushed(n.state()));

    firestore->setError = platform::FirestoreError(QStringLiteral("unavailable"));
    n.addRecentSearch(q("offline"));
    // The failed push leaves the change pending, and for 200 ms the copy does not receive it.
    EXPECT_TRUE(pendingSaved());
    EXPECT_FALSE(test::waitUntil([&] { return cloudCopy()->recentSearches.value(0) == q("offline"); },
                                 std::chrono::milliseconds(200)));
    firestore->setError.reset();
    // Once writes succeed again the push is retried with no further change, and the pending flag
    // then clears.
    EXPECT_TRUE(pushed(n.state())); // with no further change
    EXPECT_TRUE(test::waitUntil([&] { return !pendingSaved(); }));
}

TEST_F(NotifierTest, AChangeMadeWhileTheCopyIsFetchedWaitsForItThenJoinsIt)
{
    // holdGets keeps the read from finishing; a getCount of 1 means the read has started.
    firestore->documents.insert(cloudPath, document(withFavorite("cloud")));
    firestore->holdGets = true;
    signIn();
    AppStateNotifier& n = start(withFavorite("local"));
    QCoro::Task<> reconciling = n.reconcileWithCloud(uid, awa);
    ASSERT_TRUE(test::waitUntil([&] { return firestore->getCount == 1; }));
    // The change made during the read is saved locally but not pushed before the copy arrives.
    n.toggleFavorite(q("account"), q("meanwhile"), q("T"), QString());
    EXPECT_TRUE(savedLocally(n.state()));
    EXPECT_FALSE(anyWriteWithin(std::chrono::milliseconds(100)));

    firestore->holdGets = false;
    test::runTask(std::move(reconciling));
    // The copy replaces what was there at sign-in; the change made since stays.
    const QList<Favorite> expected = withFavorite("cloud").favorites + withFavorite("meanwhile").favorites;
    EXPECT_EQ(n.state().favorites, expected);
    EXPECT_TRUE(pushed(n.state()));
}

TEST_F(NotifierTest, ASignInHeardWhileAnotherEndsWaitsForItsOwnRead)
{
    // The registration's own reconciliation comes while the root view's is
    // about to resume from the read that served it.
    firestore->documents.insert(cloudPath, document(withFavorite("cloud")));
    firestore->holdGets = true;
    signIn();
    AppStateNotifier& n = start();
    const UserProfile named{q("Awa Diallo"), awa.email};
    std::optional<QCoro::Task<>> second;
    // The queued connection starts the second reconciliation from the event loop after the first
    // one's state change, using a different profile name.
    QObject::connect(
        &n, &AppStateNotifier::stateChanged, &n,
        [&] {
            if (!second)
                second.emplace(n.reconcileWithCloud(uid, named));
        },
        Qt::QueuedConnection);
    QCoro::Task<> first = n.reconcileWithCloud(uid, awa);
    ASSERT_TRUE(test::waitUntil([&] { return firestore->getCount == 1; }));
    firestore->holdGets = false;
    test::runTask(std::move(first));
    ASSERT_TRUE(second.has_value());
    test::runTask(std::move(*second), std::chrono::seconds(2));
    // The second run's profile wins, and ensure_account is still called only once across both
    // runs.
    EXPECT_EQ(n.state().profile, named);
    EXPECT_EQ(functions->callCount(q("ensure_account")), 1);
}

TEST_F(NotifierTest, TheAccountDocumentReplacesTheReferralData)
{
    struct Case {
        const char* name;
        DocumentData account;
        std::optional<ReferralState> referral; // none: the snapshot is dropped
    };
    // Valid fields: a string code, integer counts and a referrer string, where a non-empty
    // referrer gives true and an empty string or null gives false. Missing fields become empty or
    // zero, and unknown fields are ignored. A wrongly typed field, even the integral real 2.0,
    // drops the whole snapshot.
    const Case cases[] = {
        {"full",
         {{q("referral_code"), q("K7M2PQ")},
          {q("referral_qualified_count"), 3},
          {q("referral_pending_count"), 1},
          {q("referred_by"), q("friend-uid")},
          {q("other"), q("ignored")}},
         ReferralState{q("K7M2PQ"), 3, 1, true}},
        {"empty referrer",
         {{q("referral_code"), q("K7M2PQ")}, {q("referred_by"), q("")}},
         ReferralState{q("K7M2PQ"), 0, 0, false}},
        {"no code",
         {{q("referral_pending_count"), 2}, {q("referred_by"), nullptr}},
         ReferralState{q(""), 0, 2, false}},
        {"real count", {{q("referral_code"), q("X")}, {q("referral_qualified_count"), 2.0}}, std::nullopt},
        {"numeric code", {{q("referral_code"), 42}}, std::nullopt},
        {"flag referrer", {{q("referred_by"), true}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        firestore = std::make_shared<fakes::FakeDocumentStore>();
        registry.firestore = firestore;
        signIn();
        // A distinctive local referral shows whether the snapshot replaced it or was dropped.
        AppState local = AppStateStore::_defaultState();
        local.referral = ReferralState{q("LOCAL1"), 9, 9, false};
        AppStateNotifier& n = start(local);
        test::runTask(n.reconcileWithCloud(uid, awa));
        EXPECT_EQ(n.state().referral, local.referral); // no account document yet

        // Referral data is checked straight after putDocument, so the fake's listener delivers it
        // synchronously.
        firestore->putDocument(accountPath, c.account);
        EXPECT_EQ(n.state().referral, c.referral.value_or(local.referral));
        firestore->removeDocument(accountPath); // a missing document changes nothing
        EXPECT_EQ(n.state().referral, c.referral.value_or(local.referral));
        // A failing listener leaves the state alone; the profile is one part of it this test
        // checks.
        firestore->failListeners(accountPath, platform::FirestoreError(q("permission-denied")));
        EXPECT_EQ(n.state().profile, awa);
    }
    // Called directly, applyAccountSnapshot throws invalid_argument when a count is a string.
    EXPECT_THROW(applyAccountSnapshot(AppState(), {{q("referral_pending_count"), q("2")}}),
                 std::invalid_argument);
}

TEST_F(NotifierTest, AnotherReconciliationReplacesTheListenerAndSignOutEndsIt)
{
    signIn();
    AppState local = AppState::fromJson(fixtures::fullState());
    AppStateNotifier& n = start(local);
    test::runTask(n.reconcileWithCloud(uid, awa));
    // A second reconciliation replaces the account listener, so only one stays registered.
    test::runTask(n.reconcileWithCloud(uid, awa));
    EXPECT_EQ(firestore->listenerCount(accountPath), 1);
    firestore->putDocument(accountPath, {{q("referral_code"), q("K7M2PQ")}});

    ASSERT_TRUE(pushed(n.state()));
    // The write count is taken after the push, so any later write would show as a difference.
    const int writes = int(firestore->writes.size());
    // The second reconciliation may have read the copy the first one pushed,
    // which keeps no member order.
    const AppState before = n.state();
    auth->user.reset(); // the sign-in service signs out of the back-end first
    // Signing out removes the listener and clears the profile and referral data. It keeps the
    // lists and settings and saves the result locally.
    n.signOut();
    EXPECT_EQ(firestore->listenerCount(accountPath), 0);
    const AppState& s = n.state();
    EXPECT_FALSE(s.profile.has_value());
    EXPECT_EQ(s.referral, ReferralState{});
    EXPECT_EQ(s.favorites, local.favorites);
    EXPECT_EQ(s.history, local.history);
    EXPECT_EQ(s.sessions, local.sessions);
    EXPECT_EQ(s.mastery, before.mastery);
    EXPECT_EQ(s.mastery.size(), local.mastery.size());
    EXPECT_EQ(s.certificates, local.certificates);
    EXPECT_EQ(s.themeMode, local.themeMode);
    EXPECT_TRUE(savedLocally(s));
    // With the listener gone, a later account document no longer changes the referral data.
    firestore->putDocument(accountPath, {{q("referral_code"), q("AFTER1")}});
    EXPECT_EQ(n.state().referral, ReferralState{});

    // Signed in again, the copy is read again before anything goes up.
    signIn();
    // Signing in again without reconciling allows no writes; the always-false wait just lets 100
    // ms pass.
    n.addRecentSearch(q("back"));
    EXPECT_TRUE(savedLocally(n.state()));
    test::waitUntil([&] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(firestore->writes.size(), writes);
}

TEST_F(NotifierTest, RedeemingACodeReturnsTheBackEndsMessageOrNone)
{
    struct Case {
        const char* name;
        std::function<Json(const std::optional<Json>&)> handler;
        std::optional<QString> result;
    };
    // Success gives nullopt. A FunctionsError gives its message, or a fixed fallback text when it
    // has none. Any other exception gives nullopt. The state is left unchanged in every case.
    const Case cases[] = {
        {"success", [](const auto&) { return Json::object(); }, std::nullopt},
        {"message",
         [](const auto&) -> Json {
             throw platform::FunctionsError(q("not-found"), q("Ce code n’existe pas."));
         },
         q("Ce code n’existe pas.")},
        {"no message", [](const auto&) -> Json { throw platform::FunctionsError(q("internal")); },
         q("Code de parrainage invalide.")},
        {"other failure", [](const auto&) -> Json { throw std::runtime_error("socket"); }, std::nullopt},
    };
    AppStateNotifier& n = start();
    for (const Case& c : cases) {
        functions->handlers.insert(q("redeem_referral_code"), c.handler);
        const AppState before = n.state();
        EXPECT_EQ(test::runTask(n.redeemReferralCode(q(" ab12 "))), c.result) << c.name;
        EXPECT_EQ(n.state(), before);
    }
    ASSERT_EQ(functions->calls.size(), 4);
    EXPECT_EQ(functions->calls.at(0).name, q("redeem_referral_code"));
    // The code is sent exactly as typed, spaces included.
    EXPECT_EQ(functions->calls.at(0).data, Json::parse(R"({"code":" ab12 "})"));
}

TEST_F(NotifierTest, AFailingAccountCreationIsIgnored)
{
    // A failing ensure_account does not stop reconciliation: the profile is still set and the
    // account listener still registered.
    functions->handlers.insert(q("ensure_account"),
                               [](const auto&) -> Json { throw platform::FunctionsError(q("unavailable")); });
    signIn();
    AppStateNotifier& n = start();
    test::runTask(n.reconcileWithCloud(uid, awa));
    EXPECT_EQ(n.state().profile, awa);
    EXPECT_EQ(firestore->listenerCount(accountPath), 1);
}
