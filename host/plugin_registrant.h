#pragma once

#include "plugin_registry.h"

// Registers every platform plug-in of the host, in a fixed order.
void registerGeneratedPlugins(platform::PluginRegistry& registry);
