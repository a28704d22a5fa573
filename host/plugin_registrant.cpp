#include "plugin_registrant.h"

#include "plugins/build_package_info.h"
#include "plugins/cloud_plugins.h"
#include "plugins/desktop_google_sign_in.h"
#include "plugins/desktop_share.h"
#include "plugins/desktop_url_launcher.h"
#include "plugins/file_preference_store.h"
#include "plugins/secret_store.h"
#include "plugins/system_clipboard.h"

#include <memory>

void registerGeneratedPlugins(platform::PluginRegistry& registry)
{
    // Cloud plug-ins first (documents, functions, authentication, back-end app,
    // Google sign-in), then the local ones, in this order.
    auto cloud = plugins::makeCloudPlugins(plugins::makeSystemSecretStore());
    auto launcher = std::make_shared<plugins::DesktopUrlLauncher>();
    registry.firestore = cloud.firestore;
    registry.functions = cloud.functions;
    registry.auth = cloud.auth;
    registry.backend = cloud.backend;
    registry.googleSignIn = std::make_shared<plugins::DesktopGoogleSignIn>(
        [launcher](const QUrl& url) { return launcher->openUrl(url); });
    registry.packageInfo = std::make_shared<plugins::BuildPackageInfo>();
    registry.pdfShare = std::make_shared<plugins::DesktopPdfShare>();
    registry.share = std::make_shared<plugins::DesktopShareSheet>();
    registry.preferences = std::make_shared<plugins::FilePreferenceStorePlugin>();
    registry.urlLauncher = launcher;
    registry.clipboard = std::make_shared<plugins::SystemClipboard>();
}
