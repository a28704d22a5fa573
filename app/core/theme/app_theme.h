#pragma once

#include "app_color_scheme.h"
#include "app_semantic_colors.h"
#include "app_typography.h"
#include "color_role.h"
#include "component_styles.h"
#include "reader_colors.h"

#include <QColor>
#include <QFont>

// One theme: colour scheme, the two colour sets, type scale and component
// styles. A value: copy it, compare it, blend it.
struct AppTheme {
    Brightness brightness = Brightness::Light;
    AppColorScheme colorScheme;
    QColor pageBackground;
    QColor fill;
    TextTheme textTheme;
    TextTheme primaryTextTheme;
    AppSemanticColors semanticColors;
    ReaderColors readerColors;
    ComponentStyles components;
    // The user's text scale (percent ÷ 100); multiplies font sizes only.
    double textScale = 1.0;

    static AppTheme light(bool highContrast = false);
    static AppTheme dark(bool highContrast = false);
    static AppTheme sepia();
    static AppTheme forWidth(const AppTheme& theme, double width);
    static AppTheme _build(const QColor& pageBackground, Brightness brightness, const AppColorScheme& scheme,
                           const AppSemanticColors& semantic, const QColor& fill);
    static TextTheme _scaleText(const TextTheme& textTheme, double factor);

    // 1.25 from 1200, 1.15 from 768, else 1 (bounds included).
    static double widthFactor(double width);

    // Colours blend over t; everything else switches at the half-way point.
    static AppTheme lerp(const AppTheme& a, const AppTheme& b, double t);

    AppTheme withTextScale(double factor) const;

    QColor color(ColorRole role) const;
    // A style of the scale; an absent one falls back to body medium.
    TextStyleSpec style(TextStyle style) const;
    QFont font(TextStyle style) const;
    double fontSize(TextStyle style) const;
    double lineHeight(TextStyle style) const;

    double iconSize() const { return components.iconSize.value_or(24.0); }
    double appBarHeight() const { return components.appBar.toolbarHeight.value_or(56.0); }
    ButtonStyle raisedButtonStyle() const { return components.raisedButton; }
    ButtonStyle outlinedButtonStyle() const;
    ButtonStyle filledButtonStyle() const;
    ButtonStyle textButtonStyle() const;

    bool operator==(const AppTheme&) const = default;
};
