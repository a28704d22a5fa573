/*
 * Drives the profile's accessibility page inside a full test application. The theme-mode control,
 * the text-size step slider, three switches and the reset button each write to the
 * AppStateNotifier state. The test checks that each change reaches the theme the whole window
 * uses, the global animation flag and the page's own controls. Keyboard order and persistence
 * across a restart through a FilePreferenceStore file are covered last. Helpers find controls by
 * their visible title or text, as a user would.
 */
#include "plugins/file_preference_store.h"
#include "screen_fixture.h"
#include "support/screenshot.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/step_slider.h"
#include "ui/kit/switch_row.h"
#include "ui/kit/text.h"
#include "ui/motion.h"
#include "ui/screens/profile/accessibility_screen.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Reads the theme from the ThemeController singleton rather than from the page, so the checks see
// what the whole application is drawn with.
const AppTheme& shownTheme()
{
    return ui::ThemeController::instance().theme();
}

// The accessibility page, opened through the router as the profile does.
AccessibilityScreen* openPage(Router& router, KestralonApp& root)
{
    // go leaves "/profile" as the only page and push stacks the accessibility page on it. After
    // settling, qobject_cast gives nullptr if another screen is on top, which callers assert
    // against.
    router.go(QStringLiteral("/profile"));
    router.push(QStringLiteral("/profile/accessibility"));
    test::TestApp::settle();
    return qobject_cast<AccessibilityScreen*>(root.pages()->currentPage());
}

// Returns the first switch row whose title matches exactly, or nullptr when none does.
ui::SwitchRow* switchRow(QWidget* page, const QString& title)
{
    for (auto* row : page->findChildren<ui::SwitchRow*>())
        if (row->title() == title)
            return row;
    return nullptr;
}

// Returns an empty string when no visible line carries the prefix, so a failed comparison shows
// what was expected against nothing.
QString sizeLine(QWidget* page)
{
    for (const QString& text : test::visibleTexts(page))
        if (text.startsWith(QStringLiteral("Taille du texte : ")))
            return text;
    return {};
}

// QFontInfo reports the pixel size the preview's font resolves to, which follows the text scale
// applied to the window.
int previewPixelSize(QWidget* page)
{
    return QFontInfo(page->findChild<ui::Text*>(QStringLiteral("textSizePreview"))->font()).pixelSize();
}

TEST(AccessibilityScreen, EachControlChangesTheWholeWindowAtOnce)
{
    test::TestApp app;
    AccessibilityScreen* page = openPage(app.router(), *app.root);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(app.router().currentLocation(), "/profile/accessibility");
    EXPECT_TRUE(test::findText(page, "Lecture et accessibilité"));
    EXPECT_TRUE(test::findText(page, "Aperçu du texte à cette taille."));

    auto* modes = page->findChild<ui::SegmentedControl*>();
    EXPECT_EQ(modes->labels(), (QStringList{"Système", "Clair", "Sombre"}));
    EXPECT_EQ(modes->selectedIndex(), 0);
    // Clicking the centre of segment 2, "Sombre", must set dark mode in the state and the dark
    // theme at once.
    test::click(modes, modes->segmentRect(2).center());
    EXPECT_EQ(app.notifier().state().themeMode, ThemeMode::dark);
    EXPECT_EQ(shownTheme().brightness, Brightness::Dark);
    EXPECT_EQ(modes->selectedIndex(), 2);
    test::click(modes, modes->segmentRect(1).center());
    EXPECT_EQ(app.notifier().state().themeMode, ThemeMode::light);
    EXPECT_EQ(shownTheme().brightness, Brightness::Light);

    // A drag from 100 to 200 stores every step it crosses, in turn.
    auto* slider = page->findChild<ui::StepSlider*>();
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(sizeLine(page), "Taille du texte : 100%");
    const int before = previewPixelSize(page);
    QList<int> stored;
    // With the page as context object, the lambda is dropped with the page. Each stateChanged
    // appends the stored percent, so the list shows every intermediate write.
    QObject::connect(&app.notifier(), &AppStateNotifier::stateChanged, page,
                     [&](const AppState& state) { stored.append(state.textScalePercent); });
    // Pressing at step 2, the current one, stores nothing; moving through steps 3, 4 and 5 then
    // stores 125, 150 and 200 in that order.
    QTest::mousePress(slider, Qt::LeftButton, {}, slider->positionOf(2).toPoint());
    for (int position = 3; position <= 5; ++position)
        QTest::mouseMove(slider, slider->positionOf(position).toPoint());
    QTest::mouseRelease(slider, Qt::LeftButton, {}, slider->positionOf(5).toPoint());
    EXPECT_EQ(stored, (QList<int>{125, 150, 200}));
    EXPECT_EQ(sizeLine(page), "Taille du texte : 200%");
    // The theme scale is the percent over 100: 200 gives 2.0.
    EXPECT_DOUBLE_EQ(shownTheme().textScale, 2.0);
    // The page's own text grows with the rest of the window.
    EXPECT_GE(previewPixelSize(page), 2 * before - 1);

    test::click(switchRow(page, "Thème de lecture sépia"));
    test::click(switchRow(page, "Contraste renforcé"));
    test::click(switchRow(page, "Réduire les animations"));
    // state is a reference into the notifier, so the checks after the reset read the new values
    // through it.
    const AppState& state = app.notifier().state();
    EXPECT_TRUE(state.readingSepia);
    EXPECT_TRUE(state.highContrast);
    EXPECT_TRUE(state.reduceMotion);
    // Light mode is still the one chosen above, so with high contrast on, the outline must equal
    // that of AppTheme::light(true).
    EXPECT_EQ(shownTheme().colorScheme.outline, AppTheme::light(true).colorScheme.outline);
    EXPECT_TRUE(switchRow(page, "Contraste renforcé")->isChecked());
    EXPECT_TRUE(test::findText(
        page, "Fond chaud et faible contraste sur les écrans de lecture — fatigue moins les yeux."));

    // The reset brings every default back at once, without a question.
    test::click(test::findText<QAbstractButton>(page, "Réinitialiser"));
    // The reset must bring back system mode, 100%, every switch off, the slider at step 2 and the
    // preview at its first size.
    EXPECT_EQ(state.themeMode, ThemeMode::system);
    EXPECT_EQ(state.textScalePercent, 100);
    EXPECT_FALSE(state.readingSepia || state.highContrast || state.reduceMotion);
    EXPECT_EQ(modes->selectedIndex(), 0);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(sizeLine(page), "Taille du texte : 100%");
    EXPECT_EQ(previewPixelSize(page), before);
    for (const char* title : {"Thème de lecture sépia", "Contraste renforcé", "Réduire les animations"})
        EXPECT_FALSE(switchRow(page, title)->isChecked()) << title;
    // Resetting keeps the router on the same page.
    EXPECT_EQ(app.router().currentLocation(), "/profile/accessibility");
}

TEST(AccessibilityScreen, ReducedMotionStopsTheAnimationsOfTheWholeApplication)
{
    // Animations are enabled for this test and disabled again at its end; the inner block destroys
    // the app before that.
    motion::setAnimationsEnabled(true);
    {
        test::TestApp app;
        AccessibilityScreen* page = openPage(app.router(), *app.root);
        ASSERT_NE(page, nullptr);
        // Each click flips the global flag in motion, not only this page's.
        test::click(switchRow(page, "Réduire les animations"));
        EXPECT_FALSE(motion::animationsEnabled());
        test::click(switchRow(page, "Réduire les animations"));
        EXPECT_TRUE(motion::animationsEnabled());
    }
    motion::setAnimationsEnabled(false);
}

TEST(AccessibilityScreen, AStoredSizeOffTheStepsShowsAsItIsWithTheSliderAtItsStart)
{
    test::TestApp app;
    // 110% lies between steps and is set before the page opens: the label shows it unchanged while
    // the slider sits at step 0.
    app.notifier().setTextScalePercent(110);
    AccessibilityScreen* page = openPage(app.router(), *app.root);
    ASSERT_NE(page, nullptr);
    auto* slider = page->findChild<ui::StepSlider*>();
    EXPECT_EQ(sizeLine(page), "Taille du texte : 110%");
    EXPECT_EQ(slider->value(), 0);
    // Moving the slider replaces it by a step.
    slider->setFocus();
    // Right moves from step 0 to step 1, which stores 90% in place of the 110.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(app.notifier().state().textScalePercent, 90);
    EXPECT_EQ(sizeLine(page), "Taille du texte : 90%");
}

TEST(AccessibilityScreen, TheKeyboardReachesAndWorksEveryControl)
{
    test::TestApp app;
    AccessibilityScreen* page = openPage(app.router(), *app.root);
    ASSERT_NE(page, nullptr);
    auto* modes = page->findChild<ui::SegmentedControl*>();
    auto* slider = page->findChild<ui::StepSlider*>();
    // Tab from the back arrow walks the page in reading order.
    QWidget* focused = page->findChild<ui::IconButton*>();
    focused->setFocus();
    // Presses Tab on whatever has focus and returns the widget that holds focus next, so each call
    // checks one step of the order.
    const auto tab = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(tab(), modes);
    // Right on the mode control moves from Système to Clair.
    QTest::keyClick(modes, Qt::Key_Right);
    EXPECT_EQ(app.notifier().state().themeMode, ThemeMode::light);
    EXPECT_EQ(tab(), slider);
    // Right on the slider moves from step 2, 100%, to step 3, 125%.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(app.notifier().state().textScalePercent, 125);
    QWidget* sepia = tab();
    EXPECT_EQ(sepia, switchRow(page, "Thème de lecture sépia"));
    QTest::keyClick(sepia, Qt::Key_Space);
    EXPECT_TRUE(app.notifier().state().readingSepia);
    EXPECT_EQ(tab(), switchRow(page, "Contraste renforcé"));
    EXPECT_EQ(tab(), switchRow(page, "Réduire les animations"));
    QWidget* reset = tab();
    EXPECT_EQ(test::textOf(reset), "Réinitialiser");
    // Space on the reset button must restore 100% and turn sepia off.
    QTest::keyClick(reset, Qt::Key_Space);
    EXPECT_EQ(app.notifier().state().textScalePercent, 100);
    EXPECT_FALSE(app.notifier().state().readingSepia);
}

TEST(AccessibilityScreen, EverySettingSurvivesARestartReadBackFromTheSavedFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preferences.json"));
    {
        auto file = plugins::FilePreferenceStore::openFile(path);
        platform::PluginRegistry registry;
        // Builds its own providers over an AppStateStore on the file, so that a second run below
        // can open the same file.
        Providers providers(registry, std::make_shared<AppStateStore>(file));
        KestralonApp root(providers);
        root.resize(1280, 820);
        root.show();
        AccessibilityScreen* page = openPage(providers.router(), root);
        ASSERT_NE(page, nullptr);
        auto* modes = page->findChild<ui::SegmentedControl*>();
        test::click(modes, modes->segmentRect(2).center());
        auto* slider = page->findChild<ui::StepSlider*>();
        // Clicking step 4 sets 150%, the value expected in the file.
        test::click(slider, slider->positionOf(4).toPoint());
        for (const char* title : {"Thème de lecture sépia", "Contraste renforcé", "Réduire les animations"})
            test::click(switchRow(page, title));
        // Waits for pending writes before the scope ends and the file is read.
        file->waitForWrites();
    }

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is a JSON object whose "kestralon:v1" entry holds the state as a JSON string, which
    // is parsed a second time below.
    const QJsonObject entries = QJsonDocument::fromJson(saved.readAll()).object();
    const auto json =
        nlohmann::json::parse(entries.value(QStringLiteral("kestralon:v1")).toString().toStdString());
    EXPECT_EQ(json.at("theme_mode"), "dark");
    EXPECT_EQ(json.at("text_scale_percent"), 150);
    EXPECT_EQ(json.at("reading_sepia"), true);
    EXPECT_EQ(json.at("high_contrast"), true);
    EXPECT_EQ(json.at("reduce_motion"), true);

    // A new run on the same file opens dark, high-contrast and at 150 %.
    platform::PluginRegistry registry;
    Providers providers(registry,
                        std::make_shared<AppStateStore>(plugins::FilePreferenceStore::openFile(path)));
    KestralonApp root(providers);
    root.resize(1280, 820);
    root.show();
    // Dark mode, high contrast and the 1.5 scale are checked before the page opens, so the saved
    // state must already be applied at startup.
    EXPECT_EQ(shownTheme().brightness, Brightness::Dark);
    EXPECT_EQ(shownTheme().colorScheme.outline, AppTheme::dark(true).colorScheme.outline);
    EXPECT_DOUBLE_EQ(shownTheme().textScale, 1.5);
    AccessibilityScreen* page = openPage(providers.router(), root);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<ui::SegmentedControl*>()->selectedIndex(), 2);
    EXPECT_EQ(page->findChild<ui::StepSlider*>()->value(), 4);
    EXPECT_EQ(sizeLine(page), "Taille du texte : 150%");
    for (const char* title : {"Thème de lecture sépia", "Contraste renforcé", "Réduire les animations"})
        EXPECT_TRUE(switchRow(page, title)->isChecked()) << title;
}

} // namespace
