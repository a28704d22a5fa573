#include "cloud_library.h"

#include "platform_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <optional>

namespace {

using RegisterEntry = void (*)(platform::PluginRegistry*);

// The cloud library, loaded at the first call of any stand-in, with the
// plug-ins it made. Stays loaded until the process ends: its plug-ins may
// outlive the stand-ins.
class CloudLibrary {
public:
    // The launcher is kept so it can be placed in the registry the library fills.
    explicit CloudLibrary(std::shared_ptr<platform::UrlLauncher> launcher)
        : _launcher(std::move(launcher))
    {
    }

    // True only after a load whose register entry was found and ran.
    bool isLoaded() const { return _plugins.has_value(); }

    // Throws PlatformError when the library cannot be loaded.
    const platform::PluginRegistry& plugins()
    {
        if (!_plugins) {
            // Destroying this local handle does not unload the library in Qt, so the plug-ins made
            // through it stay usable.
            QLibrary library(
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TalvorinCloud")));
            auto entry = reinterpret_cast<RegisterEntry>(library.resolve("talvorin_cloud_register"));
            // On failure _plugins stays empty, so a later call retries the load.
            if (!entry)
                throw platform::PlatformError(
                    QStringLiteral("cloud-unavailable"),
                    QStringLiteral("Les services en ligne ne peuvent pas être chargés : %1")
                        .arg(library.errorString()));
            platform::PluginRegistry made;
            // The launcher is set before the entry runs, so the library's plug-ins can find it in
            // the registry they are made into.
            made.urlLauncher = _launcher;
            entry(&made);
            // Cached from here on: later calls return this registry without reloading.
            _plugins = std::move(made);
        }
        return *_plugins;
    }

private:
    std::shared_ptr<platform::UrlLauncher> _launcher;
    // Empty means not loaded yet, which is what isLoaded reports.
    std::optional<platform::PluginRegistry> _plugins;
};

// A stand-in for one cloud plug-in, reaching the real one through the library.
template <typename Plugin> class OnDemand : public Plugin {
public:
    explicit OnDemand(std::shared_ptr<CloudLibrary> cloud)
        : _cloud(std::move(cloud))
    {
    }

protected:
    std::shared_ptr<CloudLibrary> _cloud;
};

class DocumentStoreOnDemand : public OnDemand<platform::DocumentStore> {
public:
    using OnDemand::OnDemand;
    // These methods are not coroutines themselves: store() runs at the call, so a load failure
    // throws before any task exists, and the task returned is the real plug-in's own.
    QCoro::Task<std::optional<platform::DocumentData>> get(const QString& documentPath) override
    {
        return store().get(documentPath);
    }
    QCoro::Task<platform::VersionedDocument> getVersioned(const QString& documentPath) override
    {
        return store().getVersioned(documentPath);
    }
    QCoro::Task<> set(const QString& documentPath, const platform::DocumentData& data) override
    {
        return store().set(documentPath, data);
    }
    QCoro::Task<QString> setIfUnchanged(const QString& documentPath, const platform::DocumentData& data,
                                        const QString& updateTime) override
    {
        return store().setIfUnchanged(documentPath, data, updateTime);
    }
    QCoro::Task<> update(const QString& documentPath, const platform::DocumentData& fields) override
    {
        return store().update(documentPath, fields);
    }
    QCoro::Task<QString> add(const QString& collectionPath, const platform::DocumentData& data) override
    {
        return store().add(collectionPath, data);
    }
    std::unique_ptr<platform::Subscription>
    listen(const QString& documentPath, std::function<void(const platform::DocumentSnapshot&)> onSnapshot,
           std::function<void(const platform::FirestoreError&)> onError) override
    {
        return store().listen(documentPath, std::move(onSnapshot), std::move(onError));
    }

private:
    // The document store that the library's register entry put into its registry.
    platform::DocumentStore& store() { return *_cloud->plugins().firestore; }
};

class FunctionsClientOnDemand : public OnDemand<platform::FunctionsClient> {
public:
    using OnDemand::OnDemand;
    QCoro::Task<nlohmann::ordered_json> call(const QString& name,
                                             const std::optional<nlohmann::ordered_json>& data) override
    {
        return _cloud->plugins().functions->call(name, data);
    }
};

class AuthClientOnDemand : public OnDemand<platform::AuthClient> {
public:
    using OnDemand::OnDemand;
    // The session is restored when the default app is made: none before.
    std::optional<platform::AuthUser> currentUser() const override
    {
        // Before the library is loaded no session can exist, so nullopt is returned without
        // loading.
        return _cloud->isLoaded() ? _cloud->plugins().auth->currentUser() : std::nullopt;
    }
    QCoro::Task<std::optional<platform::AuthUser>>
    signInWithEmailAndPassword(const QString& email, const QString& password) override
    {
        return auth().signInWithEmailAndPassword(email, password);
    }
    QCoro::Task<std::optional<platform::AuthUser>>
    createUserWithEmailAndPassword(const QString& email, const QString& password) override
    {
        return auth().createUserWithEmailAndPassword(email, password);
    }
    QCoro::Task<std::optional<platform::AuthUser>> signInWithGoogleIdToken(const QString& idToken) override
    {
        return auth().signInWithGoogleIdToken(idToken);
    }
    QCoro::Task<> sendPasswordResetEmail(const QString& email) override
    {
        return auth().sendPasswordResetEmail(email);
    }
    QCoro::Task<> signOut() override { return auth().signOut(); }
    QCoro::Task<> updateDisplayName(const QString& displayName) override
    {
        return auth().updateDisplayName(displayName);
    }
    QCoro::Task<> reload() override { return auth().reload(); }
    // Like the other calls, this loads the library if needed before asking the real client.
    QCoro::Task<std::optional<QString>> idToken() override { return auth().idToken(); }
    std::unique_ptr<platform::Subscription>
    listenAuthState(std::function<void(const std::optional<platform::AuthUser>&)> onChange) override
    {
        return auth().listenAuthState(std::move(onChange));
    }

private:
    platform::AuthClient& auth() { return *_cloud->plugins().auth; }
};

class BackendAppOnDemand : public OnDemand<platform::BackendApp> {
public:
    using OnDemand::OnDemand;
    QCoro::Task<> initializeApp(const platform::BackendOptions& options) override
    {
        return _cloud->plugins().backend->initializeApp(options);
    }
    // Only initializeApp makes the default app, and it loads the library.
    bool hasDefaultApp() const override
    {
        // The && short-circuits, so an unloaded library gives false without loading.
        return _cloud->isLoaded() && _cloud->plugins().backend->hasDefaultApp();
    }
};

class GoogleSignInOnDemand : public OnDemand<platform::GoogleSignIn> {
public:
    using OnDemand::OnDemand;
    QCoro::Task<> initialize(const QString& serverClientId) override
    {
        return _cloud->plugins().googleSignIn->initialize(serverClientId);
    }
    QCoro::Task<platform::GoogleAccount> authenticate() override
    {
        return _cloud->plugins().googleSignIn->authenticate();
    }
};

} // namespace

void registerCloudPluginsOnDemand(platform::PluginRegistry& registry)
{
    // The URL launcher is read at this call, so it must already be in the registry; a later
    // registration is not seen by the cloud plug-ins.
    auto cloud = std::make_shared<CloudLibrary>(registry.urlLauncher);
    registry.firestore = std::make_shared<DocumentStoreOnDemand>(cloud);
    registry.functions = std::make_shared<FunctionsClientOnDemand>(cloud);
    registry.auth = std::make_shared<AuthClientOnDemand>(cloud);
    registry.backend = std::make_shared<BackendAppOnDemand>(cloud);
    registry.googleSignIn = std::make_shared<GoogleSignInOnDemand>(cloud);
}
