#pragma once

#include <QSize>
#include <QString>

// What the shell shows around a page, decided from the current path, the space
// the shell has and the user's text scale.
struct ShellLayout {
    bool fullFocus = false;
    // At least 768 wide and 480 high: rail rather than bottom bar, page centred.
    bool wide = false;
    // From 1200 wide while 16 px text scales to at most 24 px; decided whether
    // or not the rail shows.
    bool railExtended = false;
    bool showRail = false;
    bool showBottomBar = false;

    static constexpr int wideMinWidth = 768;
    static constexpr int wideMinHeight = 480;
    static constexpr int extendedMinWidth = 1200;
    static constexpr int maxPageWidth = 1440;

    static ShellLayout decide(const QString& currentPath, QSize available, double textScaleFactor);

    bool operator==(const ShellLayout&) const = default;
};
