#include "data/local_store/app_state_store.h"
#include "data/remote_store/firestore_user_state_store.h"
#include "plugins/file_preference_store.h"
#include "state/app_state_notifier.h"
#include "state_fixtures.h"
#include "support/fakes/fake_document_store.h"
#include "support/fakes/fake_preference_store.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>

#include <random>

using Json = nlohmann::ordered_json;
using fakes::FakeDocumentStore;
using fakes::FakePreferenceStore;
using fakes::FakePreferenceStorePlugin;

namespace {

const QString key = QStringLiteral("kestralon:v1");

// The default state, whatever referral code was drawn.
bool isDefault(AppState state)
{
    if (state.referral.code.size() != 6)
        return false;
    state.referral.code.clear();
    return state == AppState::fromJson(Json::object());
}

AppState fullState()
{
    return AppState::fromJson(fixtures::fullState());
}

} // namespace

TEST(AppStateStore, WithoutAnEntryLoadsTheDefaultStateAndWritesNothing)
{
    auto prefs = std::make_shared<FakePreferenceStore>();
    const AppStateStore store(prefs);
    EXPECT_TRUE(isDefault(store.load()));
    EXPECT_EQ(prefs->writeCount, 0);
}

TEST(AppStateStore, AnUnreadableEntryGivesTheDefaultStateAndStaysUntilTheNextSave)
{
    const char* entries[] = {"[]",
                             "null",
                             "",
                             "{",
                             "not json",
                             "\"{}\"",
                             "{\"theme_mode\":\"sombre\"}",
                             "{\"text_scale_percent\":100.0}",
                             "{\"sessions\":[{}]}"};
    for (const char* entry : entries) {
        auto prefs = std::make_shared<FakePreferenceStore>();
        prefs->entries.insert(key, QString::fromUtf8(entry));
        AppStateStore store(prefs);
        EXPECT_TRUE(isDefault(store.load())) << entry;
        EXPECT_EQ(prefs->entries.value(key), QString::fromUtf8(entry));
        EXPECT_EQ(prefs->writeCount, 0);

        test::runTask(store.save(fullState()));
        EXPECT_EQ(prefs->entries.value(key).toStdString(), fixtures::fullStateText);
    }

    // Text after a NUL is still part of the entry.
    auto prefs = std::make_shared<FakePreferenceStore>();
    const std::string withJunk = fixtures::fullStateText + std::string("\0junk", 5);
    prefs->entries.insert(key, QString::fromUtf8(withJunk.data(), qsizetype(withJunk.size())));
    EXPECT_TRUE(isDefault(AppStateStore(prefs).load()));
}

TEST(AppStateStore, SavesCompactJsonInKeyOrderAndLoadsItBack)
{
    auto prefs = std::make_shared<FakePreferenceStore>();
    {
        AppStateStore store(prefs);
        test::runTask(store.save(fullState()));
        EXPECT_EQ(prefs->entries.value(key).toStdString(), fixtures::fullStateText);
        EXPECT_EQ(store.load(), fullState());
    }
    EXPECT_EQ(AppStateStore(prefs).load(), fullState());
    EXPECT_EQ(prefs->entries.size(), 1); // no other key is written
}

TEST(AppStateStore, TheLastStateSetWinsAndAPendingSaveSurvivesTheStore)
{
    auto prefs = std::make_shared<FakePreferenceStore>();
    {
        AppStateStore store(prefs);
        AppState state = fullState();
        for (int percent = 101; percent <= 120; ++percent) {
            state = state.copyWith({.textScalePercent = percent});
            store.save(state); // not awaited, as the notifier does
        }
        EXPECT_EQ(store.load().textScalePercent, 120); // a load sees the last save at once
        ASSERT_TRUE(test::waitUntil([&] { return prefs->entries.contains(key); }));
        EXPECT_TRUE(test::waitUntil([&] { return AppStateStore(prefs).load().textScalePercent == 120; }));

        store.save(state.copyWith({.textScalePercent = 75})); // still encoding when the store goes
    }
    EXPECT_EQ(AppStateStore(prefs).load().textScalePercent, 75);
}

TEST(AppStateStore, ASteadyStreamOfChangesStillReachesTheDisk)
{
    auto prefs = std::make_shared<FakePreferenceStore>();
    AppStateStore store(prefs);
    AppState state = fullState();
    for (int i = 0; i < 10000; ++i) {
        const QString id = QStringLiteral("ex-%1").arg(i);
        state.mastery = state.mastery.withRecord(id, MasteryRecord{id});
    }
    // New states every turn of the event loop, each overtaking the one still
    // being encoded.
    QTimer stream;
    int percent = 0;
    QObject::connect(&stream, &QTimer::timeout, [&] {
        for (int i = 0; i < 3; ++i)
            store.save(state.copyWith({.textScalePercent = ++percent}));
    });
    stream.start(0);
    EXPECT_TRUE(test::waitUntil([&] { return prefs->writeCount >= 3; }));
    stream.stop();
    EXPECT_TRUE(test::waitUntil([&] { return AppStateStore(prefs).load().textScalePercent == percent; }));
}

TEST(AppStateStore, AWriteFailureReachesOnlyTheSave)
{
    auto prefs = std::make_shared<FakePreferenceStore>();
    prefs->writeError = platform::PlatformError(QStringLiteral("write-failed"));
    AppStateStore store(prefs);
    EXPECT_THROW(test::runTask(store.save(fullState())), platform::PlatformError);
    EXPECT_EQ(store.load(), fullState());
}

// The disk refuses the saves: each save fails and keeps the state in memory,
// the listener hears of a run of refusals once and of a new run only after a
// save went through, and going away tries the refused state once more.
TEST(AppStateStore, RefusedSavesAreToldOnceARunAndTriedAgain)
{
    auto prefs = std::make_shared<FakePreferenceStore>();
    const platform::PlatformError diskFull(QStringLiteral("write-failed"),
                                           QStringLiteral("No space left on device"));
    AppState state = fullState();
    const auto withScale = [&](int percent) { return state.copyWith({.textScalePercent = percent}); };
    {
        AppStateStore store(prefs);
        int told = 0;
        store.setSaveRefusedListener([&] { ++told; });
        prefs->writeError = diskFull;
        for (const int percent : {110, 120, 130})
            EXPECT_THROW(test::runTask(store.save(withScale(percent))), platform::PlatformError);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(store.load(), withScale(130));

        prefs->writeError.reset();
        test::runTask(store.save(withScale(140)));
        prefs->writeError = diskFull;
        EXPECT_THROW(test::runTask(store.save(withScale(150))), platform::PlatformError);
        EXPECT_THROW(test::runTask(store.save(withScale(160))), platform::PlatformError);
        EXPECT_EQ(told, 2);

        prefs->writeError.reset();
        prefs->entries.clear();
    }
    EXPECT_EQ(AppStateStore(prefs).load(), withScale(160));
}

TEST(AppStateStore, CreateOpensThePreferenceStoreOnce)
{
    FakePreferenceStorePlugin plugin;
    plugin.store->entries.insert(key, QString::fromStdString(fixtures::fullStateText));
    const std::shared_ptr<AppStateStore> store = test::runTask(AppStateStore::create(plugin));
    EXPECT_EQ(plugin.openCount, 1);
    EXPECT_EQ(store->load(), fullState());

    FakePreferenceStorePlugin broken;
    broken.openError = platform::PlatformError(QStringLiteral("unreadable"));
    EXPECT_THROW(test::runTask(AppStateStore::create(broken)), platform::PlatformError);
}

// Opened with its saved state decoded on a worker: the first load gives what a
// plain load would, read when the store was opened; a damaged entry gives the
// default state, and nothing is written until the next save.
// Small entries are decoded at once, large ones on a worker: both ways give
// the state read at the opening.
TEST(AppStateStore, CreateAndLoadDecodesTheSavedStateAhead)
{
    AppState large = fullState();
    for (int i = 0; i < 3000; ++i) {
        const QString id = QStringLiteral("ex-%1").arg(i);
        large.mastery = large.mastery.withRecord(id, MasteryRecord{id});
    }
    const QString largeText = QString::fromUtf8(AppStateStore::encode(large));
    ASSERT_GT(largeText.size(), 64 * 1024);
    struct Case {
        const char* name;
        std::optional<QString> entry;
        std::optional<AppState> expected; // none: the default state
    } cases[] = {
        {"none", std::nullopt, std::nullopt},
        {"whole", QString::fromStdString(fixtures::fullStateText), fullState()},
        {"large", largeText, large},
        {"large and cut short", largeText.chopped(1), std::nullopt},
        {"not an object", QStringLiteral("[]"), std::nullopt},
        {"cut short", QString::fromStdString(fixtures::fullStateText.substr(0, 40)), std::nullopt},
        {"a value of another type", QStringLiteral(R"({"theme_mode":"sombre"})"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prefs = std::make_shared<FakePreferenceStore>();
        if (c.entry)
            prefs->entries.insert(key, *c.entry);
        FakePreferenceStorePlugin plugin(prefs);
        const std::shared_ptr<AppStateStore> store = test::runTask(AppStateStore::createAndLoad(plugin));
        EXPECT_EQ(plugin.openCount, 1);
        // Read at the opening: a later change of the entry is not seen.
        prefs->entries.insert(key, QStringLiteral("[]"));
        const AppState loaded = store->load();
        if (c.expected)
            EXPECT_EQ(loaded, *c.expected);
        else
            EXPECT_TRUE(isDefault(loaded));
        EXPECT_EQ(prefs->writeCount, 0);

        AppState changed = fullState();
        changed.textScalePercent = 130;
        test::runTask(store->save(changed));
        EXPECT_EQ(store->load(), changed);
    }

    FakePreferenceStorePlugin broken;
    broken.openError = platform::PlatformError(QStringLiteral("unreadable"));
    EXPECT_THROW(test::runTask(AppStateStore::createAndLoad(broken)), platform::PlatformError);
}

// Read ahead before the store opens (at start-up, before this instance owns
// the data folder): the state decoded then stands only while the store still
// holds the text it came from; an entry changed meanwhile, such as another
// instance's last save, is read again.
TEST(AppStateStore, AStateReadAheadStandsOnlyForTheTextTheStoreHolds)
{
    auto prefs = std::make_shared<FakePreferenceStore>();
    prefs->entries.insert(key, QString::fromStdString(fixtures::fullStateText));
    auto plugin = std::make_shared<FakePreferenceStorePlugin>(prefs);
    std::shared_ptr<AppStateStore> store =
        test::runTask(AppStateStore::createAndLoad(*plugin, AppStateStore::readAhead(plugin)));
    EXPECT_EQ(store->load(), fullState());

    std::future<AppStateStore::ReadAhead> ahead = AppStateStore::readAhead(plugin);
    ahead.wait();
    AppState changed = fullState();
    changed.textScalePercent = 130;
    prefs->entries.insert(key, QString::fromUtf8(AppStateStore::encode(changed)));
    store = test::runTask(AppStateStore::createAndLoad(*plugin, std::move(ahead)));
    EXPECT_EQ(store->load(), changed);
    EXPECT_EQ(prefs->writeCount, 0);
}

// Damaged and random entries: loading never crashes. Text that is not a whole
// JSON object, and a value of another JSON type than the key takes, give the
// default state; any other damage may give a state, which must then be whole:
// written and read back, it stays the same.
TEST(AppStateStore, DamagedEntriesGiveTheDefaultStateOrAWholeOne)
{
    enum class Outcome { defaultState, anyWholeState };
    struct Entry {
        std::string text;
        Outcome outcome;
    };
    std::mt19937 random(20250301);
    const std::string original = fixtures::fullStateText;
    const auto pick = [&](std::size_t n) { return std::size_t(random() % std::max<std::size_t>(n, 1)); };
    const Json scalars[] = {Json(nullptr),
                            Json(true),
                            Json(0),
                            Json(-1),
                            Json(2.5),
                            Json(""),
                            Json("x"),
                            Json::array(),
                            Json::object(),
                            Json(1e300),
                            Json(std::uint64_t(1) << 63)};
    // The JSON type a key checks; null stands for "absent" and is no type.
    const auto kind = [](const Json& value) {
        return value.is_number() ? Json::value_t::number_float : value.type();
    };
    std::vector<std::string> pointers;
    const Json flat = fixtures::fullState().flatten();
    for (const auto& entry : flat.items())
        pointers.push_back(entry.key());

    std::vector<Entry> entries = {
        {std::string(100000, '['), Outcome::defaultState},
        {std::string(100000, '{'), Outcome::defaultState},
        {"\xff\xfe", Outcome::defaultState},
        {"{\"a\":\"\xc3\"}", Outcome::anyWholeState},
        {R"({"mastery":{"e":{"exercise_id":"e","last_answered_on":"\ud800"}}})", Outcome::anyWholeState}};
    for (int i = 0; i < 400; ++i) {
        switch (i % 4) {
        case 0: { // flipped bytes
            std::string text = original;
            for (int n = 0; n < 3; ++n)
                text[pick(text.size())] = char(random() % 256);
            entries.push_back({text, Outcome::anyWholeState});
            break;
        }
        case 1: // cut short: never a whole object
            entries.push_back({original.substr(0, pick(original.size())), Outcome::defaultState});
            break;
        case 2: { // a scalar or container where a value was
            const std::string pointer = pointers[pick(pointers.size())];
            const Json& replacement = scalars[pick(std::size(scalars))];
            const Json& was = flat[pointer];
            // An answer keeps whatever value was given.
            const bool typeChanged = !was.is_null() && !replacement.is_null() &&
                                     kind(was) != kind(replacement) &&
                                     pointer.find("/given") == std::string::npos;
            entries.push_back({fixtures::mutated(pointer, replacement).dump(),
                               typeChanged ? Outcome::defaultState : Outcome::anyWholeState});
            break;
        }
        default: { // a key removed
            Json json = flat;
            json.erase(pointers[pick(pointers.size())]);
            entries.push_back({json.unflatten().dump(), Outcome::anyWholeState});
            break;
        }
        }
    }
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.text.substr(0, 300));
        auto prefs = std::make_shared<FakePreferenceStore>();
        prefs->entries.insert(key, QString::fromUtf8(entry.text.data(), qsizetype(entry.text.size())));
        const AppState loaded = AppStateStore(prefs).load();
        if (entry.outcome == Outcome::defaultState) {
            EXPECT_TRUE(isDefault(loaded));
            continue;
        }
        auto written = std::make_shared<FakePreferenceStore>();
        test::runTask(AppStateStore(written).save(loaded));
        EXPECT_EQ(AppStateStore(written).load(), loaded);
    }
}

TEST(FirestoreUserStateStore, PushReplacesTheDocumentWithTypedFields)
{
    auto firestore = std::make_shared<FakeDocumentStore>();
    const QString path = QStringLiteral("users/u1/app_state/current");
    firestore->documents.insert(path, {{QStringLiteral("stale_field"), true}});
    FirestoreUserStateStore remote(firestore);

    test::runTask(remote.push(QStringLiteral("u1"), fixtures::fullState()));
    ASSERT_EQ(firestore->writes.size(), 1);
    EXPECT_EQ(firestore->writes.at(0).path, path);
    const platform::DocumentData& doc = firestore->documents.value(path);
    EXPECT_FALSE(doc.contains(QStringLiteral("stale_field")));
    EXPECT_EQ(doc.size(), 16);
    EXPECT_EQ(doc.value(QStringLiteral("text_scale_percent")), platform::FieldValue(std::int64_t(125)));
    EXPECT_EQ(doc.value(QStringLiteral("reduce_motion")), platform::FieldValue(true));
    EXPECT_TRUE(doc.value(QStringLiteral("profile")).is<platform::FieldValue::Map>());
    const auto& certificate = *doc.value(QStringLiteral("certificates"))
                                   .get<platform::FieldValue::Array>()
                                   ->at(0)
                                   .get<platform::DocumentData>();
    EXPECT_EQ(certificate.value(QStringLiteral("score_percent")), platform::FieldValue(85.0));
    EXPECT_EQ(certificate.value(QStringLiteral("issued_at")),
              platform::FieldValue("2025-03-03T12:00:00.000Z"));
    EXPECT_EQ(doc.value(QStringLiteral("consent")), platform::FieldValue("accepted"));
    EXPECT_TRUE(doc.value(QStringLiteral("certification_attempts"))
                    .get<platform::FieldValue::Array>()
                    ->at(0)
                    .get<platform::DocumentData>()
                    ->value(QStringLiteral("submitted_at"))
                    .is<std::nullptr_t>());
}

TEST(FirestoreUserStateStore, FetchGivesTheCopyOrNoneAndLetsFailuresThrough)
{
    auto firestore = std::make_shared<FakeDocumentStore>();
    FirestoreUserStateStore remote(firestore);
    EXPECT_FALSE(test::runTask(remote.fetch(QStringLiteral("u1"))).has_value());

    test::runTask(remote.push(QStringLiteral("u1"), fixtures::fullState()));
    const std::optional<Json> fetched = test::runTask(remote.fetch(QStringLiteral("u1")));
    ASSERT_TRUE(fetched.has_value());
    const AppState state = AppState::fromJson(*fetched);
    // The document store keeps no member order; every value comes back.
    for (const auto& entry : fullState().mastery)
        EXPECT_EQ(*state.mastery.find(entry.key), entry.record);
    EXPECT_EQ(state.copyWith({.mastery = fullState().mastery}), fullState());

    firestore->getError = platform::FirestoreError(QStringLiteral("unavailable"));
    EXPECT_THROW(test::runTask(remote.fetch(QStringLiteral("u1"))), platform::FirestoreError);
}

TEST(AppStateStore, TheLastChangeBeforeQuittingIsOnDiskAtTheNextStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    AppState state = fullState();
    {
        auto store = std::make_shared<AppStateStore>(plugins::FilePreferenceStore::openFile(path));
        for (int percent = 75; percent <= 200; percent += 25) {
            state = state.copyWith({.textScalePercent = percent});
            store->save(state); // not awaited; the program quits right after
        }
    }
    EXPECT_EQ(AppStateStore(plugins::FilePreferenceStore::openFile(path)).load(), state);

    // A write in flight that no one awaits (the sync record's) does not keep the
    // preference store past its owner: it goes with it, its writes done, even
    // when no event loop turns any more.
    {
        auto prefs = plugins::FilePreferenceStore::openFile(path);
        const std::weak_ptr<plugins::FilePreferenceStore> preferences = prefs;
        auto store = std::make_shared<AppStateStore>(std::move(prefs));
        state = state.copyWith({.textScalePercent = 90});
        store->save(state);
        store->setSyncRecord(CloudSyncRecord{QStringLiteral("u1"), true, false, {}, {}, true});
        store.reset();
        EXPECT_TRUE(preferences.expired());
    }
    EXPECT_EQ(AppStateStore(plugins::FilePreferenceStore::openFile(path)).load(), state);

    platform::PluginRegistry registry;
    {
        AppStateNotifier notifier(
            std::make_shared<AppStateStore>(plugins::FilePreferenceStore::openFile(path)), registry);
        for (int i = 0; i < 20; ++i)
            notifier.addRecentSearch(QStringLiteral("q%1").arg(i));
        state = notifier.state();
    }
    EXPECT_EQ(AppStateStore(plugins::FilePreferenceStore::openFile(path)).load(), state);
}

TEST(AppStateStore, TheSyncRecordReadsBackAndAnEarlierMarkerReadsAsPendingChanges)
{
    auto prefs = std::make_shared<fakes::FakePreferenceStore>();
    AppStateStore store(prefs);
    EXPECT_EQ(store.syncRecord(), CloudSyncRecord{});

    prefs->entries.insert(AppStateStore::legacyUnsyncedKey, QStringLiteral("u1"));
    const CloudSyncRecord legacy = store.syncRecord();
    EXPECT_EQ(legacy.uid, QStringLiteral("u1"));
    EXPECT_TRUE(legacy.signedIn && legacy.pending && !legacy.read && legacy.baseText.isEmpty());

    // A text holding the member that starts the base does not end the fields.
    const CloudSyncRecord record{QStringLiteral("u\",\"base\":1"),
                                 true,
                                 true,
                                 QStringLiteral("v1"),
                                 AppStateStore::encode(AppState::fromJson(fixtures::fullState())),
                                 true};
    store.setSyncRecord(record);
    EXPECT_EQ(store.syncRecord(), record);
    EXPECT_EQ(AppStateStore::decode(store.syncRecord().baseText), AppState::fromJson(fixtures::fullState()));
    for (const char* damaged : {"", "{}", "null", "{\"uid\":\"u1\",\"base\":"}) {
        prefs->entries.insert(AppStateStore::syncKey, QString::fromUtf8(damaged));
        EXPECT_EQ(store.syncRecord(), CloudSyncRecord{}) << damaged;
    }
}
