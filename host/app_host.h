#pragma once

#include "plugin_registry.h"

#include <QObject>

class QLibrary;
class QMainWindow;

// Loads the App library from the program's folder and enters it once the event
// loop runs, handing it the main window (whose content App then provides) and
// the plug-in registry. Lives as long as the window.
class AppHost : public QObject {
    Q_OBJECT
public:
    explicit AppHost(QMainWindow* window);
    ~AppHost() override;

    // The App library in the program's folder; "" when the folder is not
    // known yet (before the application object, where the system does not
    // tell it).
    static QString libraryPath();

    platform::PluginRegistry& registry() { return _registry; }
    // Once the plug-ins are registered: loads App and lets it start what runs
    // beside the window's set-up (reading the saved state).
    void prepare();

private:
    void start();

    QMainWindow* _window;
    platform::PluginRegistry _registry;
    QLibrary* _library;
};
