/*
 * Checks AppTheme's behaviour as tests see it: width breakpoints that scale text and component
 * metrics, text scaling of present sizes only, the base type scale, user text scale on top of the
 * width factor, high contrast, per-theme colour sets, and interpolation. The helpers rgb() and
 * size() turn hex values and optional font sizes into plain values for the expectations. The
 * parameterised suite runs each breakpoint case against two different base themes.
 */
#include "core/theme/app_theme.h"

#include <gtest/gtest.h>

namespace {

// Builds the expected colour from a 0xRRGGBB value; QColor ignores any alpha in a QRgb here, so
// the colour is opaque.
QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

// Dereferences both the style and its size, so it must only be used on styles that have a font
// size.
double size(const AppTheme& theme, TextStyle style)
{
    return *theme.textTheme[style]->fontSize;
}

// The expected metrics at one window width; `wide` marks the cases from 768 up.
struct WidthCase {
    double width;
    double bodyMedium;
    double titleLarge;
    double appBarHeight;
    double iconSize;
    bool wide;
};

// Lets gtest print a failing case by its width instead of as raw bytes.
void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << "width " << c.width;
}

class ForWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ForWidthTest, ScalesTextAndComponentMetricsFromTheBreakpoints)
{
    const WidthCase c = GetParam();
    // Two unlike bases, one light and one dark with high contrast, show the rules hold whatever
    // the base is.
    for (const AppTheme& base : {AppTheme::light(false), AppTheme::dark(true)}) {
        const AppTheme theme = AppTheme::forWidth(base, c.width);
        // The expected sizes scale the base 15 and 20 by 1.15 from 768 (17.25 and 23) and by 1.25
        // from 1200 (18.75 and 25).
        EXPECT_DOUBLE_EQ(size(theme, TextStyle::BodyMedium), c.bodyMedium) << c.width;
        EXPECT_DOUBLE_EQ(size(theme, TextStyle::TitleLarge), c.titleLarge) << c.width;
        EXPECT_DOUBLE_EQ(theme.appBarHeight(), c.appBarHeight) << c.width;
        EXPECT_DOUBLE_EQ(theme.iconSize(), c.iconSize) << c.width;

        const ButtonStyle outlined = theme.outlinedButtonStyle();
        const ButtonStyle raised = theme.raisedButtonStyle();
        // Outlined buttons fill the width only below 768, while raised buttons keep the flag the
        // base theme gave them.
        EXPECT_EQ(outlined.fullWidth, !c.wide) << c.width;
        EXPECT_TRUE(raised.fullWidth) << "raised buttons stay as built";
        EXPECT_DOUBLE_EQ(raised.minHeight, 48);
        EXPECT_EQ(outlined.radius, 10.0);
        if (c.wide) {
            for (const ButtonStyle& b : {outlined, theme.filledButtonStyle(), theme.textButtonStyle()}) {
                EXPECT_DOUBLE_EQ(b.minWidth, 48);
                EXPECT_DOUBLE_EQ(b.minHeight, 52);
                EXPECT_FALSE(b.fullWidth);
            }
            EXPECT_TRUE(theme.components.navigationRail.has_value());
        } else {
            EXPECT_DOUBLE_EQ(outlined.minHeight, 48);
            // Below the first breakpoint forWidth returns a theme equal to the base in every
            // field.
            EXPECT_EQ(theme, base) << "below 768 the theme is returned unchanged";
        }
        // The line-height factor is kept, so line heights follow the size.
        EXPECT_DOUBLE_EQ(theme.lineHeight(TextStyle::BodyMedium), c.bodyMedium * 23.0 / 15.0);
        // Colours, card and text field metrics stay as built.
        EXPECT_EQ(theme.colorScheme, base.colorScheme);
        EXPECT_EQ(theme.components.card, base.components.card);
        EXPECT_EQ(theme.components.textField, base.components.textField);
    }
}

// Each breakpoint is tested on both sides of its edge (767 and 768, 1199 and 1200), along with the
// extremes 0 and 2560.
INSTANTIATE_TEST_SUITE_P(
    Breakpoints, ForWidthTest,
    ::testing::Values(WidthCase{0, 15, 20, 56, 24, false}, WidthCase{767, 15, 20, 56, 24, false},
                      WidthCase{768, 17.25, 23, 88, 28, true}, WidthCase{1199, 17.25, 23, 88, 28, true},
                      WidthCase{1200, 18.75, 25, 88, 28, true}, WidthCase{2560, 18.75, 25, 88, 28, true}),
    [](const ::testing::TestParamInfo<WidthCase>& info) {
        // Names the instances "width0", "width768" and so on, so a failure shows which case
        // failed.
        return "width" + std::to_string(int(info.param.width));
    });

TEST(ScaleText, ScalesPresentSizesOnlyAndKeepsEverythingElse)
{
    // One style is removed entirely and another loses only its size, so both absent cases go
    // through _scaleText.
    TextTheme theme = AppTypography::textTheme(rgb(0x102A43));
    theme[TextStyle::LabelSmall].reset();
    theme[TextStyle::BodySmall]->fontSize.reset();

    // A factor of 2 makes each expected size twice its base, for example 57 → 114 and 17 → 34.
    const TextTheme scaled = AppTheme::_scaleText(theme, 2.0);

    EXPECT_FALSE(scaled[TextStyle::LabelSmall].has_value()) << "absent styles stay absent";
    EXPECT_FALSE(scaled[TextStyle::BodySmall]->fontSize.has_value()) << "no size, nothing to scale";
    EXPECT_DOUBLE_EQ(*scaled[TextStyle::DisplayLarge]->fontSize, 114) << "toolkit default styles scale too";
    const TextStyleData& body = *scaled[TextStyle::BodyLarge];
    EXPECT_DOUBLE_EQ(*body.fontSize, 34);
    EXPECT_EQ(body.height, theme[TextStyle::BodyLarge]->height);
    EXPECT_EQ(body.weight, 400);
    EXPECT_EQ(body.family, QStringLiteral("Noto Sans"));
    EXPECT_EQ(body.color, rgb(0x102A43));
    // A factor of 1 must give back an equal theme, with no rounding drift.
    EXPECT_EQ(AppTheme::_scaleText(theme, 1.0), theme);
}

// Each row gives the base size, weight and line height in pixels at base width.
TEST(TypeScale, NineStylesWithTheirWeightsAndLineHeightsAtBaseSize)
{
    const AppTheme theme = AppTheme::light();
    struct Row {
        TextStyle style;
        double size;
        int weight;
        double line;
    };
    for (const Row& r :
         {Row{TextStyle::DisplaySmall, 32, 700, 40}, Row{TextStyle::HeadlineLarge, 28, 700, 36},
          Row{TextStyle::HeadlineMedium, 24, 600, 32}, Row{TextStyle::TitleLarge, 20, 600, 28},
          Row{TextStyle::TitleMedium, 16, 600, 24}, Row{TextStyle::BodyLarge, 17, 400, 27},
          Row{TextStyle::BodyMedium, 15, 400, 23}, Row{TextStyle::LabelLarge, 14, 600, 20},
          Row{TextStyle::LabelMedium, 12, 600, 18}}) {
        const TextStyleData style = theme.style(r.style);
        EXPECT_DOUBLE_EQ(*style.fontSize, r.size);
        EXPECT_EQ(style.weight, r.weight);
        // Compared within 1e-9 because the line height is derived from a factor, not stored.
        EXPECT_NEAR(theme.lineHeight(r.style), r.line, 1e-9);
        EXPECT_EQ(style.color, theme.colorScheme.onSurface);
    }
}

TEST(TextScale, MultipliesFontsOnTopOfTheWidthFactorButNoPadding)
{
    // Width 1200 gives the 1.25 factor, and withTextScale multiplies it again: 15 × 1.25 × 1.5 =
    // 28.125.
    const AppTheme theme = AppTheme::forWidth(AppTheme::light(), 1200).withTextScale(1.5);
    EXPECT_DOUBLE_EQ(theme.fontSize(TextStyle::BodyMedium), 15 * 1.25 * 1.5);
    // Converts the font's points to pixels at 96 dpi (pt × 96 / 72) to show the QFont carries the
    // same scaled size, within 0.01 px.
    EXPECT_NEAR(theme.font(TextStyle::BodyMedium).pointSizeF() * 96.0 / 72.0, 15 * 1.25 * 1.5, 0.01);
    // Padding and bar height keep their width-only values, showing text scale touches fonts alone.
    EXPECT_DOUBLE_EQ(theme.components.textField.horizontalPadding, 16);
    EXPECT_DOUBLE_EQ(theme.appBarHeight(), 88);
}

TEST(HighContrast, ChangesTheOutlineOnly)
{
    struct Case {
        AppTheme normal;
        AppTheme contrast;
        QColor outline;
        QColor contrastOutline;
    };
    // Each case pairs a normal and a high-contrast theme of one brightness with the two outline
    // colours expected.
    for (const Case& c : {Case{AppTheme::light(false), AppTheme::light(true), rgb(0xD5DDE5), rgb(0x102A43)},
                          Case{AppTheme::dark(false), AppTheme::dark(true), rgb(0x40505F), rgb(0xF1F5F9)}}) {
        EXPECT_EQ(c.normal.colorScheme.outline, c.outline);
        EXPECT_EQ(c.contrast.colorScheme.outline, c.contrastOutline);
        // The semantic border keeps the normal outline even in high contrast.
        EXPECT_EQ(c.contrast.semanticColors.border, c.outline);
        // Restoring the outline must make the themes equal, which proves no other field differs.
        AppTheme patched = c.contrast;
        patched.colorScheme.outline = c.outline;
        EXPECT_EQ(patched, c.normal);
    }
}

TEST(Themes, EachCarriesItsOwnColourSets)
{
    const AppTheme sepia = AppTheme::sepia();
    EXPECT_EQ(sepia.brightness, Brightness::Light);
    EXPECT_EQ(sepia.readerColors, ReaderColors::sepia());
    EXPECT_EQ(sepia.readerColors.headingAccent, rgb(0x6B4423));
    EXPECT_EQ(sepia.semanticColors.mutedText, rgb(0x7A6A52));
    EXPECT_EQ(sepia.pageBackground, rgb(0xF4ECD8));
    EXPECT_EQ(sepia.fill, rgb(0xF8F1E1));
    EXPECT_EQ(AppTheme::dark().readerColors, ReaderColors::dark());
    EXPECT_EQ(AppTheme::light().readerColors, ReaderColors::light());
    EXPECT_EQ(AppTheme::dark().color(ColorRole::PageBackground), rgb(0x0F1720));
    // Roles the schemes leave unset fall back as the views expect.
    EXPECT_EQ(sepia.color(ColorRole::SurfaceContainerHighest), rgb(0xF8F1E1));
    EXPECT_EQ(AppTheme::light().color(ColorRole::OnSurfaceVariant), rgb(0x102A43));
}

TEST(Lerp, EndpointsMidpointAndMissingOther)
{
    const AppSemanticColors light = AppSemanticColors::light();
    const AppSemanticColors dark = AppSemanticColors::dark();
    // t = 0 and t = 1 return the endpoints exactly, and a null other returns the receiver whatever
    // t is.
    EXPECT_EQ(light.lerp(&dark, 0.0), light);
    EXPECT_EQ(light.lerp(&dark, 1.0), dark);
    EXPECT_EQ(light.lerp(nullptr, 0.7), light);

    const ReaderColors reader = ReaderColors::light();
    const ReaderColors sepia = ReaderColors::sepia();
    EXPECT_EQ(reader.lerp(&sepia, 0.0), reader);
    EXPECT_EQ(reader.lerp(&sepia, 1.0), sepia);
    EXPECT_EQ(sepia.lerp(nullptr, 0.3), sepia);

    // Channel by channel: 0B5CAD → 75B7FF at a half.
    const ReaderColors darkReader = ReaderColors::dark();
    const QColor mid = reader.lerp(&darkReader, 0.5).headingAccent;
    // Per channel: (0x0B + 0x75) / 2 = 0x40, (0x5C + 0xB7) / 2 = 137.5 expected as 0x89, and (0xAD
    // + 0xFF) / 2 = 0xD6, so the half is dropped.
    EXPECT_EQ(mid, QColor(0x40, 0x89, 0xD6));
    // 255 × 0.5 = 127.5, expected as 127, consistent with the heading accent above.
    EXPECT_EQ(lerpColor(rgb(0xFFFFFF), rgb(0x000000), 0.5), QColor(127, 127, 127));

    const AppTheme a = AppTheme::light();
    const AppTheme b = AppTheme::dark();
    EXPECT_EQ(AppTheme::lerp(a, b, 0.0), a);
    EXPECT_EQ(AppTheme::lerp(a, b, 1.0), b);
    // A quarter of the way toward dark, the brightness is still that of the light end.
    EXPECT_EQ(AppTheme::lerp(a, b, 0.25).brightness, Brightness::Light);
}

} // namespace
