#pragma once

#include "data/models/app_state.h"
#include "latest_wins_lane.h"
#include "plugin_registry.h"
#include "repositories/signed_in_user_state.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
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
// without waiting and, once this run has read the signed-in user's cloud copy,
// replaces that copy.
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
    // At sign-in: a cloud copy replaces the local state whole; without one the
    // local state goes up; a failed fetch or unreadable copy keeps the local
    // state. The profile is set in every case; then the account is ensured
    // and its document followed.
    QCoro::Task<> reconcileWithCloud(QString uid, UserProfile profile) override;

    // Today's day, "yyyy-MM-dd" in local time.
    static QString _todayLocal();

signals:
    // Emitted only when the value changed; views compare the slice they show
    // (`isSharedWith` on lists) before rebuilding.
    void stateChanged(const AppState& state, const AppState& previous);

private:
    void _persist(AppState next);
    // `changed`: the state differs from the one before (a user's change).
    void _pushToCloudIfSignedIn(const AppState& state, bool changed);
    bool _firebaseReady() const;
    void _ensureAccount();
    void _listenToAccountDoc(const QString& uid);
    std::shared_ptr<FirestoreUserStateStore> remote();
    // `change`: the number of states made current when the push was asked for.
    QCoro::Task<> pushInBackground(QString uid, AppState state, std::uint64_t change);
    struct CloudRead;
    static QCoro::Task<CloudRead> _readCloudCopy(std::shared_ptr<FirestoreUserStateStore> store, QString uid);
    // Makes the copy read current with `profile` set, unless this user has
    // changes it lacks: then the local state stays and goes up over it.
    void _takeIn(const QString& uid, const CloudRead& cloud, const std::optional<UserProfile>& profile);
    void _retryPushLater();
    void _retryPush();

    platform::PluginRegistry& _registry;
    std::shared_ptr<AppStateStore> _store;
    std::shared_ptr<FirestoreUserStateStore> _remote;
    std::unique_ptr<platform::Subscription> _accountSubscription;
    std::shared_ptr<platform::LatestWinsLane> _pushes;
    // Users whose cloud copy this run has read (found and parsed, or absent)
    // since their last sign-out, with the copy's version as last known: only
    // their copy is ever replaced, and only while it is at that version, so a
    // push given up on that reaches it late cannot undo newer ones.
    QHash<QString, QString> _cloudVersions;
    // Users whose reconciliation ended in this run since their last sign-out,
    // whether or not it could read their copy.
    QSet<QString> _reconciledFor;
    // Counts reconciliations: one overtaken by a newer call leaves the outcome to it.
    quint64 _reconciliations = 0;
    // Per user, the newest change handed to a push: an older one is never sent after it.
    QHash<QString, std::uint64_t> _pushedChange;
    bool _pushing = false;   // a push is in flight
    bool _pushAgain = false; // a newer state waits for it to end
    QTimer _retry;
    std::chrono::milliseconds _retryDelay{0};
    AppState _state;
    std::uint64_t _changes = 0; // states made current so far
};

// The state with its referral data replaced by the account document's fields.
// Throws std::invalid_argument when a field has the wrong type.
AppState applyAccountSnapshot(const AppState& state, const platform::DocumentData& account);
