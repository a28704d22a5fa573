#include "providers.h"

Providers::Providers(platform::PluginRegistry& registry, std::shared_ptr<platform::PreferenceStore> preferences,
                     QObject* parent)
    : QObject(parent)
    , _registry(registry)
    , _preferences(std::move(preferences))
    , _router(new Router(this))
{
}

bool Providers::backendReady() const { return _registry.backend && _registry.backend->hasDefaultApp(); }
