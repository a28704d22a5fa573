#include "home_layout.h"

#include <algorithm>
#include <cmath>

HomeLayout HomeLayout::decide(double windowWidth, double bodyWidth, double textScale)
{
    // The scale tests look at what the scale makes of a 16-pixel font.
    const double scaled16 = 16 * textScale;
    HomeLayout layout;
    layout.padding = windowWidth >= 768 ? Spacing::xl : Spacing::md;
    // Either measure not a number gives the narrow layout (a NaN body width fails its comparison).
    layout.wide = !std::isnan(windowWidth) && bodyWidth >= 1000 && scaled16 <= 24;
    layout.grid = windowWidth < 768 && scaled16 <= 20;
    const double inner = std::max(0.0, bodyWidth - 2 * layout.padding);
    layout.shortcutsWidth = layout.wide ? (inner - wideGap) * 3 / 5 : inner;
    layout.columns = layout.shortcutsWidth < 500 && scaled16 > 24 ? 1 : 2;
    return layout;
}
