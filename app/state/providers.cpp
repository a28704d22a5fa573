#include "providers.h"

Providers::Providers(platform::PluginRegistry& registry, std::shared_ptr<platform::PreferenceStore> preferences,
                     QObject* parent)
    : QObject(parent)
    , _registry(registry)
    , _preferences(std::move(preferences))
{
}

bool Providers::backendReady() const { return _registry.backend && _registry.backend->hasDefaultApp(); }
