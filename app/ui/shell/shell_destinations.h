#pragma once

#include "core/router/route_paths.h"

#include <QString>

#include <array>

// The three main destinations of the rail and the bottom bar, in order. The
// selected form of an icon is its filled symbol.
struct ShellDestination {
    const char16_t* label;
    QString (*route)();
    const char16_t* icon;
};

inline constexpr std::array<ShellDestination, 3> shellDestinations = {{
    {u"Accueil", &RoutePaths::home, u"home"},
    {u"Référentiel", [] { return RoutePaths::reference(); }, u"menu_book"},
    {u"S'entraîner", &RoutePaths::learn, u"school"},
}};
