#pragma once

#include "plugin_registry.h"

#include <QObject>

#include <memory>

class ContentGraphHolder;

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

    // contentGraphProvider: the corpus, loading on first use.
    ContentGraphHolder& contentGraph();

    // True once the default cloud app exists; every cloud step tests it first.
    bool backendReady() const;

private:
    platform::PluginRegistry& _registry;
    std::shared_ptr<platform::PreferenceStore> _preferences;
    ContentGraphHolder* _contentGraph = nullptr;
};
