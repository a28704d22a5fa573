/*
 * Builds the light, dark and sepia colour schemes and blends two schemes role by role for theme
 * animation. Each preset sets every stored role from opaque hex values, and high contrast changes
 * only the outline. Blending goes through lerpColor, which also handles a role that one side
 * leaves invalid.
 */
#include "app_color_scheme.h"

#include <algorithm>

namespace {
// The cast truncates toward zero, and the clamp keeps a t outside [0, 1] in range. For example, a
// = 0, b = 255, t = 0.5 gives 127.5, which becomes 127.
int lerpChannel(int a, int b, double t)
{
    return std::clamp(static_cast<int>(a + (b - a) * t), 0, 255);
}

// QColor::fromRgb(QRgb) ignores the alpha byte, so every preset colour is fully opaque.
QColor hex(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}
} // namespace

QColor lerpColor(const QColor& a, const QColor& b, double t)
{
    // Two invalid ends stay invalid instead of blending into black.
    if (!a.isValid() && !b.isValid())
        return {};
    // An absent end blends from or to the other colour made transparent.
    const QColor from = a.isValid() ? a : QColor(b.red(), b.green(), b.blue(), 0);
    // For example, an invalid b with an opaque red a gives a red whose alpha fades from 255 to 0
    // as t goes from 0 to 1, so the hue never shifts toward black.
    const QColor to = b.isValid() ? b : QColor(a.red(), a.green(), a.blue(), 0);
    return QColor(lerpChannel(from.red(), to.red(), t), lerpChannel(from.green(), to.green(), t),
                  lerpChannel(from.blue(), to.blue(), t), lerpChannel(from.alpha(), to.alpha(), t));
}

AppColorScheme AppColorScheme::light(bool highContrast)
{
    AppColorScheme s;
    s.brightness = Brightness::Light;
    s.primary = hex(0x0B5CAD);
    s.onPrimary = hex(0xFFFFFF);
    s.secondary = hex(0x087A62);
    s.onSecondary = hex(0xFFFFFF);
    s.error = hex(0xB42318);
    s.onError = hex(0xFFFFFF);
    s.surface = hex(0xFFFFFF);
    s.onSurface = hex(0x102A43);
    s.primaryContainer = hex(0xD9ECFF);
    s.onPrimaryContainer = hex(0x0B5CAD);
    s.secondaryContainer = hex(0xD3EDE6);
    s.onSecondaryContainer = hex(0x04503E);
    // High contrast draws the outline in the text colour (onSurface) instead of the pale grey.
    s.outline = highContrast ? hex(0x102A43) : hex(0xD5DDE5);
    s.background = hex(0xFFFFFF);
    s.onBackground = hex(0x000000);
    return s;
}

AppColorScheme AppColorScheme::dark(bool highContrast)
{
    AppColorScheme s;
    s.brightness = Brightness::Dark;
    s.primary = hex(0x75B7FF);
    s.onPrimary = hex(0x002E55);
    s.secondary = hex(0x63D7B6);
    s.onSecondary = hex(0x000000);
    s.error = hex(0xFF8A80);
    s.onError = hex(0x000000);
    s.surface = hex(0x18232E);
    s.onSurface = hex(0xF1F5F9);
    s.primaryContainer = hex(0x123F64);
    s.onPrimaryContainer = hex(0x75B7FF);
    s.secondaryContainer = hex(0x0F3D34);
    s.onSecondaryContainer = hex(0x63D7B6);
    // As in light, high contrast reuses the text colour (onSurface) for the outline.
    s.outline = highContrast ? hex(0xF1F5F9) : hex(0x40505F);
    s.background = hex(0x121212);
    s.onBackground = hex(0xFFFFFF);
    return s;
}

// Sepia takes no contrast flag, and its secondary roles reuse the primary brown.
AppColorScheme AppColorScheme::sepia()
{
    AppColorScheme s;
    s.brightness = Brightness::Light;
    s.primary = hex(0x6B4423);
    s.onPrimary = hex(0xFFFFFF);
    s.secondary = hex(0x6B4423);
    s.onSecondary = hex(0xFFFFFF);
    s.error = hex(0xB42318);
    s.onError = hex(0xFFFFFF);
    s.surface = hex(0xF8F1E1);
    s.onSurface = hex(0x3B2E1F);
    s.primaryContainer = hex(0xF8F1E1);
    s.onPrimaryContainer = hex(0x6B4423);
    s.secondaryContainer = hex(0xEFE0BD);
    s.onSecondaryContainer = hex(0x6B4423);
    s.outline = hex(0xDED0AE);
    s.background = hex(0xFFFFFF);
    s.onBackground = hex(0x000000);
    return s;
}

AppColorScheme AppColorScheme::lerp(const AppColorScheme& o, double t) const
{
    AppColorScheme s;
    // At exactly t = 0.5, the other scheme's brightness is used.
    s.brightness = t < 0.5 ? brightness : o.brightness;
    s.primary = lerpColor(primary, o.primary, t);
    s.onPrimary = lerpColor(onPrimary, o.onPrimary, t);
    s.secondary = lerpColor(secondary, o.secondary, t);
    s.onSecondary = lerpColor(onSecondary, o.onSecondary, t);
    s.error = lerpColor(error, o.error, t);
    s.onError = lerpColor(onError, o.onError, t);
    s.surface = lerpColor(surface, o.surface, t);
    s.onSurface = lerpColor(onSurface, o.onSurface, t);
    s.primaryContainer = lerpColor(primaryContainer, o.primaryContainer, t);
    s.onPrimaryContainer = lerpColor(onPrimaryContainer, o.onPrimaryContainer, t);
    s.secondaryContainer = lerpColor(secondaryContainer, o.secondaryContainer, t);
    s.onSecondaryContainer = lerpColor(onSecondaryContainer, o.onSecondaryContainer, t);
    s.outline = lerpColor(outline, o.outline, t);
    s.background = lerpColor(background, o.background, t);
    s.onBackground = lerpColor(onBackground, o.onBackground, t);
    return s;
}
