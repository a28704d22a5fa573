#include "plugin_registrant.h"

#include "cloud_library.h"
#include "plugins/build_package_info.h"
#include "plugins/desktop_share.h"
#include "plugins/desktop_url_launcher.h"
#include "plugins/file_preference_store.h"
#include "plugins/system_clipboard.h"

#include <memory>

void registerGeneratedPlugins(platform::PluginRegistry& registry)
{
    // The local plug-ins, then the cloud ones (documents, functions,
    // authentication, back-end app, Google sign-in), whose library is loaded
    // at the first cloud call; the Google sign-in opens the browser through
    // the URL launcher.
    registry.packageInfo = std::make_shared<plugins::BuildPackageInfo>();
    registry.pdfShare = std::make_shared<plugins::DesktopPdfShare>();
    registry.share = std::make_shared<plugins::DesktopShareSheet>();
    registry.preferences = std::make_shared<plugins::FilePreferenceStorePlugin>();
    registry.urlLauncher = std::make_shared<plugins::DesktopUrlLauncher>();
    registry.clipboard = std::make_shared<plugins::SystemClipboard>();
    registerCloudPluginsOnDemand(registry);
}
