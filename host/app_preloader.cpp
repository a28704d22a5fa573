#include "app_preloader.h"

#include "app_host.h"
#include "plugins/file_preference_store.h"

#include <QLibrary>
#include <QThread>

AppPreloader::AppPreloader()
    : _preferences(std::make_shared<plugins::FilePreferenceStorePlugin>())
{
    // Qt takes the first thread that asks for its thread data as the main
    // thread: this one, before the loading thread makes its objects.
    (void)QThread::currentThread();
    const QString path = AppHost::libraryPath();
    if (path.isEmpty())
        return;
    _loading = std::async(std::launch::async, [this, path] {
        using ReadAheadEntry = void (*)(const std::shared_ptr<platform::PreferenceStorePlugin>&);
        // The library stays loaded: the host's own handle on it finds it so.
        QLibrary library(path);
        auto readAhead = reinterpret_cast<ReadAheadEntry>(library.resolve("talvorin_app_read_ahead"));
        _endReadAhead = reinterpret_cast<void (*)()>(library.resolve("talvorin_app_end_read_ahead"));
        if (readAhead && _endReadAhead)
            readAhead(_preferences);
    });
}

AppPreloader::~AppPreloader()
{
    waitForLoad();
    if (_endReadAhead)
        _endReadAhead();
}

void AppPreloader::waitForLoad()
{
    if (_loading.valid())
        _loading.wait();
}
