#pragma once

// One switch for every animation of the interface: reduced motion and the
// tests turn it off.
namespace motion {
bool animationsEnabled();
void setAnimationsEnabled(bool enabled);
} // namespace motion
