#pragma once

#include "cloud_sync_record.h"
#include "data/models/app_state.h"
#include "preference_store.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>

// The user state kept on the machine: one compact JSON text under
// "kestralon:v1" in the preference store.
class AppStateStore {
public:
    static inline const QString entryKey = QStringLiteral("kestralon:v1");
    // Beside the state, not inside it: what this installation knows of the
    // last signed-in user's cloud copy (CloudSyncRecord).
    static inline const QString syncKey = QStringLiteral("kestralon:v1:sync");
    // Written by earlier versions: the user whose changes their copy lacked.
    static inline const QString legacyUnsyncedKey = QStringLiteral("kestralon:v1:unsynced");

    // Opens the preference store; its failure reaches the caller.
    static QCoro::Task<std::shared_ptr<AppStateStore>> create(platform::PreferenceStorePlugin& plugin);

    // The saved state's text as the plug-in reads it ahead of opening
    // (PreferenceStorePlugin::readAhead), and the state decoded from it (none
    // when it cannot be read).
    struct ReadAhead {
        QByteArray text;
        std::optional<AppState> state;
    };
    // Reads ahead and decodes on a thread of its own, from before the
    // application object exists.
    static std::future<ReadAhead> readAhead(std::shared_ptr<platform::PreferenceStorePlugin> plugin);

    // `create`, then the saved state decoded, a large one on a worker thread
    // so that it is read while the window is being set up; the first `load`
    // gives that state. A state read ahead from the text the store holds is
    // taken as it is.
    static QCoro::Task<std::shared_ptr<AppStateStore>> createAndLoad(platform::PreferenceStorePlugin& plugin,
                                                                     std::future<ReadAhead> ahead = {});

    explicit AppStateStore(std::shared_ptr<platform::PreferenceStore> prefs);
    // Writes a save still being encoded, or refused, so the last state set is
    // not lost; the preference store then goes, once its writes are done.
    ~AppStateStore();
    AppStateStore(const AppStateStore&) = delete;
    AppStateStore& operator=(const AppStateStore&) = delete;

    // The saved state, or the default state when there is none or it cannot
    // be read; never fails, reports nothing and writes nothing. After a
    // `save`, the state saved last.
    AppState load() const;

    // Encodes off the UI thread, then sets the entry; a save overtaken by a
    // newer one before its encoding starts is dropped. Completes when the text
    // is on disk (or at once when dropped); throws when it could not be
    // written, the state kept in memory for the next save.
    QCoro::Task<> save(AppState state);
    // Called on the UI thread when the disk refuses a save (full, over quota,
    // read-only): once, and again only after a save went through, so a run of
    // refused changes is told once.
    void setSaveRefusedListener(std::function<void()> listener);

    // What this installation knows of the last signed-in user's cloud copy.
    // A marker of an earlier version reads as that user's pending changes,
    // without a base.
    CloudSyncRecord syncRecord() const;
    // Sets the record at once; it reaches the disk with the next write, in
    // order with the state.
    void setSyncRecord(const CloudSyncRecord& record);

    // What the preference store must tell the user about its opening, once.
    std::optional<QString> openingNotice() const { return _prefs->openingNotice(); }

    // The entry's text for a state: compact JSON in UTF-8, keys in order.
    static QByteArray encode(const AppState& state);
    // The state an entry's UTF-8 text holds, or none when it cannot be read.
    static std::optional<AppState> decode(const QByteArray& utf8);

    static AppState _defaultState();
    static QString _generateReferralCode();
    // The code drawn from a seed in microseconds since the Unix epoch.
    static QString _generateReferralCode(std::int64_t seedMicros);

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
    std::shared_ptr<platform::PreferenceStore> _prefs;
    // What `load` gave on the worker that opened the store; handed out once.
    mutable std::optional<AppState> _loadedAhead;
};
