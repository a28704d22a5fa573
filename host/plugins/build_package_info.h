#pragma once

#include "package_info.h"

namespace plugins {

// Version and build number as set at build time.
class BuildPackageInfo : public platform::PackageInfo {
public:
    QString version() const override;
    QString buildNumber() const override;
};

} // namespace plugins
