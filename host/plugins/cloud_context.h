#pragma once

#include "backend_app.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace plugins::cloud {

// What the cloud clients share: the default app's settings once it exists, and
// where to get the signed-in user's ID token for the bearer header.
struct CloudContext {
    std::optional<platform::BackendOptions> app;
    // Called once the default app exists (the authentication client restores
    // the kept session then).
    std::function<QCoro::Task<>()> onAppInitialized;
    // The signed-in user's fresh ID token, none when signed out. Given the
    // token a service has just refused, a new one is fetched, unless another
    // caller has replaced it meanwhile. Throws AuthError.
    std::function<QCoro::Task<std::optional<QString>>(std::optional<QString> refused)> idToken;
};

} // namespace plugins::cloud
