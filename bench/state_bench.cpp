// The user state at its expected largest (large_state.h).
// StateChange/* is what the UI thread pays for one change (new state, change
// signal, hand-over to the save); the rest is the background work of a save.

#include "data/local_store/app_state_store.h"
#include "data/remote_store/firestore_user_state_store.h"
#include "large_state.h"
#include "plugins/file_preference_store.h"
#include "state/app_state_notifier.h"
#include "support/fakes/fake_auth_client.h"
#include "support/fakes/fake_backend_app.h"
#include "support/fakes/fake_document_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

// The first call pays for building the large state; every later call, including those inside timed
// loops such as BM_Encode's, returns the same object, so only the first iteration of the first
// benchmark to use it includes that build.
const AppState& fixture()
{
    static const AppState state = largeSavedState();
    return state;
}

// A preference store held in a hash, so the state-change benchmarks measure the notifier's work
// without any file access; setString finishes at once because its coroutine returns without
// suspending.
class MemoryPreferences : public platform::PreferenceStore {
public:
    std::optional<QString> getString(const QString& key) const override
    {
        // A key stored with an empty value still counts as present; only a key never set gives
        // nullopt.
        return _entries.contains(key) ? std::optional(_entries.value(key)) : std::nullopt;
    }
    QCoro::Task<> setString(const QString& key, const QString& value) override
    {
        _entries.insert(key, value);
        co_return;
    }

private:
    QHash<QString, QString> _entries;
};

// Lets the saves in flight finish, outside the timed part.
void drain(benchmark::State& state)
{
    // Pumps the event loop 30 times with a 1 ms sleep each, so at least 30 ms pass for queued
    // saves; the pause keeps all of it out of the measurement.
    state.PauseTiming();
    for (int i = 0; i < 30; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    state.ResumeTiming();
}

// Takes the pushed documents and drops them.
class DiscardingDocumentStore : public fakes::FakeDocumentStore {
public:
    // Returns without storing, so the signed-in benchmark counts the hand-over of a document but
    // no storage work.
    QCoro::Task<> set(const QString&, const platform::DocumentData&) override { co_return; }
};

// Builds a notifier over in-memory preferences seeded with the large state, then calls change with
// the notifier and a running counter on each timed iteration; signedIn first registers fake cloud
// plug-ins and starts the reconciliation for user u1.
template <typename Change> void stateChange(benchmark::State& state, Change change, bool signedIn = false)
{
    auto prefs = std::make_shared<MemoryPreferences>();
    // The entry is written before the notifier is made, so the store the notifier receives already
    // holds the large state.
    prefs->setUtf8(AppStateStore::entryKey, AppStateStore::encode(fixture()));
    platform::PluginRegistry registry;
    AppStateNotifier notifier(std::make_shared<AppStateStore>(prefs), registry);
    if (signedIn) {
        registry.backend = std::make_shared<fakes::FakeBackendApp>(true);
        auto auth = std::make_shared<fakes::FakeAuthClient>();
        auth->user = platform::AuthUser{QStringLiteral("u1"), std::nullopt, std::nullopt};
        registry.auth = auth;
        registry.firestore = std::make_shared<DiscardingDocumentStore>();
        auto reconciling = notifier.reconcileWithCloud(QStringLiteral("u1"), UserProfile{});
        // At most 100 rounds: if the reconciliation is still not ready by then, the timed loop
        // starts anyway.
        for (int i = 0; i < 100 && !reconciling.isReady(); ++i)
            QCoreApplication::processEvents();
    }
    int received = 0;
    // For a same-thread connection the slot runs as the signal is emitted, so its cost is part of
    // each timed change; the count goes to DoNotOptimize so the handler is not optimised away.
    QObject::connect(&notifier, &AppStateNotifier::stateChanged,
                     [&](const AppState& now, const AppState& before) {
                         received += now.favorites.isSharedWith(before.favorites) ? 1 : 0;
                     });
    int i = 0;
    for (auto _ : state) {
        change(notifier, i++);
        // Every 64th change, for example at i = 64 and i = 128, the saves queued so far are
        // drained with the timing paused, so they do not pile up across the run.
        if (i % 64 == 0)
            drain(state);
    }
    benchmark::DoNotOptimize(received);
}

void BM_StateChange_RecordMasteryExisting(benchmark::State& state)
{
    stateChange(state, [](AppStateNotifier& n, int i) {
        // Cycles through 10000 ids padded to five digits (i = 10042 gives "exercise-00042") and
        // alternates the second argument by parity.
        n.recordMastery(QStringLiteral("exercise-%1").arg(i % 10000, 5, 10, QLatin1Char('0')), i % 2 == 0);
    });
}

void BM_StateChange_RecordMasteryNew(benchmark::State& state)
{
    // Each iteration uses an id not used before in the run.
    stateChange(state,
                [](AppStateNotifier& n, int i) { n.recordMastery(QStringLiteral("new-%1").arg(i), true); });
}

void BM_StateChange_RecordMasterySignedIn(benchmark::State& state)
{
    stateChange(
        state,
        [](AppStateNotifier& n, int i) {
            n.recordMastery(QStringLiteral("exercise-%1").arg(i % 10000, 5, 10, QLatin1Char('0')),
                            i % 2 == 0);
        },
        true);
}

void BM_StateChange_ToggleFavorite(benchmark::State& state)
{
    stateChange(state, [](AppStateNotifier& n, int i) {
        // Seven ids, t0 to t6, so each id returns every seventh iteration.
        n.toggleFavorite(QStringLiteral("text"), QStringLiteral("t%1").arg(i % 7), QStringLiteral("T"),
                         QString());
    });
}

void BM_StateChange_AddHistory(benchmark::State& state)
{
    stateChange(state, [](AppStateNotifier& n, int i) {
        // Eighty ids, acc-0 to acc-79, reused in turn.
        n.addHistory(QStringLiteral("account"), QStringLiteral("acc-%1").arg(i % 80),
                     QStringLiteral("Compte"));
    });
}

void BM_Encode(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = std::size_t(AppStateStore::encode(fixture()).size());
    // Reports the size of the last encoding.
    state.counters["bytes"] = double(bytes);
}

void BM_Decode(benchmark::State& state)
{
    // The encoding is made once, outside the loop, so only decoding is timed.
    const QByteArray text = AppStateStore::encode(fixture());
    for (auto _ : state)
        benchmark::DoNotOptimize(AppStateStore::decode(text));
}

// Start-up's read of the saved state: the preference file read and parsed,
// then the state decoded from its entry.
void BM_LoadSavedState(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    {
        auto prefs = plugins::FilePreferenceStore::openFile(path);
        prefs->setUtf8(AppStateStore::entryKey, AppStateStore::encode(fixture()));
        prefs->waitForWrites();
    }
    for (auto _ : state) {
        // A fresh store is opened on each iteration, so reading and parsing the file are timed
        // along with the decoding.
        const AppStateStore store(plugins::FilePreferenceStore::openFile(path));
        benchmark::DoNotOptimize(store.load());
    }
}

void BM_CloudDocument(benchmark::State& state)
{
    // The conversion to JSON is timed too, not only the document conversion.
    for (auto _ : state)
        benchmark::DoNotOptimize(FirestoreUserStateStore::toDocumentData(fixture().toJson()));
}

// The preference file: the UI-thread part of setUtf8, then the whole write.
void BM_WriteFile_UiThreadPart(benchmark::State& state)
{
    QTemporaryDir dir;
    auto prefs = plugins::FilePreferenceStore::openFile(dir.filePath(QStringLiteral("prefs.json")));
    const QByteArray text = AppStateStore::encode(fixture());
    for (auto _ : state) {
        prefs->setUtf8(AppStateStore::entryKey, text);
        // Only setUtf8 is timed here; waiting for the file write and processing events are
        // excluded.
        state.PauseTiming();
        prefs->waitForWrites();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_WriteFile_Whole(benchmark::State& state)
{
    QTemporaryDir dir;
    auto prefs = plugins::FilePreferenceStore::openFile(dir.filePath(QStringLiteral("prefs.json")));
    const QByteArray text = AppStateStore::encode(fixture());
    for (auto _ : state) {
        prefs->setUtf8(AppStateStore::entryKey, text);
        // Here the wait for the file write is inside the measurement; only the event processing is
        // paused.
        prefs->waitForWrites();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_StateChange_RecordMasteryExisting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StateChange_RecordMasteryNew)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StateChange_RecordMasterySignedIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StateChange_ToggleFavorite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StateChange_AddHistory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSavedState)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloudDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFile_UiThreadPart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFile_Whole)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The application object must exist before the benchmarks run, because they pump its event
    // loop through processEvents.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
