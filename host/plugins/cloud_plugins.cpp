/*
 * Builds one set of cloud clients around a single shared CloudContext. The authentication client
 * is made first, and the context's token and app-ready hooks reach it through a weak pointer, so
 * the context never keeps it alive. The document store, functions and app clients then get their
 * tokens through that same context.
 */
#include "cloud_plugins.h"

namespace plugins {

namespace {

QCoro::Task<std::optional<QString>> tokenOf(std::weak_ptr<FirebaseAuth> weak, std::optional<QString> refused)
{
    // Once the authentication client is gone, callers get no token, just as when signed out.
    auto auth = weak.lock();
    if (!auth)
        co_return std::nullopt;
    auto fetching = auth->idTokenReplacing(refused);
    co_return co_await fetching;
}

QCoro::Task<> restoreOf(std::weak_ptr<FirebaseAuth> weak)
{
    auto auth = weak.lock();
    if (!auth)
        co_return;
    auto restoring = auth->restoreSession();
    co_await restoring;
}

} // namespace

CloudPlugins makeCloudPlugins(std::shared_ptr<SecretStore> secrets, CloudPluginSettings settings)
{
    auto context = std::make_shared<cloud::CloudContext>();
    CloudPlugins plugins;
    plugins.auth =
        std::make_shared<FirebaseAuth>(context, std::move(secrets), settings.auth, settings.authOptions);
    std::weak_ptr<FirebaseAuth> auth = plugins.auth;
    context->idToken = [auth](std::optional<QString> refused) { return tokenOf(auth, std::move(refused)); };
    context->onAppInitialized = [auth] { return restoreOf(auth); };
    plugins.firestore =
        std::make_shared<FirestoreDocumentStore>(context, settings.firestore, settings.firestoreOptions);
    plugins.functions =
        std::make_shared<CloudFunctions>(context, settings.functions, settings.functionsOptions);
    plugins.backend = std::make_shared<FirebaseBackendApp>(context);
    return plugins;
}

} // namespace plugins
