#include "providers.h"

#include "data/local_store/app_state_store.h"
#include "state/app_state_notifier.h"
#include "state/content_graph_holder.h"

Providers::Providers(platform::PluginRegistry& registry, std::shared_ptr<AppStateStore> appStateStore,
                     QObject* parent)
    : QObject(parent)
    , _registry(registry)
    , _appStateStore(std::move(appStateStore))
    , _router(new Router(this))
{
}

Providers::~Providers() = default;

AppStateNotifier& Providers::appStateNotifier()
{
    if (!_appStateNotifier)
        _appStateNotifier = std::make_unique<AppStateNotifier>(_appStateStore, _registry);
    return *_appStateNotifier;
}

bool Providers::backendReady() const { return _registry.backend && _registry.backend->hasDefaultApp(); }

ContentGraphHolder& Providers::contentGraph()
{
    if (!_contentGraph)
        _contentGraph = _contentFolder.isEmpty() ? new ContentGraphHolder(this)
                                                 : new ContentGraphHolder(_contentFolder, this);
    return *_contentGraph;
}

void Providers::setContentFolder(const QString& folder) {
    Q_ASSERT(!_contentGraph);
    _contentFolder = folder;
}
