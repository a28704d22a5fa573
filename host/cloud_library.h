#pragma once

#include "plugin_registry.h"

// Registers stand-ins for the cloud plug-ins (documents, functions,
// authentication, back-end app, Google sign-in) that load the cloud library
// from the program's folder at their first call and hand every call on to the
// plug-ins it makes. Asking whether the default app exists, or who is signed
// in, loads nothing: neither can be so before the first cloud call. The
// registry's URL launcher must be registered first.
void registerCloudPluginsOnDemand(platform::PluginRegistry& registry);
