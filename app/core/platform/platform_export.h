#pragma once

// Marks the platform types that cross between the host and App. App is built
// with hidden symbols, yet it catches the exceptions the host's plug-ins throw
// and calls the plug-ins through these interfaces: their type information must
// stay one per process, since some platforms compare type identity by address.
#if defined(__GNUC__) || defined(__clang__)
#define TALVORIN_PLATFORM_EXPORT __attribute__((visibility("default")))
#else
#define TALVORIN_PLATFORM_EXPORT
#endif
