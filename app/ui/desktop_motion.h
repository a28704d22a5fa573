#pragma once

// Whether the desktop lets applications animate. Qt has no API for the
// "reduce motion" choice: GNOME keeps it as org.gnome.desktop.interface
// enable-animations (read with gsettings), KDE as the AnimationDurationFactor
// of kdeglobals, 0 meaning no animation.
namespace motion {
bool desktopAllowsAnimations();
} // namespace motion
