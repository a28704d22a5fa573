#pragma once

#include <QColor>

enum class Brightness { Light, Dark };

// Blends two colours channel by channel; t = 0 gives a, t = 1 gives b.
QColor lerpColor(const QColor& a, const QColor& b, double t);

// The colour roles of one scheme. Roles the themes leave unset resolve to a
// fall-back through the accessors below.
struct AppColorScheme {
    Brightness brightness = Brightness::Light;
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor outline;
    QColor background;
    QColor onBackground;

    QColor surfaceContainerHighest() const { return surface; }
    QColor onSurfaceVariant() const { return onSurface; }
    QColor inverseSurface() const { return onSurface; }
    QColor onInverseSurface() const { return surface; }
    QColor inversePrimary() const { return onPrimary; }
    QColor shadow() const { return QColor(0, 0, 0); }
    QColor scrim() const { return QColor(0, 0, 0); }

    static AppColorScheme light(bool highContrast);
    static AppColorScheme dark(bool highContrast);
    static AppColorScheme sepia();

    // Brightness switches at the half-way point, like every non-colour value.
    AppColorScheme lerp(const AppColorScheme& other, double t) const;

    bool operator==(const AppColorScheme&) const = default;
};
