#pragma once

#include "core/router/router.h"
#include "plugin_registry.h"

#include <QObject>

#include <memory>

// The one object through which views reach the user state, the content corpus
// and the services. Made once at start-up; every value is created on first use
// and kept for the life of the program.
class Providers : public QObject {
    Q_OBJECT
public:
    Providers(platform::PluginRegistry& registry, std::shared_ptr<platform::PreferenceStore> preferences,
              QObject* parent = nullptr);

    platform::PluginRegistry& platform() const { return _registry; }
    platform::PreferenceStore& preferences() const { return *_preferences; }

    // True once the default cloud app exists; every cloud step tests it first.
    bool backendReady() const;

    // The one router of the application, opened at "/".
    Router& router() const { return *_router; }

private:
    platform::PluginRegistry& _registry;
    std::shared_ptr<platform::PreferenceStore> _preferences;
    Router* _router;
};
