// Applying themes live: the root theme, its blend, and subtree scopes.

#include "ui/kit/bottom_sheet.h"
#include "ui/kit/text.h"
#include "ui/kit/text_field.h"
#include "ui/motion.h"
#include "ui/theme/theme_controller.h"
#include "ui/theme/theme_scope.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using ui::ThemeController;

class ThemeApplicationTest : public ::testing::Test {
protected:
    // The controller is one shared instance. Each test therefore starts and ends on light, without
    // a blend, and TearDown also turns off the animations that some tests turn on.
    void SetUp() override { controller().setTheme(AppTheme::light(), false); }
    void TearDown() override
    {
        motion::setAnimationsEnabled(false);
        controller().setTheme(AppTheme::light(), false);
    }
    static ThemeController& controller() { return ThemeController::instance(); }
};

TEST_F(ThemeApplicationTest, AChangeShowsAtOnceOnAnOpenPageAndKeepsItsState)
{
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* title = new ui::Text("Lecture et accessibilité", TextStyle::TitleLarge);
    auto* field = new ui::TextField("Nom");
    auto* stock = new QLineEdit;
    column->addWidget(title);
    column->addWidget(field);
    column->addWidget(stock);
    page.show();
    QApplication::setActiveWindow(&page);
    field->setText("Camille");
    field->setFocus();
    stock->setText("brouillon");
    QApplication::processEvents();
    // The spy is created after the page is set up, so it counts only the theme changes made below.
    QSignalSpy changed(&controller(), &ThemeController::themeChanged);

    const AppTheme dark = AppTheme::forWidth(AppTheme::dark(true), 1200).withTextScale(1.5);
    controller().setTheme(dark, false);
    QApplication::processEvents();

    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(controller().theme(), dark);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor::fromRgb(0x0F1720));
    EXPECT_EQ(stock->palette().color(QPalette::Text), QColor::fromRgb(0xF1F5F9))
        << "stock widgets take the palette";
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor::fromRgb(0xF1F5F9));
    // pointSizeF() × 96 / 72 converts points to pixels. TitleLarge is 20, and it is multiplied by
    // the 1.25 factor for a 1200-wide window and by the 1.5 text scale, giving 37.5 px.
    EXPECT_NEAR(title->font().pointSizeF() * 96 / 72, 20 * 1.25 * 1.5, 0.01) << "width factor × text scale";
    // The field's text, its inner line edit's focus and the stock widget's text all survive the
    // change. The widgets are restyled in place, not rebuilt.
    EXPECT_EQ(field->text(), QStringLiteral("Camille"));
    EXPECT_TRUE(field->lineEdit()->hasFocus());
    EXPECT_EQ(stock->text(), QStringLiteral("brouillon"));

    controller().setTheme(dark, false);
    EXPECT_EQ(changed.count(), 1) << "the same theme again changes nothing";
}

TEST_F(ThemeApplicationTest, RootThemeFromTheDisplaySettings)
{
    // The width is 1200 and the last argument is a percentage: BodyMedium 15 × 1.25 × 1.5 =
    // 28.125. The expected outline equals the text colour the previous test expects under dark
    // high contrast.
    const AppTheme wide = ui::rootTheme(true, true, 1200, 150);
    EXPECT_EQ(wide.colorScheme.outline, QColor::fromRgb(0xF1F5F9));
    EXPECT_DOUBLE_EQ(wide.fontSize(TextStyle::BodyMedium), 15 * 1.25 * 1.5);
    // A width of 767 gets no width factor, so BodyMedium is just 15 × 0.75 = 11.25.
    const AppTheme narrow = ui::rootTheme(false, true, 767, 75);
    EXPECT_EQ(narrow.colorScheme.outline, QColor::fromRgb(0x102A43));
    EXPECT_DOUBLE_EQ(narrow.fontSize(TextStyle::BodyMedium), 15 * 0.75);
    EXPECT_DOUBLE_EQ(narrow.components.textField.horizontalPadding, 16)
        << "paddings do not follow the text scale";
}

TEST_F(ThemeApplicationTest, ColoursBlendOver200msWhileSizesSwitchAtOnce)
{
    motion::setAnimationsEnabled(true);
    const AppTheme light = AppTheme::light();
    const AppTheme dark = AppTheme::dark().withTextScale(2.0);
    // Passing true starts a blend. theme() returns the mix currently shown, while target() returns
    // the end theme. The text scale takes effect at once; only the colours start from light.
    controller().setTheme(dark, true);

    ASSERT_TRUE(controller().isAnimating());
    EXPECT_EQ(controller().target(), dark);
    EXPECT_EQ(controller().theme().colorScheme, light.colorScheme) << "starts from the colours shown";
    EXPECT_DOUBLE_EQ(controller().theme().textScale, 2.0);

    // Progress is driven by hand. At 0.5, each colour and the reader colours sit halfway between
    // light and dark.
    controller().setAnimationProgress(0.5);
    EXPECT_EQ(controller().theme().colorScheme.surface,
              lerpColor(light.colorScheme.surface, dark.colorScheme.surface, 0.5));
    EXPECT_EQ(controller().theme().readerColors, light.readerColors.lerp(&dark.readerColors, 0.5));

    // The window grows mid-blend: the new sizes apply, the blend goes on.
    const AppTheme wideDark = AppTheme::forWidth(dark, 1200);
    // Setting a theme without a blend in the middle of a blend does not cancel it. The new width
    // factor applies at once (15 × 1.25 × 2.0 = 37.5), while the colours stay at the 0.5 mix.
    controller().setTheme(wideDark, false);
    EXPECT_TRUE(controller().isAnimating());
    EXPECT_DOUBLE_EQ(controller().theme().fontSize(TextStyle::BodyMedium), 15 * 1.25 * 2.0);
    EXPECT_EQ(controller().theme().colorScheme.surface,
              lerpColor(light.colorScheme.surface, dark.colorScheme.surface, 0.5));

    // At progress 1.0 the blend ends and the shown theme is the last target, including the width
    // sizing.
    controller().setAnimationProgress(1.0);
    EXPECT_FALSE(controller().isAnimating());
    EXPECT_EQ(controller().theme(), wideDark);
}

// A blend needs two things: animations enabled globally and true passed to setTheme(). Without
// either, the new theme shows immediately.
TEST_F(ThemeApplicationTest, NoBlendWithAnimationsOffOrWhenNotAsked)
{
    motion::setAnimationsEnabled(false);
    controller().setTheme(AppTheme::dark(), true);
    EXPECT_FALSE(controller().isAnimating());
    EXPECT_EQ(controller().theme(), AppTheme::dark());

    motion::setAnimationsEnabled(true);
    controller().setTheme(AppTheme::light(), false);
    EXPECT_FALSE(controller().isAnimating());
    EXPECT_EQ(controller().theme(), AppTheme::light());
}

TEST_F(ThemeApplicationTest, ScopeGivesItsSubtreeItsThemeWithTheApplicationsTextScale)
{
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* appBarTitle = new ui::Text("Compte 512", TextStyle::TitleLarge);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    auto* heading = new ui::Text("Banques", TextStyle::TitleLarge);
    bodyColumn->addWidget(heading);
    column->addWidget(appBarTitle);
    column->addWidget(body);
    page.show();

    controller().setTheme(AppTheme::forWidth(AppTheme::light(), 1200).withTextScale(1.5), false);
    // Only body and its descendants get sepia. The app-bar title, outside body, keeps the light
    // root theme.
    ui::ThemeScope::setTheme(body, AppTheme::sepia());

    EXPECT_EQ(ui::currentTheme(heading).colorScheme, AppTheme::sepia().colorScheme);
    EXPECT_EQ(ui::readerColorsOf(heading).headingAccent, QColor::fromRgb(0x6B4423));
    EXPECT_EQ(ui::currentTheme(appBarTitle).colorScheme, AppTheme::light().colorScheme)
        << "outside the scope";
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor::fromRgb(0x3B2E1F));
    // Sepia keeps the base sizes; the user's text scale still applies.
    EXPECT_NEAR(heading->font().pointSizeF() * 96 / 72, 20 * 1.5, 0.01);
    EXPECT_NEAR(appBarTitle->font().pointSizeF() * 96 / 72, 20 * 1.25 * 1.5, 0.01);

    // Changing only the root's text scale also resizes the scoped heading: 20 × 0.75 = 15 px.
    controller().setTheme(AppTheme::forWidth(AppTheme::light(), 1200).withTextScale(0.75), false);
    EXPECT_NEAR(heading->font().pointSizeF() * 96 / 72, 20 * 0.75, 0.01)
        << "a new text scale reaches the scope";

    // A sheet opened from inside the scope keeps its theme.
    auto* content = new QWidget;
    content->setFixedHeight(80);
    // The sheet is anchored on the scoped heading, so its content resolves to sepia even though it
    // is shown outside the page layout.
    ui::BottomSheet* sheet = ui::BottomSheet::show(heading, content);
    EXPECT_EQ(ui::currentTheme(content).colorScheme, AppTheme::sepia().colorScheme);
    sheet->dismiss();

    // Clearing the scope puts the subtree back on the root theme, in both the resolved colours and
    // the palette.
    ui::ThemeScope::clearTheme(body);
    EXPECT_EQ(ui::currentTheme(heading).colorScheme, AppTheme::light().colorScheme);
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor::fromRgb(0x102A43));
}

} // namespace
