/*
 * Holds the metrics of each component kind as plain value types. Their colours are ColorRole
 * values rather than QColor, so the same styles work under every theme and are turned into colours
 * through AppTheme::color. ComponentStyles groups one of each. An optional entry means the
 * toolkit's default, which AppTheme's accessors supply: icon size 24, toolbar height 56, and the
 * toolkit button styles. The defaulted equality operators let AppTheme compare whole themes field
 * by field.
 */
#pragma once

#include "app_typography.h"
#include "color_role.h"

#include <optional>

// Metrics of a button kind. A radius of none draws a pill.
struct ButtonStyle {
    std::optional<double> radius;
    TextStyle label = TextStyle::LabelLarge;
    // Minimum size in logical pixels; the toolkit buttons use 64 by 40 and forWidth lowers the
    // width to 48 and raises the height to 52.
    double minWidth = 64;
    double minHeight = 40;
    // Takes all the width available (the minimum width is unbounded).
    bool fullWidth = false;
    // Space on each side of the label.
    double horizontalPadding = 24;

    bool operator==(const ButtonStyle&) const = default;
};

struct AppBarStyle {
    ColorRole background = ColorRole::Surface;
    ColorRole foreground = ColorRole::OnSurface;
    double elevation = 0;
    // forWidth sets this to TitleLarge in wide themes.
    TextStyle title = TextStyle::TitleLarge;
    // None: the toolkit's default height.
    std::optional<double> toolbarHeight;

    bool operator==(const AppBarStyle&) const = default;
};

struct CardStyle {
    ColorRole background = ColorRole::Surface;
    ColorRole borderColor = ColorRole::Border;
    // Corner radius and border width, in logical pixels; the border takes the Border role.
    double radius = 14;
    double borderWidth = 1;
    double elevation = 0;

    bool operator==(const CardStyle&) const = default;
};

// Chips are pills.
struct ChipStyle {
    ColorRole background = ColorRole::Fill;
    ColorRole borderColor = ColorRole::Border;
    TextStyle label = TextStyle::LabelLarge;

    bool operator==(const ChipStyle&) const = default;
};

struct TextFieldStyle {
    ColorRole fillColor = ColorRole::Fill;
    double radius = 10;
    // False draws the field as a filled area with no outline.
    bool borderLine = false;
    double horizontalPadding = 16;
    double verticalPadding = 12;

    bool operator==(const TextFieldStyle&) const = default;
};

struct NavigationBarStyle {
    ColorRole background = ColorRole::Surface;
    ColorRole indicator = ColorRole::PrimaryContainer;
    ColorRole selected = ColorRole::Primary;
    ColorRole unselected = ColorRole::MutedText;
    TextStyle label = TextStyle::LabelMedium;

    bool operator==(const NavigationBarStyle&) const = default;
};

struct NavigationRailStyle {
    ColorRole background = ColorRole::Surface;
    TextStyle unselectedLabel = TextStyle::BodyMedium;
    TextStyle selectedLabel = TextStyle::TitleMedium;
    ColorRole unselectedLabelColor = ColorRole::OnSurface;
    ColorRole selectedLabelColor = ColorRole::Primary;
    // Icons on the rail are 28, the same size forWidth gives to icons in general.
    double iconSize = 28;
    ColorRole unselectedIcon = ColorRole::OnSurface;
    ColorRole selectedIcon = ColorRole::Primary;
    ColorRole indicator = ColorRole::PrimaryContainer;

    bool operator==(const NavigationRailStyle&) const = default;
};

struct BottomSheetStyle {
    ColorRole background = ColorRole::Surface;
    // Only the top corners are rounded, by 24.
    double topRadius = 24;
    double bottomRadius = 0;

    bool operator==(const BottomSheetStyle&) const = default;
};

struct DividerStyle {
    ColorRole color = ColorRole::Border;
    // Space is the room the divider takes up and thickness is the drawn line; both are 1 here.
    double space = 1;
    double thickness = 1;

    bool operator==(const DividerStyle&) const = default;
};

// The component styles of one theme. Absent entries take the toolkit's
// defaults, resolved by AppTheme's accessors.
struct ComponentStyles {
    AppBarStyle appBar;
    CardStyle card;
    ChipStyle chip;
    // Not optional: _build sets it to the full-width style with corner 10 and a minimum height of
    // 48.
    ButtonStyle raisedButton;
    std::optional<ButtonStyle> outlinedButton;
    std::optional<ButtonStyle> filledButton;
    std::optional<ButtonStyle> textButton;
    TextFieldStyle textField;
    NavigationBarStyle navigationBar;
    // Absent until forWidth sets the default rail style.
    std::optional<NavigationRailStyle> navigationRail;
    BottomSheetStyle bottomSheet;
    DividerStyle divider;
    std::optional<double> iconSize;

    bool operator==(const ComponentStyles&) const = default;
};
