// Entries of the App library: the host may call talvorin_app_read_ahead before
// it makes the application object (and talvorin_app_end_read_ahead before it
// ends), calls talvorin_app_prepare as soon as the plug-ins are registered,
// then talvorin_app_main once its event loop runs, with the main window and the
// same plug-ins.

#include "app.h"
#include "build_settings.h"
#include "data/content_loader/content_loader.h"
#include "data/local_store/app_state_store.h"
#include "plugin_registry.h"
#include "state/content_graph_holder.h"
#include "state/providers.h"
#include "ui/desktop_motion.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include <future>
#include <optional>
#include <utility>

namespace {

// What talvorin_app_prepare starts while the window is set up, taken by the
// start-up: the store opened and its saved state decoded, the corpus loading
// (owned by the application until then), the desktop's animation setting read.
std::optional<QCoro::Task<std::shared_ptr<AppStateStore>>> preparedStore;
QPointer<ContentGraphHolder> preparedContent;
std::optional<QFuture<bool>> preparedDesktopAnimations;
// What talvorin_app_read_ahead started before the application object was
// made: the saved state read through a plug-in, and the corpus loading.
std::future<AppStateStore::ReadAhead> readAhead;
const platform::PreferenceStorePlugin* readAheadPlugin = nullptr;
std::future<std::shared_ptr<const ContentGraph>> corpusAhead;

platform::BackendOptions backendOptions()
{
    using namespace build_settings;
    return {QString::fromUtf8(firebaseApiKey),
            QString::fromUtf8(firebaseAppId),
            QString::fromUtf8(firebaseMessagingSenderId),
            QString::fromUtf8(firebaseProjectId),
            QString::fromUtf8(firebaseStorageBucket),
            QString::fromUtf8(firebaseAndroidClientId),
            QString::fromUtf8(firebaseIosClientId),
            QString::fromUtf8(firebaseIosBundleId)};
}

// The cloud is optional: without a configured project, or when a client fails
// to start, the application runs offline and every cloud step is skipped.
QCoro::Task<> initialiseCloud(platform::PluginRegistry& registry)
{
    const platform::BackendOptions options = backendOptions();
    if (!registry.backend || options.projectId.isEmpty())
        co_return;
    try {
        auto initialising = registry.backend->initializeApp(options);
        co_await initialising;
        if (registry.googleSignIn) {
            const QString serverClientId = QString::fromUtf8(build_settings::googleServerClientId);
            auto signInReady = registry.googleSignIn->initialize(serverClientId);
            co_await signInReady;
        }
    } catch (const std::exception&) {
    }
}

// None when the preference store cannot be opened.
QCoro::Task<std::shared_ptr<AppStateStore>> openAppStateStore(platform::PluginRegistry& registry)
{
    if (!registry.preferences)
        co_return std::shared_ptr<AppStateStore>();
    try {
        auto opening =
            preparedStore ? std::move(*preparedStore) : AppStateStore::createAndLoad(*registry.preferences);
        preparedStore.reset();
        co_return co_await opening;
    } catch (const std::exception&) {
        co_return std::shared_ptr<AppStateStore>();
    }
}

QCoro::Task<> startUp(QPointer<QMainWindow> window, platform::PluginRegistry& registry)
{
    // A page that fails to build or to refresh is replaced by BuildErrorView
    // where it is built or refreshed (the page stack, ui/scaffold/page);
    // nothing global to install here.
    co_await initialiseCloud(registry);

    auto opening = openAppStateStore(registry);
    std::shared_ptr<AppStateStore> store = co_await opening;
    if (!window)
        co_return;
    if (!store) {
        // Never start over an unreadable store: the next save would replace it.
        QMessageBox::critical(window, QStringLiteral("TALVORIN"),
                              QStringLiteral("Les préférences enregistrées ne peuvent pas être lues. "
                                             "L’application va se fermer sans les modifier."));
        QCoreApplication::exit(1);
        co_return;
    }

    const std::optional<QString> notice = store->openingNotice();
    auto* providers = new Providers(registry, std::move(store));
    if (preparedContent)
        providers->adoptContentGraph(preparedContent);
    auto* root = new KestralonApp(*providers, window,
                                  preparedDesktopAnimations ? *preparedDesktopAnimations
                                                            : motion::readDesktopAnimations());
    // The root view owns the providers and deletes them after its pages; the
    // host deletes the root view before the plug-in registry.
    providers->setParent(root);
    window->setCentralWidget(root);
    // Shown now rather than on the layout's queued call: laid out at once, the
    // home is in the window's first frame instead of an empty window.
    root->show();
    if (notice)
        KestralonApp::showNotice(window, *notice);
}

} // namespace

extern "C" Q_DECL_EXPORT void
talvorin_app_read_ahead(const std::shared_ptr<platform::PreferenceStorePlugin>& preferences)
{
    readAheadPlugin = preferences.get();
    readAhead = AppStateStore::readAhead(preferences);
    corpusAhead = std::async(std::launch::async, [] {
        return std::make_shared<const ContentGraph>(ContentLoader::loadFrom(ContentLoader::defaultFolder()));
    });
}

extern "C" Q_DECL_EXPORT void talvorin_app_end_read_ahead()
{
    // What the start-up did not take (a second instance ending at once) ends
    // before the program does, whose ending would take away what it reads.
    if (readAhead.valid())
        readAhead.wait();
    if (corpusAhead.valid())
        corpusAhead.wait();
}

extern "C" Q_DECL_EXPORT void talvorin_app_prepare(platform::PluginRegistry* registry)
{
    if (registry->preferences)
        preparedStore.emplace(AppStateStore::createAndLoad(*registry->preferences,
                                                           registry->preferences.get() == readAheadPlugin
                                                               ? std::exchange(readAhead, {})
                                                               : std::future<AppStateStore::ReadAhead>()));
    preparedContent = corpusAhead.valid()
                          ? new ContentGraphHolder(ContentLoader::load(std::exchange(corpusAhead, {})),
                                                   QCoreApplication::instance())
                          : new ContentGraphHolder(QCoreApplication::instance());
    preparedDesktopAnimations.emplace(motion::readDesktopAnimations());
}

extern "C" Q_DECL_EXPORT void talvorin_app_main(QMainWindow* window, platform::PluginRegistry* registry)
{
    // Runs on its own: the returned task is not awaited.
    startUp(window, *registry);
}
