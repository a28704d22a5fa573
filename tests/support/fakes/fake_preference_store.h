#pragma once

#include "platform_error.h"
#include "preference_store.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace fakes {

// Preferences in memory: a write changes the entry at once and completes at
// once (or throws `writeError`). Counts the writes.
class FakePreferenceStore : public platform::PreferenceStore {
public:
    QHash<QString, QString> entries;
    int writeCount = 0;
    std::optional<platform::PlatformError> writeError;

    std::optional<QString> getString(const QString& key) const override
    {
        const auto it = entries.constFind(key);
        return it == entries.cend() ? std::nullopt : std::optional(*it);
    }
    QCoro::Task<> setString(const QString& key, const QString& value) override
    {
        entries.insert(key, value);
        ++writeCount;
        if (writeError)
            throw *writeError;
        co_return;
    }
};

// Opens the given store, or throws `openError`.
class FakePreferenceStorePlugin : public platform::PreferenceStorePlugin {
public:
    explicit FakePreferenceStorePlugin(
        std::shared_ptr<FakePreferenceStore> s = std::make_shared<FakePreferenceStore>())
        : store(std::move(s))
    {
    }
    std::shared_ptr<FakePreferenceStore> store;
    std::optional<platform::PlatformError> openError;
    int openCount = 0;

    QCoro::Task<std::shared_ptr<platform::PreferenceStore>> open() override
    {
        ++openCount;
        if (openError)
            throw *openError;
        // A copy: QCoro moves from what co_return names, and the store stays ours.
        std::shared_ptr<platform::PreferenceStore> opened = store;
        co_return opened;
    }
    // The entry as the store holds it when asked.
    std::optional<QByteArray> readAhead(const QString& key) override { return store->getUtf8(key); }
};

} // namespace fakes
