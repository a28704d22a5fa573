/*
 * Exercises KestralonAppBar inside a real shown window: eliding a long title, the order and
 * spacing of title, subtitle, avatar and actions, and back-button navigation through the Router.
 * It also checks the bar height the theme picks for the window width. The fixture builds Providers
 * on an in-memory preference store so profile changes reach the avatar, and it resets the shared
 * ThemeController to the light theme at 900 wide before each test. Parts are found by object name,
 * so renaming them in the bar breaks these tests.
 */
#include "core/router/router.h"
#include "data/local_store/app_state_store.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "support/fakes/fake_preference_store.h"
#include "support/screenshot.h"
#include "ui/kit/icon_button.h"
#include "ui/shell/kestralon_app_bar.h"
#include "ui/theme/theme_controller.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct AppBarFixture : testing::Test {
    platform::PluginRegistry registry;
    // Providers takes the registry declared just above, and members are built in declaration
    // order, so registry must stay first.
    Providers providers{registry,
                        std::make_shared<AppStateStore>(std::make_shared<fakes::FakePreferenceStore>())};
    Router& router = providers.router();
    QWidget window;

    void SetUp() override
    {
        // ThemeController is a single shared instance, so without this reset a theme set by one
        // test, such as the narrow one below, would carry into the next.
        ui::ThemeController::instance().setTheme(AppTheme::forWidth(AppTheme::light(), 900), false);
    }

    // Puts the bar at the top of the window with no margins and a stretch below it, so the bar
    // keeps its own height. The window is shown at 900 wide so every geometry read is real.
    KestralonAppBar* bar(const QString& subtitle, bool showBack, const QList<QWidget*>& actions = {})
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* appBar = new KestralonAppBar(providers, QStringLiteral("Accueil"), subtitle, showBack, actions);
        layout->addWidget(appBar);
        layout->addStretch();
        window.resize(900, 200);
        window.show();
        return appBar;
    }
    // Returns null when no QLabel has that object name, which the tests use to check that a part
    // is absent.
    QLabel* label(QWidget* in, const char* name) { return in->findChild<QLabel*>(QString::fromLatin1(name)); }
};

// A greeting longer than the bar (a first name typed without spaces) is cut
// with "…" inside the bar and read whole.
TEST_F(AppBarFixture, LongTitleIsCutInTheBarAndReadWhole)
{
    KestralonAppBar* appBar = bar(QStringLiteral("Que recherchez-vous ?"), false);
    const QString greeting =
        QStringLiteral("Bonjour, Jean_Baptiste_Emmanuel_Kouadio_Ndiaye_Yapo_Traoré_Koné_Diallo_Ouattara");
    appBar->setTitle(greeting);
    // The short wait lets the window handle the layout and resize events before the elided text is
    // read.
    QTest::qWait(20);
    QLabel* title = label(appBar, "appBarTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
    // Maps the label's right edge into bar coordinates: the cut title must not run past the bar's
    // width.
    EXPECT_LE(title->mapTo(appBar, QPoint(title->width(), 0)).x(), appBar->width());
    // A size hint no wider than the label shows that the elided text fits the room it was given.
    EXPECT_LE(title->sizeHint().width(), title->width());
    EXPECT_EQ(appBar->title(), greeting);
    EXPECT_EQ(title->accessibleName(), greeting);
    EXPECT_EQ(title->toolTip(), greeting);
}

TEST_F(AppBarFixture, TitleSubtitleAvatarAndActionsInOrder)
{
    auto* search = new ui::IconButton(QStringLiteral("search"), QStringLiteral("Rechercher"));
    KestralonAppBar* appBar = bar(QStringLiteral("Bon retour"), false, {search});
    EXPECT_EQ(appBar->height(), 88); // the wide theme's bar height

    QLabel* title = label(appBar, "appBarTitle");
    QLabel* subtitle = label(appBar, "appBarSubtitle");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Accueil"));
    EXPECT_EQ(title->mapTo(appBar, QPoint(0, 0)).x(), 16);
    EXPECT_EQ(subtitle->text(), QStringLiteral("Bon retour"));
    EXPECT_EQ(subtitle->palette().color(QPalette::WindowText), QColor::fromRgb(0x52667A));
    EXPECT_EQ(appBar->findChild<QWidget*>(QStringLiteral("appBarBack")), nullptr);

    auto* avatar = appBar->findChild<AppBarAvatar*>();
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->initials().isEmpty()); // signed out: the person icon
    // The avatar's 34 × 34 box stands 8 before the first action.
    EXPECT_EQ(avatar->geometry().right() - AppBarAvatar::overhang + 1 + 8, search->x());
    // The last action ends flush with the bar's right edge.
    EXPECT_EQ(search->geometry().right(), appBar->width() - 1);
    test::grabToPng(window, QStringLiteral("app_bar_signed_out"));

    // Surrounding spaces and a lower-case accented first letter, so "ÉL" shows the avatar trims
    // and upper-cases the same way initialsOfName does.
    providers.appStateNotifier().setProfile(
        UserProfile{QStringLiteral("  élodie Martin "), QStringLiteral("e@x.fr")});
    EXPECT_EQ(avatar->initials(), QStringLiteral("ÉL"));
    test::grabToPng(window, QStringLiteral("app_bar_signed_in"));
    providers.appStateNotifier().signOut();
    EXPECT_TRUE(avatar->initials().isEmpty());

    // Pushing /learn first leaves a page to pop. canPop being false after the click shows that the
    // avatar replaces the whole stack with /profile rather than pushing onto it.
    router.push(QStringLiteral("/learn"));
    QTest::mouseClick(avatar, Qt::LeftButton);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/profile"));
    EXPECT_FALSE(router.canPop());
}

TEST_F(AppBarFixture, BackModePopsWhenAPageLiesBelowElseGoesHome)
{
    // With showBack set there is no avatar and no subtitle label.
    KestralonAppBar* appBar = bar(QString(), true);
    EXPECT_EQ(appBar->findChild<AppBarAvatar*>(), nullptr);
    EXPECT_EQ(label(appBar, "appBarSubtitle"), nullptr);
    auto* back = appBar->findChild<QAbstractButton*>(QStringLiteral("appBarBack"));
    ASSERT_NE(back, nullptr);

    // go then push leaves /reference below the pushed page, so back pops to it. After go to a
    // single page nothing lies below, and back goes to "/".
    router.go(QStringLiteral("/reference"));
    router.push(QStringLiteral("/reference/accounts?view=class"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/reference"));

    router.go(QStringLiteral("/reference/accounts"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/"));
    test::grabToPng(window, QStringLiteral("app_bar_back"));
}

TEST_F(AppBarFixture, NarrowWindowsKeepTheDefaultBarHeight)
{
    // 700 wide gives the default 56-pixel bar. After the switch to 1200, processEvents lets the
    // bar take the new theme and grow to 88.
    ui::ThemeController::instance().setTheme(AppTheme::forWidth(AppTheme::light(), 700), false);
    KestralonAppBar* appBar = bar(QString(), false);
    EXPECT_EQ(appBar->height(), 56);
    ui::ThemeController::instance().setTheme(AppTheme::forWidth(AppTheme::light(), 1200), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(appBar->height(), 88);
}

TEST(AppBarInitials, FromTheProfileName)
{
    // _initials is static and takes a UserProfile, so it is checked without building any widget.
    EXPECT_EQ(KestralonAppBar::_initials(UserProfile{QStringLiteral(" camille "), QString()}),
              QStringLiteral("CA"));
    EXPECT_EQ(KestralonAppBar::_initials(UserProfile{QStringLiteral("\u2003"), QString()}),
              QStringLiteral("?"));
}

} // namespace
