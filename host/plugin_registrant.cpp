#include "plugin_registrant.h"

#include "plugins/build_package_info.h"
#include "plugins/desktop_share.h"
#include "plugins/desktop_url_launcher.h"
#include "plugins/file_preference_store.h"
#include "plugins/system_clipboard.h"

#include <memory>

void registerGeneratedPlugins(platform::PluginRegistry& registry)
{
    // Cloud plug-ins first (documents, functions, authentication, back-end app,
    // Google sign-in) once they are built; then the local ones, in this order.
    registry.packageInfo = std::make_shared<plugins::BuildPackageInfo>();
    registry.pdfShare = std::make_shared<plugins::DesktopPdfShare>();
    registry.share = std::make_shared<plugins::DesktopShareSheet>();
    registry.preferences = std::make_shared<plugins::FilePreferenceStorePlugin>();
    registry.urlLauncher = std::make_shared<plugins::DesktopUrlLauncher>();
    registry.clipboard = std::make_shared<plugins::SystemClipboard>();
}
