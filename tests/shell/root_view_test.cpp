/*
 * Tests KestralonApp, the root window. It checks how the app state (theme mode, high contrast,
 * text scale, reduced motion), the platform brightness and the window width combine into the
 * AppTheme published through ThemeController, while the current page keeps its widget and state.
 * Further tests cover the single notice for a run of refused preference saves, and how reduced
 * motion and the desktop's animation setting together drive motion's global switch. They also
 * cover theme blending, platform theme changes, the not-found page and screenshots of each rail
 * destination. Tests that switch animations on switch them off again at the end, because the
 * setting is global.
 */
#include "app.h"
#include "core/router/router.h"
#include "data/local_store/app_state_store.h"
#include "fake_desktop.h"
#include "platform_error.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "support/fakes/fake_preference_store.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "ui/kit/text.h"
#include "ui/motion.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/kestralon_app_bar.h"
#include "ui/shell/navigation_rail.h"
#include "ui/shell/page_stack_view.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/empty_state.h"
#include <QTest>
#include <QVBoxLayout>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPromise>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<AppStateStore> memoryStore()
{
    // Each call builds a fresh store over an in-memory preference store, so no saved state passes
    // from one test to the next.
    return std::make_shared<AppStateStore>(std::make_shared<fakes::FakePreferenceStore>());
}

// textScalePercent is a percentage: 150 becomes a textScale of 1.5 in the theme, as the checks
// below show.
AppState withDisplay(ThemeMode mode, bool highContrast, int textScalePercent = 100, bool reduceMotion = false)
{
    AppState state;
    state.themeMode = mode;
    state.highContrast = highContrast;
    state.textScalePercent = textScalePercent;
    state.reduceMotion = reduceMotion;
    return state;
}

TEST(RootTheme, ModeContrastWidthAndTextScale)
{
    // Under ThemeMode::system the platform brightness decides. light and dark override it, as the
    // rows with the opposite platform value show.
    struct Case {
        ThemeMode mode;
        Brightness platform;
        bool highContrast;
        Brightness expected;
        QRgb outline;
    } cases[] = {
        {ThemeMode::system, Brightness::Light, false, Brightness::Light, 0xD5DDE5},
        {ThemeMode::system, Brightness::Dark, false, Brightness::Dark, 0x40505F},
        {ThemeMode::light, Brightness::Dark, true, Brightness::Light, 0x102A43},
        {ThemeMode::dark, Brightness::Light, true, Brightness::Dark, 0xF1F5F9},
        {ThemeMode::system, Brightness::Dark, true, Brightness::Dark, 0xF1F5F9},
    };
    for (const Case& c : cases) {
        // The fixed 1280 width keeps the width scaling the same for every row, so only mode,
        // platform brightness and contrast vary.
        const AppTheme theme = KestralonApp::themeFor(withDisplay(c.mode, c.highContrast), c.platform, 1280);
        EXPECT_EQ(theme.brightness, c.expected);
        EXPECT_EQ(theme.colorScheme.outline, QColor::fromRgb(c.outline));
        // High contrast leaves the border colour set alone.
        EXPECT_EQ(theme.semanticColors.border,
                  QColor::fromRgb(c.expected == Brightness::Dark ? 0x40505F : 0xD5DDE5));
    }

    // The window width reaches the theme's width scaling (its steps are tested with the theme).
    const AppState plain = withDisplay(ThemeMode::light, false);
    // With contrast off and scale 100, themeFor gives exactly the width-scaled light theme and
    // changes nothing else.
    EXPECT_EQ(KestralonApp::themeFor(plain, Brightness::Light, 1200),
              AppTheme::forWidth(AppTheme::light(), 1200));
    // The user's factor replaces the platform's text size and multiplies every style.
    const AppTheme large =
        KestralonApp::themeFor(withDisplay(ThemeMode::light, false, 150), Brightness::Light, 767);
    EXPECT_DOUBLE_EQ(large.textScale, 1.5);
    // 22.5 is 1.5 × 15, so BodyMedium's width-scaled size at 767 wide is 15.
    EXPECT_DOUBLE_EQ(large.fontSize(TextStyle::BodyMedium), 22.5);
    EXPECT_DOUBLE_EQ(
        KestralonApp::themeFor(withDisplay(ThemeMode::light, false, 75), Brightness::Light, 767).textScale,
        0.75);
}

// The fixture registers /search, the one screen these tests open, and shows the root at 1280 ×
// 820.
struct RootFixture : testing::Test {
    platform::PluginRegistry registry;
    Providers providers{registry, memoryStore()};
    KestralonApp root{providers};

    void SetUp() override
    {
        root.screens().registerScreen(QStringLiteral("/search"),
                                      [](const RouteMatch&, Providers&) { return new QLineEdit; });
        root.resize(1280, 820);
        root.show();
    }
};

TEST_F(RootFixture, DisplaySettingsShowAtOnceAndThePageKeepsItsState)
{
    EXPECT_EQ(root.windowTitle(), QStringLiteral("TALVORIN"));
    providers.router().go(QStringLiteral("/search"));
    auto* field = qobject_cast<QLineEdit*>(root.pages()->currentPage());
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("caisse"));

    AppStateNotifier& notifier = providers.appStateNotifier();
    notifier.setThemeMode(ThemeMode::dark);
    notifier.setHighContrast(true);
    notifier.setTextScalePercent(150);
    EXPECT_EQ(ui::ThemeController::instance().theme().brightness, Brightness::Dark);
    EXPECT_EQ(ui::ThemeController::instance().theme().colorScheme.outline, QColor::fromRgb(0xF1F5F9));
    EXPECT_DOUBLE_EQ(ui::ThemeController::instance().theme().textScale, 1.5);
    // The same page object survives the three changes, so display settings restyle the page rather
    // than rebuild it.
    EXPECT_EQ(root.pages()->currentPage(), field);
    EXPECT_EQ(field->text(), QStringLiteral("caisse"));

    // The width scaling follows the window live.
    root.resize(900, 700);
    // At 900 wide BodyMedium's width-scaled size is 17.25, which is then multiplied by the user's
    // factor of 1.5.
    EXPECT_DOUBLE_EQ(ui::ThemeController::instance().theme().fontSize(TextStyle::BodyMedium), 17.25 * 1.5);
    // 900 is below the 1200 width from which the rail extends.
    EXPECT_FALSE(root.shell()->shellLayout().railExtended);
}

// The disk refuses the saves: the user is told once for a run of refused
// changes, and again only when saves fail anew after one went through.
TEST(RootNotices, SavesTheDiskRefusesAreToldOnceARun)
{
    auto prefs = std::make_shared<fakes::FakePreferenceStore>();
    const platform::PlatformError diskFull(QStringLiteral("write-failed"),
                                           QStringLiteral("No space left on device"));
    // While writeError is set, every write to the fake store fails with this error.
    prefs->writeError = diskFull;
    platform::PluginRegistry registry;
    Providers providers{registry, std::make_shared<AppStateStore>(prefs)};
    KestralonApp root{providers};
    root.resize(1280, 820);
    root.show();
    // Counts only visible message boxes that carry the save-refused text, so closed notices and
    // any other dialogs are ignored.
    const auto notices = [&] {
        QList<QMessageBox*> shown;
        for (QMessageBox* box : root.findChildren<QMessageBox*>()) {
            if (box->isVisible() && box->text() == KestralonApp::saveRefusedNotice)
                shown.append(box);
        }
        return shown;
    };
    AppStateNotifier& notifier = providers.appStateNotifier();
    // Each change waits for its write, refused, before the next.
    const auto change = [&](int percent) {
        // Taking writeCount first lets the wait tell this change's write apart from earlier ones.
        const int writes = prefs->writeCount;
        notifier.setTextScalePercent(percent);
        EXPECT_TRUE(test::waitUntil([&] { return prefs->writeCount > writes; }));
        // Lets the refused save reach the root window, and any notice appear, before the next
        // change.
        QCoreApplication::processEvents();
    };

    for (const int percent : {110, 120, 130})
        change(percent);
    // Three refused saves in a row raise a single notice.
    ASSERT_EQ(notices().size(), 1);
    test::grabToPng(*notices().first(), QStringLiteral("save_refused_notice"));
    // Closing it means the later count sees only notices raised afterwards.
    notices().first()->close();

    // One save that goes through ends the run, so the next refusal may notify again.
    prefs->writeError.reset();
    change(140);
    EXPECT_TRUE(notices().isEmpty());
    prefs->writeError = diskFull;
    change(150);
    change(160);
    // 150 and 160 both fail, but they form one new run and raise one new notice.
    EXPECT_EQ(notices().size(), 1);
}

TEST(RootMotion, ReducedMotionSwitchesAnimationsOffElseThePlatformSettingHolds)
{
    platform::PluginRegistry registry;
    Providers providers{registry, memoryStore()};
    for (const bool platformAnimations : {true, false}) {
        // The desktop's own setting: absent, or switched off.
        test::FakeDesktop desktop(platformAnimations ? std::nullopt : std::optional<QByteArray>("false"),
                                  std::nullopt);
        // Animations are switched on first, so the value checked next can only come from the
        // desktop's answer.
        motion::setAnimationsEnabled(true);
        QFuture<bool> desktopRead = motion::readDesktopAnimations();
        // The root receives the desktop's answer as a future. The same Providers serve both
        // passes.
        KestralonApp root{providers, nullptr, desktopRead};
        desktopRead.waitForFinished();
        QCoreApplication::processEvents(); // the answer is applied from the event loop
        EXPECT_EQ(motion::animationsEnabled(), platformAnimations);
        providers.appStateNotifier().setReduceMotion(true);
        EXPECT_FALSE(motion::animationsEnabled());
        providers.appStateNotifier().setReduceMotion(false);
        // Turning reduced motion off restores the desktop's value, not simply true.
        EXPECT_EQ(motion::animationsEnabled(), platformAnimations);
    }
    motion::setAnimationsEnabled(false);
}

TEST(RootMotion, TheViewIsBuiltBeforeTheDesktopAnswersAndFollowsTheAnswerOnArrival)
{
    platform::PluginRegistry registry;
    Providers providers{registry, memoryStore()};
    motion::setAnimationsEnabled(true);
    QPromise<bool> desktop;
    desktop.start();
    // The future is still pending when the root is built, so construction does not wait for it,
    // and animations keep their current value until the answer comes.
    KestralonApp root{providers, nullptr, desktop.future()};
    EXPECT_TRUE(motion::animationsEnabled());
    desktop.addResult(false);
    desktop.finish();
    // The answer is applied from the event loop, so animations change only once events are
    // processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(motion::animationsEnabled());
    // Reduced motion switched off again cannot bring back what the desktop refused.
    providers.appStateNotifier().setReduceMotion(true);
    providers.appStateNotifier().setReduceMotion(false);
    EXPECT_FALSE(motion::animationsEnabled());
    motion::setAnimationsEnabled(false);
}

TEST(RootMotion, ThemeModeAndContrastBlendOver200MsUnlessMotionIsReduced)
{
    platform::PluginRegistry registry;
    Providers providers{registry, memoryStore()};
    test::FakeDesktop desktop(std::nullopt, std::nullopt);
    motion::setAnimationsEnabled(true);
    {
        KestralonApp root{providers};
        root.resize(1280, 820);
        root.show();
        auto& controller = ui::ThemeController::instance();
        AppStateNotifier& notifier = providers.appStateNotifier();

        notifier.setThemeMode(ThemeMode::dark);
        // A theme mode change starts a blend towards the target rather than switching at once.
        // Setting progress to 1.0 finishes it, so the next checks start from a settled theme.
        EXPECT_TRUE(controller.isAnimating());
        EXPECT_EQ(controller.target().brightness, Brightness::Dark);
        controller.setAnimationProgress(1.0);

        // Text size shows at once, even with animations on.
        notifier.setTextScalePercent(125);
        EXPECT_FALSE(controller.isAnimating());
        EXPECT_DOUBLE_EQ(controller.theme().textScale, 1.25);

        // With reduced motion on, the contrast change lands at once: no blend, and the outline
        // already has its high-contrast value.
        notifier.setReduceMotion(true);
        notifier.setHighContrast(true);
        EXPECT_FALSE(controller.isAnimating());
        EXPECT_EQ(controller.theme().colorScheme.outline, QColor::fromRgb(0xF1F5F9));
    }
    motion::setAnimationsEnabled(false);
}

TEST_F(RootFixture, APlatformThemeChangeKeepsTheChosenTheme)
{
    providers.appStateNotifier().setThemeMode(ThemeMode::dark);
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    QEvent change(QEvent::ThemeChange);
    // sendEvent delivers the ThemeChange synchronously, and processEvents then runs anything the
    // root posted in response. The user's dark choice and both palettes must come out unchanged.
    QCoreApplication::sendEvent(&root, &change);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::ThemeController::instance().theme().brightness, Brightness::Dark);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), window);
    EXPECT_EQ(root.shell()->palette().color(QPalette::Window), window);
}

TEST_F(RootFixture, UnknownPathsShowTheNotFoundPage)
{
    providers.router().push(QStringLiteral("/nulle-part"));
    // The not-found page holds an EmptyState whose message quotes the unknown path between
    // guillemets padded with non-breaking spaces.
    auto* view = root.pages()->currentPage()->findChild<ui::EmptyState*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleText()->text(), QStringLiteral("Page introuvable"));
    EXPECT_EQ(view->messageText()->text(),
              QStringLiteral("Aucune page ne correspond à l’adresse «\u00A0/nulle-part\u00A0»."));
    QCoreApplication::processEvents();
    test::grabToPng(root, QStringLiteral("not_found_page"));
    QTest::mouseClick(
        root.pages()->currentPage()->findChild<QAbstractButton*>(QStringLiteral("notFoundHome")),
        Qt::LeftButton);
    EXPECT_EQ(providers.router().currentLocation(), QStringLiteral("/"));
    // The home button replaces the stack with "/", so nothing is left to pop.
    EXPECT_FALSE(providers.router().canPop());
}

} // namespace

namespace {

// A stand-in page for a destination: its app bar and a card of text.
QWidget* destinationPage(Providers& providers, const QString& title, const QString& subtitle)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new KestralonAppBar(providers, title, subtitle));
    auto* body = new ui::Text(QStringLiteral("Contenu de la page « %1 »").arg(title), TextStyle::BodyLarge);
    body->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(body);
    layout->addStretch();
    return page;
}

TEST(ShellScreens, EachDestinationInLightAndDarkAtBothWindowSizes)
{
    platform::PluginRegistry registry;
    Providers providers{registry, memoryStore()};
    // Listed in the rail's button order: the loop below clicks the rail's index-th button and
    // expects this route.
    const std::pair<const char*, const char*> destinations[] = {
        {"/", "Accueil"}, {"/reference", "Référentiel"}, {"/learn", "S'entraîner"}};
    KestralonApp root{providers};
    for (const auto& [route, title] : destinations) {
        const QString name = QString::fromUtf8(title);
        // name is captured by value because the builder runs later, whenever the route is shown.
        root.screens().registerScreen(QString::fromUtf8(route), [name](const RouteMatch&, Providers& p) {
            return destinationPage(p, name, QStringLiteral("Sous-titre de la page"));
        });
    }
    // A signed-in profile, so the avatar shows initials in the screenshots.
    providers.appStateNotifier().setProfile(UserProfile{QStringLiteral("Camille"), QStringLiteral("c@x.fr")});
    root.show();
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        providers.appStateNotifier().setThemeMode(mode);
        for (const QSize size : {QSize(1280, 820), QSize(820, 600)}) {
            root.resize(size);
            for (int index = 0; index < 3; ++index) {
                const auto& [route, title] = destinations[index];
                // Buttons are taken by position among the rail's children, so indexes 0 to 2 must
                // line up with the destinations table.
                auto* destination = root.shell()->rail()->findChildren<QAbstractButton*>().at(index);
                QTest::mouseClick(destination, Qt::LeftButton);
                EXPECT_EQ(providers.router().currentLocation(), QString::fromUtf8(route));
                EXPECT_EQ(root.shell()->rail()->selectedIndex(), index);
                EXPECT_TRUE(root.shell()->rail()->isVisible());
                // The rail extends only from 1200 wide, so at 820 × 600 it shows but stays
                // collapsed.
                EXPECT_EQ(root.shell()->rail()->isExtended(), size.width() >= 1200);
                QCoreApplication::processEvents(); // palettes and layouts settle before the frame
                test::grabToPng(root, QStringLiteral("shell_%1_%2x%3_%4")
                                          .arg(mode == ThemeMode::dark ? u"dark" : u"light")
                                          .arg(size.width())
                                          .arg(size.height())
                                          .arg(index));
            }
        }
    }
}

} // namespace
