#pragma once

#include "platform_export.h"

#include <QUrl>

namespace platform {

// Opens a web address (http, https or mailto) in the user's browser or mail
// program. Returns false when the address was refused or nothing opened it.
class TALVORIN_PLATFORM_EXPORT UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool openUrl(const QUrl& url) = 0;
};

} // namespace platform
