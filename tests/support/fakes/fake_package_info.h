#pragma once

#include "package_info.h"
#include "platform_error.h"

namespace fakes {

// The package's version and build number, counting the reads; an empty
// version stands for information that cannot be read (the read throws).
class FakePackageInfo : public platform::PackageInfo {
public:
    FakePackageInfo(QString version, QString build)
        : _version(std::move(version))
        , _build(std::move(build))
    {
    }
    QString version() const override
    {
        ++reads;
        if (_version.isEmpty())
            throw platform::PlatformError(QStringLiteral("unavailable"));
        return _version;
    }
    QString buildNumber() const override { return _build; }

    mutable int reads = 0;

private:
    QString _version;
    QString _build;
};

} // namespace fakes
