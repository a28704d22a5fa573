#include "app_state_notifier.h"

#include "core/content/text_trim.h"
#include "data/local_store/app_state_store.h"
#include "data/remote_store/firestore_user_state_store.h"

#include <QCoro/QCoroFuture>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

constexpr qsizetype recentSearchLimit = 10;
constexpr qsizetype historyLimit = 50;
constexpr qsizetype sessionLimit = 50;
// A failed push is tried again after 1 s, then twice as long each time, up to a minute.
constexpr std::chrono::milliseconds firstRetryDelay{1000};
constexpr std::chrono::milliseconds lastRetryDelay{60000};

// The items of `list` that `keep` accepts; the very same list when it keeps
// them all, so that views see the slice unchanged.
template <typename T, typename Keep> QList<T> filtered(const QList<T>& list, Keep keep)
{
    QList<T> out;
    out.reserve(list.size());
    for (const T& item : list) {
        if (keep(item))
            out.append(item);
    }
    return out.size() == list.size() ? list : out;
}

// `first`, then the items of `list` that `keep` accepts, at most `limit` in all.
template <typename T, typename Keep>
QList<T> prepended(const T& first, const QList<T>& list, Keep keep, qsizetype limit)
{
    QList<T> out;
    out.reserve(std::min(list.size() + 1, limit));
    out.append(first);
    for (const T& item : list) {
        if (out.size() >= limit)
            break;
        if (keep(item))
            out.append(item);
    }
    return out;
}

// Errors of the local save reach no one: the state in memory stands. The
// store is used only before the first suspension (a save starts at once), so
// a save in flight never keeps it alive: at exit it goes and writes its last state.
QCoro::Task<> saveQuietly(AppStateStore& store, AppState state)
{
    try {
        auto saving = store.save(std::move(state));
        co_await saving;
    } catch (...) {
    }
}

QCoro::Task<> ensureAccountQuietly(std::shared_ptr<platform::FunctionsClient> functions)
{
    const QString name = QStringLiteral("ensure_account");
    const std::optional<nlohmann::ordered_json> noArgument;
    try {
        auto calling = functions->call(name, noArgument);
        co_await calling;
    } catch (...) {
    }
}

std::int64_t accountCount(const platform::DocumentData& account, const QString& key)
{
    const auto it = account.constFind(key);
    if (it == account.cend() || it->is<std::nullptr_t>())
        return 0;
    const std::int64_t* value = it->get<std::int64_t>();
    if (!value)
        throw std::invalid_argument("account count is not an integer");
    return *value;
}

std::optional<QString> accountText(const platform::DocumentData& account, const QString& key)
{
    const auto it = account.constFind(key);
    if (it == account.cend() || it->is<std::nullptr_t>())
        return std::nullopt;
    const QString* value = it->get<QString>();
    if (!value)
        throw std::invalid_argument("account text is not a string");
    return *value;
}

} // namespace

// The user's cloud copy as read now.
struct AppStateNotifier::CloudRead {
    bool read = false; // found and parsed, or absent
    std::optional<AppState> copy;
    QString version;
};

AppState applyAccountSnapshot(const AppState& state, const platform::DocumentData& account)
{
    ReferralState referral;
    referral.code = accountText(account, QStringLiteral("referral_code")).value_or(QString());
    referral.qualifiedCount = accountCount(account, QStringLiteral("referral_qualified_count"));
    referral.pendingCount = accountCount(account, QStringLiteral("referral_pending_count"));
    const std::optional<QString> referredBy = accountText(account, QStringLiteral("referred_by"));
    referral.hasBeenReferred = referredBy && !referredBy->isEmpty();
    return state.copyWith({.referral = referral});
}

AppStateNotifier::AppStateNotifier(std::shared_ptr<AppStateStore> store, platform::PluginRegistry& registry,
                                   QObject* parent)
    : QObject(parent)
    , _registry(registry)
    , _store(std::move(store))
    , _pushes(std::make_shared<platform::LatestWinsLane>())
    , _state(_store->load())
{
    _retry.setSingleShot(true);
    connect(&_retry, &QTimer::timeout, this, &AppStateNotifier::_retryPush);
}

AppStateNotifier::~AppStateNotifier()
{
    // The feed's callback reads the state: end it before any member goes.
    _accountSubscription.reset();
}

QString AppStateNotifier::_todayLocal()
{
    return Instant::nowLocal().toIsoString().left(10);
}

bool AppStateNotifier::_firebaseReady() const
{
    return _registry.backend && _registry.backend->hasDefaultApp();
}

std::shared_ptr<FirestoreUserStateStore> AppStateNotifier::remote()
{
    if (!_remote && _registry.firestore)
        _remote = std::make_shared<FirestoreUserStateStore>(_registry.firestore);
    return _remote;
}

void AppStateNotifier::_persist(AppState next)
{
    const AppState previous = std::exchange(_state, std::move(next));
    const AppState current = _state;
    const std::uint64_t change = ++_changes;
    const bool changed = !(current == previous);
    if (changed)
        emit stateChanged(current, previous);
    // A slot changed the state again: that change saved and pushed the newer state.
    if (change != _changes)
        return;
    saveQuietly(*_store, current);
    _pushToCloudIfSignedIn(current, changed);
}

void AppStateNotifier::_pushToCloudIfSignedIn(const AppState& state, bool changed)
{
    if (!_firebaseReady() || !_registry.auth)
        return;
    const std::optional<platform::AuthUser> user = _registry.auth->currentUser();
    if (!user)
        return;
    // Never replace a cloud copy that this run has not read. A change made
    // once the reconciliation failed waits for the next one, which pushes it.
    if (!_cloudVersions.contains(user->uid)) {
        if (changed && _reconciledFor.contains(user->uid))
            _store->setUnsyncedUser(user->uid);
        return;
    }
    const std::shared_ptr<FirestoreUserStateStore> store = remote();
    if (!store)
        return;
    _store->setUnsyncedUser(user->uid);
    pushInBackground(user->uid, state, _changes);
}

QCoro::Task<> AppStateNotifier::pushInBackground(QString uid, AppState state, std::uint64_t change)
{
    QPointer<AppStateNotifier> self(this);
    const std::shared_ptr<platform::LatestWinsLane> lane = _pushes;
    const std::shared_ptr<FirestoreUserStateStore> store = _remote;
    // A push overtaken by a newer one for the same user is dropped before it is sent.
    QFuture<std::optional<platform::DocumentData>> encoding = lane->run(
        uid, [state = std::move(state)] { return FirestoreUserStateStore::toDocumentData(state.toJson()); });
    bool pushed = false;
    bool refused = false;
    try {
        const std::optional<platform::DocumentData> data = co_await encoding;
        // Skipped, or a newer state went up first: an older one must not follow it.
        if (!data || !self || change < _pushedChange.value(uid))
            co_return;
        // One push at a time, so that the cloud applies them in order; the
        // newest state goes up when the one in flight ends.
        if (_pushing) {
            _pushAgain = true;
            co_return;
        }
        _pushedChange.insert(uid, change);
        _pushing = true;
        auto pushing = store->pushIfUnchanged(uid, *data, _cloudVersions.value(uid));
        const QString version = co_await pushing;
        if (self && _cloudVersions.contains(uid))
            _cloudVersions.insert(uid, version);
        pushed = true;
    } catch (const platform::FirestoreError& error) {
        refused = error.code == QLatin1String("failed-precondition");
    } catch (...) {
    }
    if (!self)
        co_return;
    // The copy changed since this run last saw it: read it again and take it
    // in; the newest state then goes up over it at its new version.
    if (refused && _cloudVersions.contains(uid)) {
        auto reading = _readCloudCopy(store, uid);
        const CloudRead cloud = co_await reading;
        if (!self)
            co_return;
        if (cloud.read && _cloudVersions.contains(uid)) {
            _pushing = false;
            _pushAgain = false;
            _takeIn(uid, cloud, _state.profile);
            co_return;
        }
    }
    _pushing = false;
    if (std::exchange(_pushAgain, false)) {
        _pushToCloudIfSignedIn(_state, false);
        co_return;
    }
    if (!pushed) {
        _retryPushLater();
        co_return;
    }
    _retryDelay = std::chrono::milliseconds(0);
    if (change == _changes && _store->unsyncedUser() == uid)
        _store->setUnsyncedUser(std::nullopt); // the cloud copy holds the newest state
}

void AppStateNotifier::_retryPushLater()
{
    if (_retry.isActive())
        return;
    _retryDelay = std::clamp(_retryDelay * 2, firstRetryDelay, lastRetryDelay);
    _retry.start(_retryDelay);
}

void AppStateNotifier::_retryPush()
{
    const std::optional<platform::AuthUser> user =
        _registry.auth ? _registry.auth->currentUser() : std::optional<platform::AuthUser>();
    if (user && _store->unsyncedUser() == user->uid)
        _pushToCloudIfSignedIn(_state, false);
}

void AppStateNotifier::addRecentSearch(const QString& query)
{
    const QString trimmed = text::trim(query);
    if (trimmed.isEmpty())
        return;
    const QStringList next = prepended<QString>(
        trimmed, _state.recentSearches, [&](const QString& item) { return item != trimmed; },
        recentSearchLimit);
    _persist(_state.copyWith({.recentSearches = next}));
}

void AppStateNotifier::removeRecentSearch(const QString& query)
{
    const QStringList next =
        filtered(_state.recentSearches, [&](const QString& item) { return item != query; });
    _persist(_state.copyWith({.recentSearches = next}));
}

void AppStateNotifier::addHistory(const QString& contentType, const QString& contentId, const QString& title,
                                  const QString& number)
{
    const HistoryEntry entry{contentType, contentId, title, number, Instant::nowLocal()};
    const QList<HistoryEntry> next = prepended(
        entry, _state.history,
        [&](const HistoryEntry& item) {
            return item.contentType != contentType || item.contentId != contentId;
        },
        historyLimit);
    _persist(_state.copyWith({.history = next}));
}

void AppStateNotifier::clearHistory()
{
    _persist(_state.copyWith({.history = QList<HistoryEntry>()}));
}

bool AppStateNotifier::isFavorite(const QString& contentType, const QString& contentId) const
{
    return std::any_of(_state.favorites.cbegin(), _state.favorites.cend(), [&](const Favorite& item) {
        return item.contentType == contentType && item.contentId == contentId;
    });
}

void AppStateNotifier::toggleFavorite(const QString& contentType, const QString& contentId,
                                      const QString& title, const QString& number)
{
    if (isFavorite(contentType, contentId)) {
        removeFavorite(contentType, contentId);
        return;
    }
    QList<Favorite> next = _state.favorites;
    next.append(Favorite{contentType, contentId, title, number});
    _persist(_state.copyWith({.favorites = next}));
}

void AppStateNotifier::removeFavorite(const QString& contentType, const QString& contentId)
{
    const QList<Favorite> next = filtered(_state.favorites, [&](const Favorite& item) {
        return item.contentType != contentType || item.contentId != contentId;
    });
    _persist(_state.copyWith({.favorites = next}));
}

void AppStateNotifier::saveSession(const PracticeSession& session)
{
    const QList<PracticeSession> next = prepended(
        session, _state.sessions, [&](const PracticeSession& item) { return item.id != session.id; },
        sessionLimit);
    _persist(_state.copyWith({.sessions = next}));
}

std::optional<PracticeSession> AppStateNotifier::sessionById(const QString& id) const
{
    for (const PracticeSession& session : _state.sessions) {
        if (session.id == id)
            return session;
    }
    return std::nullopt;
}

void AppStateNotifier::recordMastery(const QString& exerciseId, bool correct)
{
    const MasteryRecord* existing = _state.mastery.find(exerciseId);
    const MasteryRecord current = existing ? *existing : MasteryRecord{exerciseId};
    const MasteryRecord next = current.apply(correct, _todayLocal());
    _persist(_state.copyWith({.mastery = _state.mastery.withRecord(exerciseId, next)}));
}

void AppStateNotifier::recordIssuedCertificate(const Certificate& certificate)
{
    QList<Certificate> next = _state.certificates;
    next.append(certificate);
    _persist(_state.copyWith({.certificates = next}));
}

void AppStateNotifier::setProfile(const std::optional<UserProfile>& profile)
{
    _persist(_state.copyWith({.profile = profile}));
}

void AppStateNotifier::setThemeMode(ThemeMode mode)
{
    _persist(_state.copyWith({.themeMode = mode}));
}

void AppStateNotifier::setTextScalePercent(int percent)
{
    _persist(_state.copyWith({.textScalePercent = percent}));
}

void AppStateNotifier::setReduceMotion(bool value)
{
    _persist(_state.copyWith({.reduceMotion = value}));
}

void AppStateNotifier::setHighContrast(bool value)
{
    _persist(_state.copyWith({.highContrast = value}));
}

void AppStateNotifier::setReadingSepia(bool value)
{
    _persist(_state.copyWith({.readingSepia = value}));
}

void AppStateNotifier::resetAccessibilityDefaults()
{
    _persist(_state.copyWith({.themeMode = ThemeMode::system,
                              .textScalePercent = 100,
                              .reduceMotion = false,
                              .highContrast = false,
                              .readingSepia = false}));
}

void AppStateNotifier::signOut()
{
    _accountSubscription.reset();
    // The next sign-in reads the cloud copy again before replacing it.
    _cloudVersions.clear();
    _reconciledFor.clear();
    _persist(_state.copyWith({.profile = AppState::noProfile, .referral = ReferralState{}}));
}

QCoro::Task<std::optional<QString>> AppStateNotifier::redeemReferralCode(QString code)
{
    if (!_firebaseReady() || !_registry.functions)
        co_return std::nullopt;
    const std::shared_ptr<platform::FunctionsClient> functions = _registry.functions;
    const QString name = QStringLiteral("redeem_referral_code");
    nlohmann::ordered_json argument = nlohmann::ordered_json::object();
    argument["code"] = code.toStdString();
    const std::optional<nlohmann::ordered_json> data = std::move(argument);
    std::optional<QString> error;
    try {
        auto calling = functions->call(name, data);
        co_await calling;
    } catch (const platform::FunctionsError& failure) {
        const bool hasMessage = failure.message && !failure.message->isEmpty();
        error = hasMessage ? *failure.message : QStringLiteral("Code de parrainage invalide.");
    } catch (const platform::ConnectionError& failure) {
        error = failure.message; // not a refusal, but no success either
    } catch (...) {
    }
    co_return error;
}

QCoro::Task<> AppStateNotifier::reconcileWithCloud(QString uid, UserProfile profile)
{
    if (!_firebaseReady()) {
        setProfile(profile);
        co_return;
    }
    QPointer<AppStateNotifier> self(this);
    const quint64 call = ++_reconciliations;
    CloudRead cloud;
    if (const std::shared_ptr<FirestoreUserStateStore> store = remote()) {
        auto reading = _readCloudCopy(store, uid);
        cloud = co_await reading;
    }
    // A sign-in reported before the account had its name must not take the
    // place of the registration's own, later reconciliation.
    if (!self || call != _reconciliations)
        co_return;
    _takeIn(uid, cloud, profile);
    _reconciledFor.insert(uid);

    _ensureAccount();
    _listenToAccountDoc(uid);
}

QCoro::Task<AppStateNotifier::CloudRead>
AppStateNotifier::_readCloudCopy(std::shared_ptr<FirestoreUserStateStore> store, QString uid)
{
    CloudRead out;
    try {
        auto fetching = store->fetchVersioned(uid);
        const FirestoreUserStateStore::VersionedCopy fetched = co_await fetching;
        if (fetched.data)
            out.copy = AppState::fromJson(*fetched.data);
        out.read = true;
        out.version = fetched.version;
    } catch (...) {
        // An unreadable copy counts as not read: it is never overwritten.
    }
    co_return out;
}

void AppStateNotifier::_takeIn(const QString& uid, const CloudRead& cloud,
                               const std::optional<UserProfile>& profile)
{
    // Changes that this user made while their copy could not be read or
    // written go up instead of being replaced by the older copy.
    const bool localIsNewer = _store->unsyncedUser() == uid;
    if (cloud.read) {
        _cloudVersions.insert(uid, cloud.version);
        if (!localIsNewer)
            _store->setUnsyncedUser(std::nullopt); // another user's changes give way to this copy
    }
    const AppState& base = cloud.copy && !localIsNewer ? *cloud.copy : _state;
    _persist(base.copyWith({.profile = profile}));
}

void AppStateNotifier::_ensureAccount()
{
    if (!_firebaseReady() || !_registry.functions)
        return;
    ensureAccountQuietly(_registry.functions);
}

void AppStateNotifier::_listenToAccountDoc(const QString& uid)
{
    _accountSubscription.reset();
    if (!_registry.firestore)
        return;
    const QString path = QStringLiteral("account/") + uid;
    _accountSubscription = _registry.firestore->listen(
        path,
        [this](const platform::DocumentSnapshot& snapshot) {
            if (!snapshot.data)
                return;
            std::optional<AppState> next;
            try {
                next = applyAccountSnapshot(_state, *snapshot.data);
            } catch (const std::exception&) {
                return; // a malformed snapshot is dropped
            }
            _persist(std::move(*next));
        },
        [](const platform::FirestoreError&) {});
}
