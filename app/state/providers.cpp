#include "providers.h"

#include "content_graph_holder.h"

Providers::Providers(platform::PluginRegistry& registry, std::shared_ptr<platform::PreferenceStore> preferences,
                     QObject* parent)
    : QObject(parent)
    , _registry(registry)
    , _preferences(std::move(preferences))
{
}

bool Providers::backendReady() const { return _registry.backend && _registry.backend->hasDefaultApp(); }

ContentGraphHolder& Providers::contentGraph()
{
    if (!_contentGraph)
        _contentGraph = new ContentGraphHolder(this);
    return *_contentGraph;
}
