#pragma once

#include "platform_export.h"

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
    // What the user must be told once about the opening (an unreadable file
    // set aside), in French; none when all went well.
    virtual std::optional<QString> openingNotice() const { return std::nullopt; }
};

class TALVORIN_PLATFORM_EXPORT PreferenceStorePlugin {
public:
    virtual ~PreferenceStorePlugin() = default;
    // Opens the store once; throws PlatformError when it cannot be read.
    virtual QCoro::Task<std::shared_ptr<PreferenceStore>> open() = 0;
};

} // namespace platform
