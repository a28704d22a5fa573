#include "app_state_notifier.h"

#include "core/content/text_trim.h"
#include "data/local_store/app_state_store.h"
#include "data/models/app_state_merge.h"
#include "data/remote_store/firestore_user_state_store.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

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
    , _state(_store->load())
{
    _retry.setSingleShot(true);
    connect(&_retry, &QTimer::timeout, this, [this] { syncWithCloud(); });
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

CloudSyncRecord& AppStateNotifier::syncRecord()
{
    if (!_sync)
        _sync = _store->syncRecord();
    return *_sync;
}

void AppStateNotifier::saveSyncRecord()
{
    _store->setSyncRecord(syncRecord());
}

AppState AppStateNotifier::syncBase()
{
    if (!_syncBase) {
        const QByteArray& text = syncRecord().baseText;
        std::optional<AppState> decoded = text.isEmpty() ? std::nullopt : AppStateStore::decode(text);
        // Without a base every entry on either side counts as new: nothing is dropped.
        _syncBase = decoded ? std::move(*decoded) : AppState();
    }
    return *_syncBase;
}

std::optional<QString> AppStateNotifier::syncUser() const
{
    if (!_firebaseReady() || !_registry.auth || !_registry.firestore || !_sync || !_sync->signedIn)
        return std::nullopt;
    const std::optional<platform::AuthUser> user = _registry.auth->currentUser();
    if (!user || user->uid != _sync->uid)
        return std::nullopt;
    return user->uid;
}

void AppStateNotifier::_persist(AppState next, Origin origin)
{
    const AppState previous = std::exchange(_state, std::move(next));
    const AppState current = _state;
    const std::uint64_t change = ++_changes;
    const bool changed = !(current == previous);
    if (changed && origin != Origin::cloud) {
        // Marked before the state is saved, so that the mark is on disk no
        // later than the change. Before the copy is known only the user's own
        // changes count: a state saved after a failed read is no change of theirs.
        CloudSyncRecord& sync = syncRecord();
        const bool inStep = sync.read && syncUser();
        if (!sync.pending && (inStep || (origin == Origin::user && sync.signedIn))) {
            sync.pending = true;
            saveSyncRecord();
        }
    }
    if (changed)
        emit stateChanged(current, previous);
    // A slot changed the state again: that change saved and pushed the newer state.
    if (change != _changes)
        return;
    saveQuietly(*_store, current);
    _pushToCloudIfSignedIn();
}

void AppStateNotifier::_pushToCloudIfSignedIn()
{
    // A copy never read is read first, then merged with what is pending.
    if (_sync && _sync->pending && syncUser())
        syncWithCloud();
}

QCoro::Task<> AppStateNotifier::syncWithCloud()
{
    if (_syncing)
        co_return; // the sync running takes the new work in its next step
    _syncing = true;
    QPointer<AppStateNotifier> self(this);
    int refusals = 0;
    for (;;) {
        CloudSyncRecord& sync = syncRecord();
        const bool signInRead = _readDue && _signInProfile;
        // A read for a sign-in does not wait for the user's session.
        const std::optional<QString> uid = signInRead && _firebaseReady() ? sync.uid : syncUser();
        const std::shared_ptr<FirestoreUserStateStore> store = remote();
        if (!uid || uid->isEmpty() || !store)
            break;
        if (_readDue || (sync.pending && !sync.read)) {
            auto reading = _readCloudCopy(store, *uid);
            const CloudRead cloud = co_await reading;
            if (!self)
                co_return;
            _readDue = false;
            // A sign-in asked for while this read was on its way takes it as its own.
            const bool forSignIn = _signInProfile.has_value();
            if (cloud.read && syncRecord().uid == *uid) {
                _takeIn(cloud);
            } else if (forSignIn) {
                // The local state stays, with the signed-in profile.
                _persist(_state.copyWith({.profile = *std::exchange(_signInProfile, std::nullopt)}),
                         Origin::program);
            }
            for (const std::shared_ptr<QPromise<void>>& waiting : std::exchange(_signInReads, {}))
                waiting->finish();
            if (!cloud.read) {
                if (syncRecord().pending)
                    _retryLater();
                break;
            }
            continue;
        }
        if (!sync.pending || !sync.read)
            break;

        const AppState state = _state;
        struct Encoded {
            platform::DocumentData data;
            QByteArray text;
        };
        QFuture<Encoded> encoding = QtConcurrent::run([state] {
            return Encoded{FirestoreUserStateStore::toDocumentData(state.toJson()),
                           AppStateStore::encode(state)};
        });
        bool refused = false;
        std::optional<QString> version;
        try {
            const Encoded encoded = co_await encoding;
            if (!self)
                co_return;
            auto pushing = store->pushIfUnchanged(*uid, encoded.data, sync.version);
            version = co_await pushing;
            if (!self)
                co_return;
            CloudSyncRecord& pushed = syncRecord();
            if (pushed.uid == *uid) {
                pushed.read = true;
                pushed.version = *version;
                pushed.baseText = encoded.text;
                pushed.pending = !(_state == state); // changed while it went up
                _syncBase = state;
                saveSyncRecord();
            }
        } catch (const platform::FirestoreError& error) {
            refused = error.code == QLatin1String("failed-precondition");
        } catch (...) {
        }
        if (!self)
            co_return;
        if (version) {
            _retryDelay = std::chrono::milliseconds(0);
            refusals = 0;
            continue;
        }
        // Another installation wrote the copy since this one last saw it:
        // read it again and merge; a copy that keeps changing is left for a while.
        if (refused && ++refusals < 3) {
            _readDue = true;
            continue;
        }
        _readDue = refused;
        _retryLater();
        break;
    }
    _syncing = false;
}

void AppStateNotifier::_retryLater()
{
    if (_retry.isActive())
        return;
    _retryDelay = std::clamp(_retryDelay * 2, firstRetryDelay, lastRetryDelay);
    _retry.start(_retryDelay);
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
    _persist(_state.copyWith({.profile = profile}), Origin::program);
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
    // Changes made from now on are not this user's: the next sign-in lets
    // their copy replace them, as it would on any installation.
    CloudSyncRecord& sync = syncRecord();
    if (sync.signedIn) {
        sync.signedIn = false;
        saveSyncRecord();
    }
    _readDue = false;
    _signInProfile.reset();
    _persist(_state.copyWith({.profile = AppState::noProfile, .referral = ReferralState{}}), Origin::program);
}

void AppStateNotifier::endLostSession()
{
    _accountSubscription.reset();
    _persist(_state.copyWith({.profile = AppState::noProfile, .referral = ReferralState{}}), Origin::program);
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
        _persist(_state.copyWith({.profile = profile}), Origin::program);
        co_return;
    }
    QPointer<AppStateNotifier> self(this);
    const quint64 call = ++_reconciliations;
    CloudSyncRecord& sync = syncRecord();
    if (sync.uid != uid) {
        // Another user's record gives way. Until this user's copy is read,
        // the state as it is now is the base: only what changes from here on
        // is merged into the copy.
        sync = CloudSyncRecord{uid, true, false, {}, AppStateStore::encode(_state), false};
        _syncBase = _state;
    }
    sync.signedIn = true;
    saveSyncRecord();
    if (remote()) {
        _signInProfile = profile;
        _readDue = true;
        auto read = std::make_shared<QPromise<void>>();
        read->start();
        QFuture<void> ended = read->future();
        _signInReads.append(std::move(read));
        syncWithCloud();
        co_await ended;
        if (!self)
            co_return;
    } else {
        // No document store to read from: the local state stays, with the profile.
        _persist(_state.copyWith({.profile = profile}), Origin::program);
    }
    // A sign-in reported before the account had its name must not take the
    // place of the registration's own, later reconciliation.
    if (call != _reconciliations)
        co_return;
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

void AppStateNotifier::_takeIn(const CloudRead& cloud)
{
    CloudSyncRecord& sync = syncRecord();
    AppState next = _state;
    if (cloud.copy && !sync.pending) {
        next = *cloud.copy; // nothing of this installation's is missing from it
    } else if (cloud.copy && !(sync.read && sync.version == cloud.version)) {
        next = mergeAppStates(syncBase(), _state, *cloud.copy);
    } // else: no copy, or the copy as this installation left it: the state goes up
    next = next.copyWith(
        {.profile = _signInProfile ? *std::exchange(_signInProfile, std::nullopt) : _state.profile});

    sync.read = true;
    sync.version = cloud.version;
    sync.baseText = cloud.copy ? AppStateStore::encode(*cloud.copy) : QByteArray();
    sync.pending = !cloud.copy || !(next == *cloud.copy);
    _syncBase = cloud.copy.value_or(AppState());
    saveSyncRecord();
    _persist(std::move(next), Origin::cloud);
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
            _persist(std::move(*next), Origin::program);
        },
        [](const platform::FirestoreError&) {});
}
