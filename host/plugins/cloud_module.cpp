// The entry of the cloud library (TalvorinCloud): the host loads it at the
// first cloud call, so that a start that never reaches the cloud does not map
// the network, keychain and Kerberos libraries it pulls in.

#include "cloud_plugins.h"
#include "desktop_google_sign_in.h"
#include "plugin_registry.h"
#include "secret_store.h"

// Fills the cloud plug-ins of `registry` (documents, functions,
// authentication, back-end app, Google sign-in); the sign-in opens the browser
// through the registry's URL launcher.
extern "C" Q_DECL_EXPORT void talvorin_cloud_register(platform::PluginRegistry* registry)
{
    auto cloud = plugins::makeCloudPlugins(plugins::makeSystemSecretStore());
    registry->firestore = cloud.firestore;
    registry->functions = cloud.functions;
    registry->auth = cloud.auth;
    registry->backend = cloud.backend;
    std::shared_ptr<platform::UrlLauncher> launcher = registry->urlLauncher;
    registry->googleSignIn = std::make_shared<plugins::DesktopGoogleSignIn>(
        [launcher](const QUrl& url) { return launcher && launcher->openUrl(url); });
}
