/*
 * Widget tests of AppShell around a Router and a single page widget. They cover when a
 * NavigationRail or a bottom bar shows, when the rail extends, and how destinations navigate and
 * highlight from the route. They also cover full-focus routes hiding navigation and very wide
 * pages being capped and centred. The fixture's show() applies the light theme sized for the
 * window width and text scale, then resizes and shows the shell. Some cases also save screenshots.
 */
#include "core/router/router.h"
#include "support/screenshot.h"
#include "ui/kit/icon_button.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/bottom_navigation_bar.h"
#include "ui/shell/navigation_destination.h"
#include "ui/shell/navigation_rail.h"
#include "ui/theme/theme_controller.h"
#include "ui/theme/theme_scope.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// router and page are declared before shell, so both exist when shell is constructed with them.
struct ShellFixture : testing::Test {
    Router router;
    QLabel* page = new QLabel(QStringLiteral("page"));
    AppShell shell{router, page};

    // The theme is set before the resize so the layout uses the width's theme and text scale.
    void show(int width, int height, double textScale = 1.0)
    {
        ui::ThemeController::instance().setTheme(
            AppTheme::forWidth(AppTheme::light(), width).withTextScale(textScale), false);
        shell.resize(width, height);
        shell.show();
    }

    // Finds a destination by its visible label among the bar's children, or returns nullptr.
    NavigationDestination* destination(QWidget* bar, const QString& label)
    {
        for (auto* d : bar->findChildren<NavigationDestination*>())
            if (d->text() == label)
                return d;
        return nullptr;
    }
};

TEST_F(ShellFixture, RailOrBottomBarAtTheWideBounds)
{
    struct Case {
        int width, height;
        bool rail;
    } cases[] = {{768, 480, true}, {767, 480, false}, {768, 479, false}, {820, 600, true}};
    for (const Case& c : cases) {
        show(c.width, c.height);
        EXPECT_EQ(shell.rail()->isVisible(), c.rail) << c.width << "x" << c.height;
        EXPECT_EQ(shell.bottomBar()->isVisible(), !c.rail) << c.width << "x" << c.height;
        if (c.rail) {
            // Beside the rail, the page starts one pixel after the rail's width and fills the
            // height.
            EXPECT_EQ(page->x(), shell.rail()->width() + 1);
            EXPECT_EQ(page->height(), c.height);
        } else {
            EXPECT_EQ(page->x(), 0);
            // Above the bar, the page ends on the row just above it, and the bar ends on the
            // window's last row.
            EXPECT_EQ(page->geometry().bottom(), shell.bottomBar()->y() - 1);
            EXPECT_EQ(shell.bottomBar()->geometry().bottom(), c.height - 1);
            // Pending events are handled before grabbing, so the image reflects the settled
            // layout.
            QCoreApplication::processEvents();
            test::grabToPng(shell, QStringLiteral("shell_bottom_bar_%1x%2").arg(c.width).arg(c.height));
        }
    }
}

TEST_F(ShellFixture, RailExtendsFrom1200WhileTextStaysAt24PixelsOrLess)
{
    // At width 1200 the rail extends with its title at 1.5 text scale, collapses to the logo at
    // 2.0, and stays collapsed at width 1199.
    show(1200, 820, 1.5);
    EXPECT_TRUE(shell.rail()->isExtended());
    EXPECT_GE(shell.rail()->width(), NavigationRail::minExtendedWidth);
    auto* title = shell.rail()->findChild<QLabel*>(QStringLiteral("railTitle"));
    auto* logo = shell.rail()->findChild<QWidget*>(QStringLiteral("railLogo"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), QStringLiteral("TALVORIN"));
    test::grabToPng(shell, QStringLiteral("shell_1200_text150"));

    show(1200, 820, 2.0);
    EXPECT_FALSE(shell.rail()->isExtended());
    EXPECT_FALSE(title->isVisible());
    EXPECT_TRUE(logo->isVisible());
    EXPECT_GE(shell.rail()->width(), NavigationRail::minWidth);
    test::grabToPng(shell, QStringLiteral("shell_1200_text200"));

    show(1199, 820, 1.0);
    EXPECT_FALSE(shell.rail()->isExtended());
    EXPECT_LT(shell.rail()->width(), NavigationRail::minExtendedWidth);
}

// The text size changes while the shell is on screen: the rail must grow with
// its labels and the page must start after it, never under it.
TEST_F(ShellFixture, RailFitsItsLabelsAndThePageStaysBesideItAtEveryTextSize)
{
    // The cycle ends back at 1.0, so the rail must also shrink once the text gets smaller.
    for (const double scale : {1.0, 1.5, 2.0, 1.0}) {
        show(820, 600, scale);
        QCoreApplication::processEvents();
        NavigationRail* rail = shell.rail();
        ASSERT_TRUE(rail->isVisible());
        EXPECT_FALSE(rail->isExtended());
        EXPECT_GE(rail->width(), NavigationRail::minWidth) << scale;
        EXPECT_GE(page->x(), rail->geometry().right() + 1) << scale;
        // The page's right edge stays on the last column of the 820-wide window.
        EXPECT_EQ(page->geometry().right(), 819) << scale;

        const AppTheme& theme = ui::currentTheme(rail);
        // When the theme defines no rail style, the default style is used for the label fonts.
        const NavigationRailStyle style = theme.components.navigationRail.value_or(NavigationRailStyle{});
        const auto destinations = rail->findChildren<NavigationDestination*>();
        ASSERT_EQ(destinations.size(), 3);
        for (NavigationDestination* d : destinations) {
            // Selected or not, the label (drawn under the icon across the whole
            // destination) fits its width, and the destination fits the rail.
            for (TextStyle labelStyle : {style.selectedLabel, style.unselectedLabel}) {
                // Each label is measured in both the selected and unselected fonts, since either
                // may be the wider one.
                const double advance = QFontMetricsF(theme.font(labelStyle)).horizontalAdvance(d->text());
                EXPECT_LE(advance, d->width()) << d->text().toStdString() << " at " << scale;
            }
            EXPECT_GE(d->x(), 0);
            EXPECT_LE(d->geometry().right(), rail->width() - 1) << d->text().toStdString() << " at " << scale;
            EXPECT_LE(d->geometry().bottom(), rail->height() - 1)
                << d->text().toStdString() << " at " << scale;
        }
        auto* profile = rail->findChild<ui::IconButton*>(QStringLiteral("railProfileButton"));
        EXPECT_LE(profile->geometry().bottom(), rail->height() - 1) << scale;
    }
}

TEST_F(ShellFixture, DestinationsGoToTheirRouteAndHighlightFromThePath)
{
    show(1280, 820);
    // The shell starts on "/", which highlights the first destination.
    EXPECT_EQ(shell.rail()->selectedIndex(), 0);
    router.push(QStringLiteral("/search"));
    router.push(QStringLiteral("/reference/accounts?view=class"));
    // The query string does not change the match: "/reference/…" highlights index 1.
    EXPECT_EQ(shell.rail()->selectedIndex(), 1);

    QTest::mouseClick(destination(shell.rail(), QStringLiteral("S'entraîner")), Qt::LeftButton);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/learn"));
    // A destination click replaces the history, so there is nothing to pop back to.
    EXPECT_FALSE(router.canPop()); // go, not push
    EXPECT_EQ(shell.rail()->selectedIndex(), 2);

    auto* profile = shell.rail()->findChild<ui::IconButton*>(QStringLiteral("railProfileButton"));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->toolTip(), QStringLiteral("Profil et réglages"));
    QTest::mouseClick(profile, Qt::LeftButton);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/profile"));
    // "/profile" has no destination of its own, so index 0 is highlighted.
    EXPECT_EQ(shell.rail()->selectedIndex(), 0); // no profile entry: "Accueil" stands

    // The header is not a link.
    QTest::mouseClick(shell.rail()->findChild<QWidget*>(QStringLiteral("railHeader")), Qt::LeftButton);
    // Clicking the header left the location unchanged.
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/profile"));

    show(700, 600);
    // At 700 wide the bottom bar is used, with the same three destinations and the same routing.
    QTest::mouseClick(destination(shell.bottomBar(), QStringLiteral("Référentiel")), Qt::LeftButton);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/reference"));
    EXPECT_EQ(shell.bottomBar()->selectedIndex(), 1);
    EXPECT_EQ(shell.bottomBar()->findChildren<NavigationDestination*>().size(), 3);
}

TEST_F(ShellFixture, FullFocusPagesHideTheNavigationExceptReferenceReadersOnWideWindows)
{
    show(1280, 820);
    // A session question route hides both bars, and the page takes the whole window.
    router.go(QStringLiteral("/learn/session/s1/question/0"));
    EXPECT_FALSE(shell.rail()->isVisible());
    EXPECT_FALSE(shell.bottomBar()->isVisible());
    EXPECT_EQ(page->geometry(), QRect(0, 0, 1280, 820));

    router.go(QStringLiteral("/reference/textes/t1?x=1"));
    // currentPath drops the query string. A reference reader keeps the rail on a wide window.
    EXPECT_EQ(shell.currentPath(), QStringLiteral("/reference/textes/t1"));
    EXPECT_TRUE(shell.rail()->isVisible());
    EXPECT_EQ(shell.rail()->selectedIndex(), 1);

    show(700, 600);
    // The same reader at 700 wide hides both bars.
    EXPECT_FALSE(shell.rail()->isVisible());
    EXPECT_FALSE(shell.bottomBar()->isVisible());
}

TEST_F(ShellFixture, WidePagesAreCappedAt1440AndCentredFromTheTop)
{
    show(2000, 900);
    // The area is the window minus the rail and the one-pixel gap. The page is capped at 1440 and
    // centred within that area, e.g. an area of 1900 gives an offset of 230 after the gap.
    const int area = 2000 - shell.rail()->width() - 1;
    EXPECT_EQ(page->width(), 1440);
    EXPECT_EQ(page->x(), shell.rail()->width() + 1 + (area - 1440) / 2);
    EXPECT_EQ(page->y(), 0);
    EXPECT_EQ(page->height(), 900);
}

TEST(AppShellSelectedIndex, FromThePath)
{
    // Only paths under "/reference" and "/learn" select 1 and 2. Every other path, including
    // unknown ones, selects 0.
    const std::pair<const char*, int> cases[] = {
        {"/", 0},
        {"/search", 0},
        {"/profile", 0},
        {"/profile/help", 0},
        {"/library", 0},
        {"/referral", 0},
        {"/login", 0},
        {"/nowhere", 0},
        {"/reference", 1},
        {"/reference/accounts", 1},
        {"/reference/etats/b", 1},
        {"/learn", 2},
        {"/learn/results/s1", 2},
        {"/learn/guided/g", 2},
        {"/learn/certification/exam", 2},
    };
    for (const auto& [path, index] : cases)
        EXPECT_EQ(AppShell::_selectedIndex(QString::fromUtf8(path)), index) << path;
}

} // namespace
