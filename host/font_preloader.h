#pragma once

#include <future>

// Loads, once per process and beside the start-up, what the first text of the
// interface would otherwise wait for: the system's font configuration, read
// from the very start of the program while the platform connection is made,
// then Qt's font database, filled while the window is set up. Font engines
// stay per thread, so only these process-wide parts are preloaded.
class FontPreloader {
public:
    // Starts reading the font configuration; made before the application.
    FontPreloader();
    // Once the application exists: fills the font database on the
    // application's thread pool, which the application waits for as it ends.
    void fillDatabase();

private:
    std::shared_future<void> _configuration;
};
