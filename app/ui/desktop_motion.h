#pragma once

// Whether the desktop lets applications animate. Qt has no API for the
// "reduce motion" choice: GNOME keeps it as org.gnome.desktop.interface
// enable-animations (read with gsettings), KDE as the AnimationDurationFactor
// of kdeglobals, 0 meaning no animation.
#include <QFuture>

namespace motion {
bool desktopAllowsAnimations();
// desktopAllowsAnimations read on a worker: reading it starts a process, so
// the interface never waits for it and applies the answer when it arrives.
QFuture<bool> readDesktopAnimations();
} // namespace motion
