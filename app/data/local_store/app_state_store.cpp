#include "app_state_store.h"

#include "core/json/lone_surrogates.h"
#include "core/platform/awaitable_future.h"
#include "core/platform/release_freed_memory.h"
#include "core/records/state_json.h"

#include "latest_wins_lane.h"

#include <simdjson.h>

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <functional>
#include <future>

// Shared with the saves in flight, which may outlive the store.
struct AppStateStore::Shared {
    platform::LatestWinsLane encoder;
    std::uint64_t requested = 0; // generation of the last save asked for
    std::uint64_t written = 0;   // generation last handed to the preference store
    std::optional<AppState> latest;
    // Told once when the disk refuses a save; again only after a save went through.
    std::function<void()> onSaveRefused;
    bool refusing = false;
};

namespace {

// The sync record's write is not awaited; like a failed save, a failed
// write leaves the value in memory. The store is held only to start the
// write: a write in flight never keeps it from going with its owner.
QCoro::Task<> writeQuietly(platform::PreferenceStore& prefs, QString key, QByteArray value)
{
    try {
        auto writing = prefs.setUtf8(key, value);
        co_await writing;
    } catch (...) {
    }
}

} // namespace

QCoro::Task<std::shared_ptr<AppStateStore>> AppStateStore::create(platform::PreferenceStorePlugin& plugin)
{
    auto opening = plugin.open();
    std::shared_ptr<platform::PreferenceStore> prefs = co_await opening;
    co_return std::make_shared<AppStateStore>(std::move(prefs));
}

std::future<AppStateStore::ReadAhead>
AppStateStore::readAhead(std::shared_ptr<platform::PreferenceStorePlugin> plugin)
{
    return std::async(std::launch::async, [plugin = std::move(plugin)] {
        ReadAhead read;
        try {
            if (std::optional<QByteArray> text = plugin->readAhead(entryKey)) {
                read.text = std::move(*text);
                read.state = decode(read.text);
                releaseFreedMemory();
            }
        } catch (...) {
            // Nothing read ahead: the store is read when it opens.
            read = {};
        }
        return read;
    });
}

QCoro::Task<std::shared_ptr<AppStateStore>>
AppStateStore::createAndLoad(platform::PreferenceStorePlugin& plugin, std::future<ReadAhead> ahead)
{
    auto opening = create(plugin);
    std::shared_ptr<AppStateStore> store = co_await opening;
    const std::optional<QByteArray> text = store->_prefs->getUtf8(entryKey);
    if (ahead.valid() && text) {
        QFuture<ReadAhead> reading = awaitable(std::move(ahead));
        ReadAhead read = co_await reading;
        // Only what the store holds counts: the file may have changed since.
        if (read.text == *text) {
            store->_loadedAhead = read.state ? std::move(*read.state) : _defaultState();
            co_return store;
        }
    }
    // A small entry (or none) is decoded at once: the worker's way back through
    // the event loop, busy showing the window, would take longer.
    constexpr qsizetype smallEntry = 64 * 1024;
    if (text.value_or(QByteArray()).size() < smallEntry) {
        store->_loadedAhead = store->load();
        co_return store;
    }
    // Nothing else holds the store yet: the worker is its only reader.
    QFuture<AppState> loading = QtConcurrent::run([store] {
        AppState state = store->load();
        releaseFreedMemory();
        return state;
    });
    store->_loadedAhead = co_await loading;
    co_return store;
}

AppStateStore::AppStateStore(std::shared_ptr<platform::PreferenceStore> prefs)
    : _shared(std::make_shared<Shared>())
    , _prefs(std::move(prefs))
{
}

AppStateStore::~AppStateStore()
{
    _shared->onSaveRefused = nullptr; // a save resumed later has no one to tell
    _shared->encoder.waitForDone();
    // The last state, unless it is already on its way; a refused one is tried once more.
    if (_shared->latest && (_shared->written < _shared->requested || _shared->refusing)) {
        _shared->written = _shared->requested;
        // Not awaited: the store takes the value at once and writes it in order,
        // and waits for its writes, within bounds, when it goes with this object.
        _prefs->setUtf8(entryKey, encode(*_shared->latest));
    }
}

AppState AppStateStore::load() const
{
    if (_shared->latest)
        return *_shared->latest;
    if (_loadedAhead)
        return *std::exchange(_loadedAhead, std::nullopt);
    const std::optional<QByteArray> text = _prefs->getUtf8(entryKey);
    if (!text)
        return _defaultState();
    std::optional<AppState> state = decode(*text);
    return state ? std::move(*state) : _defaultState();
}

CloudSyncRecord AppStateStore::syncRecord() const
{
    if (const std::optional<QByteArray> text = _prefs->getUtf8(syncKey))
        return CloudSyncRecord::decode(*text);
    CloudSyncRecord record;
    record.uid = _prefs->getString(legacyUnsyncedKey).value_or(QString());
    record.signedIn = record.pending = !record.uid.isEmpty();
    return record;
}

void AppStateStore::setSyncRecord(const CloudSyncRecord& record)
{
    writeQuietly(*_prefs, syncKey, record.encode());
}

QCoro::Task<> AppStateStore::save(AppState state)
{
    std::shared_ptr<Shared> shared = _shared;
    // Weak: the store goes with its owner, which then finishes its writes (see
    // the destructor); a save resumed after that has nothing left to do.
    std::weak_ptr<platform::PreferenceStore> weakPrefs = _prefs;
    const std::uint64_t generation = ++shared->requested;
    shared->latest = state;

    // A burst of changes encodes its last state; a state encoded is written
    // even when a newer one came meanwhile, so a steady stream still reaches the disk.
    QFuture<std::optional<QByteArray>> encoding =
        shared->encoder.run(entryKey, [state = std::move(state)] { return encode(state); });
    const std::optional<QByteArray> text = co_await encoding;
    if (!text || generation <= shared->written)
        co_return; // skipped, or the store wrote a newer state on its way out
    std::optional<QCoro::Task<>> writing;
    // Not held while the write is awaited: the store's owner may let it go and
    // so make it finish its writes.
    if (const std::shared_ptr<platform::PreferenceStore> prefs = weakPrefs.lock()) {
        shared->written = generation;
        writing.emplace(prefs->setUtf8(entryKey, *text));
    }
    if (!writing)
        co_return;
    try {
        co_await *writing;
    } catch (...) {
        // The state stays in memory and the next save writes it again.
        if (!std::exchange(shared->refusing, true) && shared->onSaveRefused)
            shared->onSaveRefused();
        throw;
    }
    // Only a write that nothing newer overtook surely reached the disk.
    if (generation == shared->written)
        shared->refusing = false;
}

void AppStateStore::setSaveRefusedListener(std::function<void()> listener)
{
    _shared->onSaveRefused = std::move(listener);
}

QByteArray AppStateStore::encode(const AppState& state)
{
    const std::string text =
        state.toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::optional<AppState> AppStateStore::decode(const QByteArray& utf8)
{
    try {
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (jsonfields::parseKeepingLoneSurrogates(parser, utf8.data(), std::size_t(utf8.size()), false,
                                                   root) == simdjson::SUCCESS) {
            if (!root.is_object())
                return std::nullopt;
            const auto members = jsonfields::uniqueMembers(simdjson::dom::object(root));
            // The mastery records, the bulk of a large state, are read
            // straight from the parser, a large map on a thread of its own
            // beside the rest, which goes through the tree. Declared after the
            // parser, the reading ends before the parsed text goes.
            std::future<MasteryMap> mastery;
            for (const auto& [key, value] : members) {
                if (key != "mastery" || value.is_null())
                    continue;
                constexpr std::size_t largeMap = 1024;
                const bool large = value.is_object() && simdjson::dom::object(value).size() >= largeMap;
                // Without a thread to spare the map is read here, when asked for.
                mastery =
                    std::async(large ? std::launch::async | std::launch::deferred : std::launch::deferred,
                               [element = value] { return MasteryMap::fromParsed(element); });
            }
            nlohmann::ordered_json json = nlohmann::ordered_json::object();
            for (const auto& [key, value] : members) {
                if (key != "mastery")
                    jsonfields::append(json, std::string(key), jsonfields::treeOf(value));
            }
            AppState state = AppState::fromJson(json);
            if (mastery.valid())
                state.mastery = mastery.get();
            return state;
        }
        // What simdjson refuses is left to the library's reader.
        const std::optional<nlohmann::ordered_json> json = jsonfields::parse(utf8.cbegin(), utf8.cend());
        if (!json || !json->is_object())
            return std::nullopt;
        return AppState::fromJson(*json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

AppState AppStateStore::_defaultState()
{
    AppState state;
    state.referral.code = _generateReferralCode();
    return state;
}

QString AppStateStore::_generateReferralCode()
{
    using namespace std::chrono;
    return _generateReferralCode(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

QString AppStateStore::_generateReferralCode(std::int64_t seedMicros)
{
    static constexpr char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // seed = (seed * 1103515245 + 12345) mod 2^31, on the low 32 bits.
    std::uint32_t seed = std::uint32_t(seedMicros);
    QString code;
    code.reserve(6);
    for (int i = 0; i < 6; ++i) {
        seed = (seed * 1103515245u + 12345u) & 0x7FFFFFFFu;
        code.append(QLatin1Char(alphabet[seed % 32]));
    }
    return code;
}
