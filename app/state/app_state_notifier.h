#pragma once

#include "data/local_store/cloud_sync_record.h"
#include "data/models/app_state.h"
#include "plugin_registry.h"
#include "repositories/signed_in_user_state.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class AppStateStore;
class FirestoreUserStateStore;

// The owner of the one AppState value and the only writer of it. Every
// operation that changes the state goes through `_persist`: the new state
// becomes current (stateChanged is emitted when it differs), is saved locally
// without waiting and, while the signed-in user's cloud copy is known here,
// reaches that copy. The copy is only ever replaced at the version last seen
// here; when another installation changed it meanwhile, both sides' changes
// are merged (mergeAppStates) before it is replaced.
class AppStateNotifier : public QObject, public SignedInUserState {
    Q_OBJECT
public:
    // Loads the saved state from `store`. A cloud plug-in left empty in the
    // registry counts as a back-end that is not ready.
    AppStateNotifier(std::shared_ptr<AppStateStore> store, platform::PluginRegistry& registry,
                     QObject* parent = nullptr);
    ~AppStateNotifier() override;

    const AppState& state() const { return _state; }

    void addRecentSearch(const QString& query);
    void removeRecentSearch(const QString& query);
    void addHistory(const QString& contentType, const QString& contentId, const QString& title,
                    const QString& number = QString());
    void clearHistory();
    bool isFavorite(const QString& contentType, const QString& contentId) const;
    void toggleFavorite(const QString& contentType, const QString& contentId, const QString& title,
                        const QString& number);
    void removeFavorite(const QString& contentType, const QString& contentId);
    void saveSession(const PracticeSession& session);
    std::optional<PracticeSession> sessionById(const QString& id) const;
    void recordMastery(const QString& exerciseId, bool correct);
    void recordIssuedCertificate(const Certificate& certificate);
    void setProfile(const std::optional<UserProfile>& profile);
    void setThemeMode(ThemeMode mode);
    void setTextScalePercent(int percent);
    void setReduceMotion(bool value);
    void setHighContrast(bool value);
    void setReadingSepia(bool value);
    void resetAccessibilityDefaults();
    // Stops following the account document and clears the profile and the
    // referral data; everything else stays on the machine.
    void signOut() override;

    // None on success (and when the back-end is not ready or failed in
    // another way); otherwise the text to show.
    QCoro::Task<std::optional<QString>> redeemReferralCode(QString code) override;
    // At sign-in: a cloud copy replaces the local state whole, unless the
    // state holds changes that the copy lacks: then both are merged. Without a
    // copy the local state goes up; a failed fetch or unreadable copy keeps the
    // local state and never overwrites the copy. The profile is set in every
    // case; then the account is ensured and its document followed.
    QCoro::Task<> reconcileWithCloud(QString uid, UserProfile profile) override;
    // The session kept from an earlier run could not be restored: the state
    // shows nobody signed in, while the changes made until the next sign-in
    // still count as that user's, to be merged into their copy then.
    void endLostSession();

    // Today's day, "yyyy-MM-dd" in local time.
    static QString _todayLocal();

signals:
    // Emitted only when the value changed; views compare the slice they show
    // (`isSharedWith` on lists) before rebuilding.
    void stateChanged(const AppState& state, const AppState& previous);

private:
    // Who made a change: the user's own changes are theirs to bring to the
    // cloud copy even before it could be read; a change merged with the copy
    // has its pending flag set already.
    enum class Origin { user, program, cloud };
    void _persist(AppState next, Origin origin = Origin::user);
    // Starts the sync when there is something to bring to the copy.
    void _pushToCloudIfSignedIn();
    bool _firebaseReady() const;
    void _ensureAccount();
    void _listenToAccountDoc(const QString& uid);
    std::shared_ptr<FirestoreUserStateStore> remote();
    CloudSyncRecord& syncRecord();
    // The base of a merge: the copy as last read or written here, the state
    // at sign-in before the copy was ever read, or an empty state.
    AppState syncBase();
    void saveSyncRecord();
    // The user whose copy may be written now: signed in, and the one the record is for.
    std::optional<QString> syncUser() const;
    // Reads the copy and pushes the state until the copy holds it, one step
    // at a time; only one runs at once.
    QCoro::Task<> syncWithCloud();
    struct CloudRead;
    static QCoro::Task<CloudRead> _readCloudCopy(std::shared_ptr<FirestoreUserStateStore> store, QString uid);
    // Makes current what the copy just read brings: the copy itself, or the
    // merge with the changes made here.
    void _takeIn(const CloudRead& cloud);
    void _retryLater();

    platform::PluginRegistry& _registry;
    std::shared_ptr<AppStateStore> _store;
    std::shared_ptr<FirestoreUserStateStore> _remote;
    std::unique_ptr<platform::Subscription> _accountSubscription;
    // Read from the store at its first use: it is not needed to show the state.
    std::optional<CloudSyncRecord> _sync;
    std::optional<AppState> _syncBase; // the record's base, decoded
    // The profile of the sign-in whose read of the copy is due, and the
    // reconciliations waiting for that read to end, well or not.
    std::optional<UserProfile> _signInProfile;
    QList<std::shared_ptr<QPromise<void>>> _signInReads;
    bool _readDue = false; // the copy must be read before the next push
    bool _syncing = false;
    // Counts reconciliations: one overtaken by a newer call leaves the outcome to it.
    quint64 _reconciliations = 0;
    QTimer _retry;
    std::chrono::milliseconds _retryDelay{0};
    AppState _state;
    std::uint64_t _changes = 0; // states made current so far
};

// The state with its referral data replaced by the account document's fields.
// Throws std::invalid_argument when a field has the wrong type.
AppState applyAccountSnapshot(const AppState& state, const platform::DocumentData& account);
