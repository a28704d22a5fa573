#pragma once

#include <QString>

#include <array>

// The three main destinations of the rail and the bottom bar, in order. The
// selected form of an icon is its filled symbol.
struct ShellDestination {
    const char16_t* label;
    const char16_t* route;
    const char16_t* icon;
};

inline constexpr std::array<ShellDestination, 3> shellDestinations = {{
    {u"Accueil", u"/", u"home"},
    {u"Référentiel", u"/reference", u"menu_book"},
    {u"S'entraîner", u"/learn", u"school"},
}};
