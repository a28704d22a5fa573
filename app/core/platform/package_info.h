/*
 * Interface the host implements to report the application's version and build number as texts.
 */
#pragma once

#include "platform_export.h"

#include <QString>

namespace platform {

class TALVORIN_PLATFORM_EXPORT PackageInfo {
public:
    virtual ~PackageInfo() = default;
    virtual QString version() const = 0;
    virtual QString buildNumber() const = 0;
};

} // namespace platform
