/*
 * Gives the program's version and build number by turning the UTF-8 build settings into QStrings.
 */
#include "build_package_info.h"

#include "build_settings.h"

namespace plugins {

QString BuildPackageInfo::version() const
{
    return QString::fromUtf8(build_settings::version);
}
QString BuildPackageInfo::buildNumber() const
{
    return QString::fromUtf8(build_settings::buildNumber);
}

} // namespace plugins
