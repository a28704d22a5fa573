#pragma once

#include "core/theme/spacing.h"

// How the home page arranges itself for the window width, the width given to
// the page and the user's text scale (a factor).
struct HomeLayout {
    // Space around the list.
    int padding = Spacing::md;
    // Shortcuts beside the cards column (3 parts to 2), else above it.
    bool wide = false;
    // Shortcuts in a two-column grid of 2.2 : 1 cards, else a wrapping flow.
    bool grid = false;
    // Columns of the flow.
    int columns = 2;
    // The width left to the shortcuts.
    double shortcutsWidth = 0;

    static constexpr int wideGap = Spacing::xl;
    static constexpr int stackGap = Spacing::lg;
    static constexpr int gridGap = Spacing::sm;
    static constexpr int flowGap = Spacing::md;
    static constexpr double gridRatio = 2.2;
    static constexpr int flowMinHeight = 104;

    // A measure that is not a number gives the narrow layout.
    static HomeLayout decide(double windowWidth, double bodyWidth, double textScale);
};
