#pragma once

#include "auth_client.h"
#include "backend_app.h"
#include "clipboard.h"
#include "document_store.h"
#include "functions_client.h"
#include "google_sign_in.h"
#include "package_info.h"
#include "preference_store.h"
#include "share_sheet.h"
#include "url_launcher.h"

#include <memory>

namespace platform {

// The native plug-ins the host registers before it hands over to the
// application. A plug-in the host did not register stays empty; the cloud ones
// are then treated as a back-end that was never initialised.
struct PluginRegistry {
    std::shared_ptr<DocumentStore> firestore;
    std::shared_ptr<FunctionsClient> functions;
    std::shared_ptr<AuthClient> auth;
    std::shared_ptr<BackendApp> backend;
    std::shared_ptr<GoogleSignIn> googleSignIn;
    std::shared_ptr<PackageInfo> packageInfo;
    std::shared_ptr<PdfShare> pdfShare;
    std::shared_ptr<ShareSheet> share;
    std::shared_ptr<PreferenceStorePlugin> preferences;
    std::shared_ptr<UrlLauncher> urlLauncher;
    std::shared_ptr<Clipboard> clipboard;
};

} // namespace platform
