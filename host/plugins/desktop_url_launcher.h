#pragma once

#include "url_launcher.h"

#include <functional>

namespace plugins {

// Opens web and mail addresses with the desktop's handlers. Any other scheme
// (file, javascript, custom handlers) is refused, so a link from content or
// from the back-end cannot start a local program.
class DesktopUrlLauncher : public platform::UrlLauncher {
public:
    using Opener = std::function<bool(const QUrl&)>;
    explicit DesktopUrlLauncher(Opener opener = {});
    bool openUrl(const QUrl& url) override;

    static bool isAllowed(const QUrl& url);

private:
    Opener _open;
};

} // namespace plugins
