/*
 * Records the project settings in the shared cloud context on the first initialisation, then
 * awaits the context's restore hook, if one is set.
 */
#include "firebase_backend_app.h"

#include "platform_error.h"

namespace plugins {

FirebaseBackendApp::FirebaseBackendApp(std::shared_ptr<cloud::CloudContext> context)
    : _context(std::move(context))
{
}

QCoro::Task<> FirebaseBackendApp::initializeApp(const platform::BackendOptions& options)
{
    if (_context->app)
        co_return;
    if (options.projectId.trimmed().isEmpty())
        throw platform::PlatformError(
            QStringLiteral("invalid-argument"),
            QStringLiteral("Le service en ligne demande un identifiant de projet."));
    // Set before the hook runs, since restoring a session needs the default app.
    _context->app = options;
    if (_context->onAppInitialized) {
        auto restoring = _context->onAppInitialized();
        co_await restoring;
    }
}

bool FirebaseBackendApp::hasDefaultApp() const
{
    return _context->app.has_value();
}

} // namespace plugins
