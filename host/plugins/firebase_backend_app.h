#pragma once

#include "backend_app.h"
#include "cloud_context.h"

#include <memory>

namespace plugins {

// The default cloud app: keeps the project settings the other cloud clients
// read, and lets the sign-in client restore its kept session.
class FirebaseBackendApp : public platform::BackendApp {
public:
    explicit FirebaseBackendApp(std::shared_ptr<cloud::CloudContext> context);

    // A second initialisation keeps the first app, as the default app is made once.
    QCoro::Task<> initializeApp(const platform::BackendOptions& options) override;
    bool hasDefaultApp() const override;

private:
    std::shared_ptr<cloud::CloudContext> _context;
};

} // namespace plugins
