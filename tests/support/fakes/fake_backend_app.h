#pragma once

#include "backend_app.h"
#include "platform_error.h"

#include <optional>

namespace fakes {

// The default cloud app: ready once initialised (or when `ready` is set).
class FakeBackendApp : public platform::BackendApp {
public:
    explicit FakeBackendApp(bool isReady = false)
        : ready(isReady)
    {
    }

    bool ready = false;
    std::optional<platform::PlatformError> initError;
    std::optional<platform::BackendOptions> options;

    QCoro::Task<> initializeApp(const platform::BackendOptions& given) override
    {
        if (initError)
            throw *initError;
        options = given;
        ready = true;
        co_return;
    }
    bool hasDefaultApp() const override { return ready; }
};

} // namespace fakes
