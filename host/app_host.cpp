/*
 * The constructor makes the library handle and queues start() for the event loop's first turn, so
 * prepare(), called before that turn, can first run App's optional prepare entry on the registry.
 * start() then resolves App's main entry and hands it the window and the registry, or shows the
 * load error and exits with status 1.
 */
#include "app_host.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

namespace {
using AppEntry = void (*)(QMainWindow*, platform::PluginRegistry*);
using PrepareEntry = void (*)(platform::PluginRegistry*);
constexpr const char* entryName = "talvorin_app_main";
constexpr const char* prepareName = "talvorin_app_prepare";
} // namespace

AppHost::AppHost(QMainWindow* window)
    : QObject(window)
    , _window(window)
    , _library(new QLibrary(libraryPath(), this))
{
    // A zero timer runs start() only once the event loop runs, after the caller's set-up in the
    // meantime.
    QTimer::singleShot(0, this, &AppHost::start);
}

QString AppHost::libraryPath()
{
    QString folder;
    if (QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
#ifdef Q_OS_LINUX
    else
        folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
#endif
    // QLibrary adds the platform's library suffix to "App"; an unknown folder gives an empty path.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("App"));
}

// The library stays loaded until the process ends: widgets and resources it
// created may outlive this object during shutdown.
AppHost::~AppHost() = default;

void AppHost::prepare()
{
    // A library that does not load is reported by start().
    if (auto entry = reinterpret_cast<PrepareEntry>(_library->resolve(prepareName)))
        entry(&_registry);
}

void AppHost::start()
{
    auto entry = reinterpret_cast<AppEntry>(_library->resolve(entryName));
    if (!entry) {
        QMessageBox::critical(
            _window, QStringLiteral("TALVORIN"),
            QStringLiteral("Impossible de charger l’application : %1").arg(_library->errorString()));
        // Ends the event loop with status 1; the return keeps the null entry from being called.
        QCoreApplication::exit(1);
        return;
    }
    entry(_window, &_registry);
}
