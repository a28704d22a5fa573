#include "app_state_store.h"

#include "core/records/state_json.h"

#include <QCoro/QCoroFuture>
#include <QThreadPool>
#include <QtConcurrent>

#include <atomic>
#include <chrono>

// Shared with the saves in flight, which may outlive the store.
struct AppStateStore::Shared {
    QThreadPool encoder;
    // Generation of the last save asked for; read by the encoder thread too.
    std::shared_ptr<std::atomic<std::uint64_t>> requested = std::make_shared<std::atomic<std::uint64_t>>(0);
    std::uint64_t written = 0; // generation last handed to the preference store
    std::optional<AppState> latest;
};

QCoro::Task<std::shared_ptr<AppStateStore>> AppStateStore::create(platform::PreferenceStorePlugin& plugin)
{
    auto opening = plugin.open();
    std::shared_ptr<platform::PreferenceStore> prefs = co_await opening;
    co_return std::make_shared<AppStateStore>(std::move(prefs));
}

AppStateStore::AppStateStore(std::shared_ptr<platform::PreferenceStore> prefs)
    : _shared(std::make_shared<Shared>())
    , _prefs(std::move(prefs))
{
    // One thread: encodings finish in the order the saves were asked for.
    _shared->encoder.setMaxThreadCount(1);
}

AppStateStore::~AppStateStore()
{
    _shared->encoder.waitForDone();
    if (_shared->latest && _shared->written < _shared->requested->load()) {
        _shared->written = _shared->requested->load();
        // Not awaited: the store takes the value at once and writes it in order,
        // and finishes its writes when it goes with this object.
        _prefs->setString(entryKey, encode(*_shared->latest));
    }
}

AppState AppStateStore::load() const
{
    if (_shared->latest)
        return *_shared->latest;
    const std::optional<QString> text = _prefs->getString(entryKey);
    if (!text)
        return _defaultState();
    std::optional<AppState> state = decode(*text);
    return state ? std::move(*state) : _defaultState();
}

QCoro::Task<> AppStateStore::save(AppState state)
{
    std::shared_ptr<Shared> shared = _shared;
    // Weak: the store goes with its owner, which then finishes its writes (see
    // the destructor); a save resumed after that has nothing left to do.
    std::weak_ptr<platform::PreferenceStore> weakPrefs = _prefs;
    const std::uint64_t generation = ++*shared->requested;
    shared->latest = state;

    // A burst of changes encodes only its last state.
    auto job = [state = std::move(state), requested = shared->requested, generation] {
        return requested->load() == generation ? encode(state) : QString();
    };
    QFuture<QString> encoding = QtConcurrent::run(&shared->encoder, std::move(job));
    const QString text = co_await encoding;
    if (generation != shared->requested->load() || generation <= shared->written)
        co_return; // a newer save holds a newer state
    const std::shared_ptr<platform::PreferenceStore> prefs = weakPrefs.lock();
    if (!prefs)
        co_return;
    shared->written = generation;
    auto writing = prefs->setString(entryKey, text);
    co_await writing;
}

QString AppStateStore::encode(const AppState& state)
{
    const std::string text =
        state.toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::optional<AppState> AppStateStore::decode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    try {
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
