/*
 * Checks ShellLayout::decide. From a route path, a window size and a text scale it chooses a
 * navigation rail, a bottom bar or no navigation, and it also decides whether the rail is extended
 * and whether the window counts as wide. Each table row is decided on its own and labelled with
 * its inputs, so a failure names its case.
 */
#include "ui/shell/shell_layout.h"

#include <gtest/gtest.h>

namespace {

enum class Nav { None, Rail, BottomBar };

Nav navigationOf(const ShellLayout& layout)
{
    // Also enforces that the rail and the bottom bar are never both on, which a single Nav value
    // could not express.
    EXPECT_FALSE(layout.showRail && layout.showBottomBar);
    return layout.showRail ? Nav::Rail : layout.showBottomBar ? Nav::BottomBar : Nav::None;
}

struct LayoutCase {
    const char* path;
    int width;
    int height;
    double textScale;
    Nav navigation;
    bool extended;
};

TEST(ShellLayout, NavigationBySizePathAndTextScale)
{
    // Worked limit: 1.5 × 16 = 24 stays within the 24 px bound and extends the rail, while 2.0 ×
    // 16 = 32 does not. On full-focus paths navigation is dropped at every size, yet railExtended
    // still follows the width: true at 1280, false at 900 and 600.
    const LayoutCase cases[] = {
        // The wide bounds are included.
        {"/", 768, 480, 1.0, Nav::Rail, false},
        {"/", 767, 480, 1.0, Nav::BottomBar, false},
        {"/", 768, 479, 1.0, Nav::BottomBar, false},
        {"/search", 820, 600, 1.0, Nav::Rail, false},
        // Extension: from 1200 wide while 16 px text stays at most 24 px.
        {"/", 1200, 820, 1.5, Nav::Rail, true},
        {"/", 1200, 820, 2.0, Nav::Rail, false},
        {"/", 1199, 820, 1.0, Nav::Rail, false},
        {"/", 1280, 820, 1.25, Nav::Rail, true},
        {"/", 1280, 820, 0.75, Nav::Rail, true},
        // Decided even where no rail shows.
        {"/", 1200, 479, 1.0, Nav::BottomBar, true},
        // Sessions, the exam and guided readings: no navigation at any size.
        {"/learn/session/new", 1280, 820, 1.0, Nav::None, true},
        {"/learn/session/s1/question/0", 1280, 820, 1.0, Nav::None, true},
        {"/learn/session/s1/question/0", 600, 400, 1.0, Nav::None, false},
        {"/learn/certification/exam", 1280, 820, 1.0, Nav::None, true},
        {"/learn/guided/g1", 900, 600, 1.0, Nav::None, false},
        {"/learn/guided/g1", 500, 600, 1.0, Nav::None, false},
        // Reference readers keep the rail when wide, and never get the bottom bar.
        {"/reference/comptes/a1", 1280, 820, 1.0, Nav::Rail, true},
        {"/reference/textes/t1", 820, 600, 1.0, Nav::Rail, false},
        {"/reference/etats/e1", 820, 600, 1.0, Nav::Rail, false},
        {"/reference/comptes/a1", 767, 600, 1.0, Nav::None, false},
        {"/reference/etats/e1", 800, 479, 1.0, Nav::None, false},
        // Lists under full-focus areas are ordinary pages.
        {"/learn/guided", 700, 600, 1.0, Nav::BottomBar, false},
        {"/learn/results/s1", 820, 600, 1.0, Nav::Rail, false},
        {"/reference/accounts", 700, 600, 1.0, Nav::BottomBar, false},
        {"/nowhere", 820, 600, 1.0, Nav::Rail, false},
    };
    for (const LayoutCase& c : cases) {
        const ShellLayout layout =
            ShellLayout::decide(QString::fromUtf8(c.path), QSize(c.width, c.height), c.textScale);
        const std::string label = std::string(c.path) + " " + std::to_string(c.width) + "x" +
                                  std::to_string(c.height) + " @" + std::to_string(c.textScale);
        // The label names the path, the size and the scale of the failing row.
        EXPECT_EQ(navigationOf(layout), c.navigation) << label;
        EXPECT_EQ(layout.railExtended, c.extended) << label;
        // wide depends only on size, never on path: at least 768 wide and at least 480 high, with
        // both bounds included.
        EXPECT_EQ(layout.wide, c.width >= 768 && c.height >= 480) << label;
    }
}

} // namespace
