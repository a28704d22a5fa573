#pragma once

#include "cloud_functions.h"
#include "firebase_auth.h"
#include "firebase_backend_app.h"
#include "firestore_document_store.h"
#include "secret_store.h"

#include <memory>

namespace plugins {

struct CloudPluginSettings {
    AuthEndpoints auth = AuthEndpoints::fromEnvironment();
    FirestoreEndpoints firestore = FirestoreEndpoints::fromEnvironment();
    FunctionsEndpoints functions = FunctionsEndpoints::fromEnvironment();
    FirebaseAuthOptions authOptions;
    FirestoreOptions firestoreOptions;
    FunctionsOptions functionsOptions;
};

// The cloud clients of one default app, sharing its settings and the signed-in
// user's ID token.
struct CloudPlugins {
    std::shared_ptr<FirestoreDocumentStore> firestore;
    std::shared_ptr<CloudFunctions> functions;
    std::shared_ptr<FirebaseAuth> auth;
    std::shared_ptr<FirebaseBackendApp> backend;
};

CloudPlugins makeCloudPlugins(std::shared_ptr<SecretStore> secrets, CloudPluginSettings settings = {});

} // namespace plugins
