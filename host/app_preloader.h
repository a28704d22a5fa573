#pragma once

#include <future>
#include <memory>

namespace plugins {
class FilePreferenceStorePlugin;
}

// Made before the application object, whose making (the connection to the
// display) takes a while: loads App from the program's folder and has it read
// and decode the saved state meanwhile, through the preference plug-in that
// the window's registry then holds. Nothing is written before the program
// knows it is the one instance: what was read is checked again at opening.
// The application's names must be set first: they name the data folder.
class AppPreloader {
public:
    AppPreloader();
    // Waits for the loading, and for what App read ahead that the start-up
    // did not take.
    ~AppPreloader();
    AppPreloader(const AppPreloader&) = delete;
    AppPreloader& operator=(const AppPreloader&) = delete;

    const std::shared_ptr<plugins::FilePreferenceStorePlugin>& preferences() const { return _preferences; }
    // Blocks until App is loaded and reading, or could not be loaded; before
    // App's other entries are called.
    void waitForLoad();

private:
    std::shared_ptr<plugins::FilePreferenceStorePlugin> _preferences;
    std::future<void> _loading;
    // App's entry that ends its reading ahead; set by the loading.
    void (*_endReadAhead)() = nullptr;
};
