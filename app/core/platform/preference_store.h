#pragma once

#include "platform_export.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

// A key-value store of strings kept on the machine. Reads come from an
// in-memory copy taken when the store was opened; writes change that copy at
// once and reach the disk later, in order, each one atomically.
class TALVORIN_PLATFORM_EXPORT PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual std::optional<QString> getString(const QString& key) const = 0;
    // Completes when the value is on disk; throws PlatformError when it could not be written.
    virtual QCoro::Task<> setString(const QString& key, const QString& value) = 0;
    // The same entries as UTF-8: a store that keeps them so hands a large one
    // over without converting it.
    virtual std::optional<QByteArray> getUtf8(const QString& key) const
    {
        const std::optional<QString> value = getString(key);
        return value ? std::optional(value->toUtf8()) : std::nullopt;
    }
    virtual QCoro::Task<> setUtf8(const QString& key, const QByteArray& value)
    {
        return setString(key, QString::fromUtf8(value));
    }
    // What the user must be told once about the opening (an unreadable file
    // set aside), in French; none when all went well.
    virtual std::optional<QString> openingNotice() const { return std::nullopt; }
};

class TALVORIN_PLATFORM_EXPORT PreferenceStorePlugin {
public:
    virtual ~PreferenceStorePlugin() = default;
    // Opens the store once; throws PlatformError when it cannot be read.
    virtual QCoro::Task<std::shared_ptr<PreferenceStore>> open() = 0;
    // The value of `key` read ahead of open(), on the calling thread, while
    // the program may not yet own the entries: nothing is changed on disk.
    // open() then takes what was read when nothing changed meanwhile. None
    // when the entry is absent, cannot be read, or the store does not read
    // ahead.
    virtual std::optional<QByteArray> readAhead(const QString& key)
    {
        (void)key;
        return std::nullopt;
    }
};

} // namespace platform
