/*
 * Builds the light, dark and sepia themes by passing a colour scheme, semantic colours, a page
 * background and a fill to _build, which adds the type scales, reader colours and full-width
 * raised and outlined buttons. forWidth derives a variant for wider windows from any such theme by
 * scaling both type scales and resizing several components. lerp blends two themes while a theme
 * change animates. The accessors resolve colour roles, text styles and optional component entries
 * to concrete values, applying the user's textScale only when a font, size or line height is asked
 * for.
 */
#include "app_theme.h"

namespace {
// The toolkit's filled button: a pill (no radius), at least 64 by 40, padded 24 on each side. It
// is the fallback of both the filled and the outlined accessors and the base of forWidth's filled
// button.
ButtonStyle toolkitFilledButton()
{
    return ButtonStyle{std::nullopt, TextStyle::LabelLarge, 64, 40, false, 24};
}
// Same metrics as the filled button, but with 12 of horizontal padding.
ButtonStyle toolkitTextButton()
{
    return ButtonStyle{std::nullopt, TextStyle::LabelLarge, 64, 40, false, 12};
}
// Raised and outlined buttons: corner 10, full width, at least 48 high.
ButtonStyle fullWidthButton()
{
    return ButtonStyle{10.0, TextStyle::LabelLarge, 0, 48, true, 24};
}
} // namespace

// Brightness is stored and picks the reader colour set. The body text theme is the application's
// scale in onSurface; the primary text theme is the toolkit's default scale in onPrimary. Every
// other component keeps its struct defaults.
AppTheme AppTheme::_build(const QColor& pageBackground, Brightness brightness, const AppColorScheme& scheme,
                          const AppSemanticColors& semantic, const QColor& fill)
{
    AppTheme theme;
    theme.brightness = brightness;
    theme.colorScheme = scheme;
    theme.pageBackground = pageBackground;
    theme.fill = fill;
    theme.textTheme = AppTypography::textTheme(scheme.onSurface);
    theme.primaryTextTheme = AppTypography::defaults(scheme.onPrimary);
    theme.semanticColors = semantic;
    theme.readerColors = brightness == Brightness::Dark ? ReaderColors::dark() : ReaderColors::light();
    theme.components.raisedButton = fullWidthButton();
    theme.components.outlinedButton = fullWidthButton();
    return theme;
}

AppTheme AppTheme::light(bool highContrast)
{
    return _build(QColor::fromRgb(0xF6F8FB), Brightness::Light, AppColorScheme::light(highContrast),
                  AppSemanticColors::light(), QColor::fromRgb(0xEDF1F5));
}

AppTheme AppTheme::dark(bool highContrast)
{
    return _build(QColor::fromRgb(0x0F1720), Brightness::Dark, AppColorScheme::dark(highContrast),
                  AppSemanticColors::dark(), QColor::fromRgb(0x23313D));
}

AppTheme AppTheme::sepia()
{
    AppTheme theme = _build(QColor::fromRgb(0xF4ECD8), Brightness::Light, AppColorScheme::sepia(),
                            AppSemanticColors::sepia(), QColor::fromRgb(0xF8F1E1));
    // Its light brightness would pick the light reader set.
    theme.semanticColors = AppSemanticColors::sepia();
    theme.readerColors = ReaderColors::sepia();
    return theme;
}

double AppTheme::widthFactor(double width)
{
    // Both bounds are inclusive: a width of 768 gives 1.15, 767.9 gives 1.0, and 1200 gives 1.25.
    if (width >= 1200)
        return 1.25;
    if (width >= 768)
        return 1.15;
    return 1.0;
}

TextTheme AppTheme::_scaleText(const TextTheme& textTheme, double factor)
{
    // Only styles that are present and carry a size are scaled; weight, colour and the height
    // factor stay, so the line height in pixels grows with the size. For example, body medium at
    // 15 becomes 18.75 under 1.25.
    TextTheme scaled = textTheme;
    for (auto& style : scaled.styles)
        if (style && style->fontSize)
            style->fontSize = *style->fontSize * factor;
    return scaled;
}

AppTheme AppTheme::forWidth(const AppTheme& theme, double width)
{
    const double factor = widthFactor(width);
    // At factor 1 the theme comes back untouched, components included, so narrow windows keep
    // full-width outlined buttons and no rail style.
    if (factor == 1.0)
        return theme;
    AppTheme wide = theme;
    wide.textTheme = _scaleText(theme.textTheme, factor);
    wide.primaryTextTheme = _scaleText(theme.primaryTextTheme, factor);
    wide.components.iconSize = 28.0;
    wide.components.appBar.toolbarHeight = 88.0;
    wide.components.appBar.title = TextStyle::TitleLarge;
    wide.components.chip.label = TextStyle::LabelLarge;
    // Built themes always set this entry; the radius and padding from _build are kept, but the
    // button stops taking the full width.
    if (wide.components.outlinedButton) {
        ButtonStyle& outlined = *wide.components.outlinedButton;
        outlined.label = TextStyle::LabelLarge;
        outlined.minWidth = 48;
        outlined.minHeight = 52;
        outlined.fullWidth = false;
    }
    // Filled and text buttons start again from the toolkit defaults rather than from the theme's
    // own entries, then get a 48 by 52 minimum.
    ButtonStyle filled = toolkitFilledButton();
    filled.minWidth = 48;
    filled.minHeight = 52;
    wide.components.filledButton = filled;
    ButtonStyle text = toolkitTextButton();
    text.minWidth = 48;
    text.minHeight = 52;
    wide.components.textButton = text;
    wide.components.navigationRail = NavigationRailStyle{};
    return wide;
}

AppTheme AppTheme::lerp(const AppTheme& a, const AppTheme& b, double t)
{
    // Every field that is not blended below comes whole from one side: from a while t is below
    // 0.5, and from b from 0.5 on. That covers brightness, components, textScale, font sizes and
    // the primary text theme.
    AppTheme theme = t < 0.5 ? a : b;
    theme.colorScheme = a.colorScheme.lerp(b.colorScheme, t);
    theme.pageBackground = lerpColor(a.pageBackground, b.pageBackground, t);
    theme.fill = lerpColor(a.fill, b.fill, t);
    theme.semanticColors = a.semanticColors.lerp(&b.semanticColors, t);
    theme.readerColors = a.readerColors.lerp(&b.readerColors, t);
    // Only the colours of the body text theme blend. A style missing on either side keeps the
    // colour of the side picked above.
    for (int i = 0; i < textStyleCount; ++i) {
        auto& style = theme.textTheme.styles[i];
        const auto& from = a.textTheme.styles[i];
        const auto& to = b.textTheme.styles[i];
        if (style && from && to)
            style->color = lerpColor(from->color, to->color, t);
    }
    return theme;
}

// Only the factor is stored; the sizes in the text themes stay as they are and the factor is
// applied by font, fontSize and lineHeight.
AppTheme AppTheme::withTextScale(double factor) const
{
    AppTheme theme = *this;
    theme.textScale = factor;
    return theme;
}

QColor AppTheme::color(ColorRole role) const
{
    const AppColorScheme& s = colorScheme;
    switch (role) {
    case ColorRole::Primary:
        return s.primary;
    case ColorRole::OnPrimary:
        return s.onPrimary;
    case ColorRole::Secondary:
        return s.secondary;
    case ColorRole::OnSecondary:
        return s.onSecondary;
    case ColorRole::Error:
        return s.error;
    case ColorRole::OnError:
        return s.onError;
    case ColorRole::Surface:
        return s.surface;
    case ColorRole::OnSurface:
        return s.onSurface;
    case ColorRole::OnSurfaceVariant:
        return s.onSurfaceVariant();
    case ColorRole::SurfaceContainerHighest:
        return s.surfaceContainerHighest();
    case ColorRole::InverseSurface:
        return s.inverseSurface();
    case ColorRole::OnInverseSurface:
        return s.onInverseSurface();
    case ColorRole::InversePrimary:
        return s.inversePrimary();
    case ColorRole::PrimaryContainer:
        return s.primaryContainer;
    case ColorRole::OnPrimaryContainer:
        return s.onPrimaryContainer;
    case ColorRole::SecondaryContainer:
        return s.secondaryContainer;
    case ColorRole::OnSecondaryContainer:
        return s.onSecondaryContainer;
    case ColorRole::Outline:
        return s.outline;
    case ColorRole::Background:
        return s.background;
    case ColorRole::OnBackground:
        return s.onBackground;
    case ColorRole::PageBackground:
        return pageBackground;
    case ColorRole::Fill:
        return fill;
    case ColorRole::Success:
        return semanticColors.success;
    case ColorRole::OnSuccess:
        return semanticColors.onSuccess;
    case ColorRole::Warning:
        return semanticColors.warning;
    case ColorRole::OnWarning:
        return semanticColors.onWarning;
    case ColorRole::SubtleSurface:
        return semanticColors.subtleSurface;
    case ColorRole::MutedText:
        return semanticColors.mutedText;
    case ColorRole::Border:
        return semanticColors.border;
    }
    // Reached only for a role value that none of the cases names.
    return s.onSurface;
}

TextStyleData AppTheme::style(TextStyle s) const
{
    // Themes made by _build fill all fifteen styles, so the two fallbacks serve only themes put
    // together some other way; the last one copies the toolkit's body medium.
    if (const auto& data = textTheme[s])
        return *data;
    if (const auto& body = textTheme[TextStyle::BodyMedium])
        return *body;
    return TextStyleData{AppTypography::fontFamily, 14.0, 400, 20.0 / 14, 0, colorScheme.onSurface};
}

QFont AppTheme::font(TextStyle s) const
{
    return style(s).font(textScale);
}

double AppTheme::fontSize(TextStyle s) const
{
    return style(s).scaledSize(textScale);
}

double AppTheme::lineHeight(TextStyle s) const
{
    return style(s).lineHeight(textScale);
}

ButtonStyle AppTheme::outlinedButtonStyle() const
{
    // An absent outlined entry takes the toolkit's filled button, not a separate outlined style.
    return components.outlinedButton.value_or(toolkitFilledButton());
}

ButtonStyle AppTheme::filledButtonStyle() const
{
    return components.filledButton.value_or(toolkitFilledButton());
}

ButtonStyle AppTheme::textButtonStyle() const
{
    return components.textButton.value_or(toolkitTextButton());
}
