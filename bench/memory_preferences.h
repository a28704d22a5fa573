#pragma once

#include "preference_store.h"

#include <QHash>
#include <QString>

#include <optional>

// The preference store of a benchmark: entries in memory, written at once.
class MemoryPreferences : public platform::PreferenceStore {
public:
    std::optional<QString> getString(const QString& key) const override
    {
        const auto it = _values.constFind(key);
        return it == _values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    QCoro::Task<> setString(const QString& key, const QString& value) override
    {
        _values.insert(key, value);
        co_return;
    }

private:
    QHash<QString, QString> _values;
};
