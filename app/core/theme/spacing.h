#pragma once

// The spacing scale of the layouts: paddings, margins and gaps in logical
// pixels. They do not follow the text size, so they are plain constants.
namespace Spacing {
inline constexpr int xxs = 4;
inline constexpr int xs = 8;
inline constexpr int sm = 12;
inline constexpr int md = 16;
inline constexpr int lg = 20;
inline constexpr int xl = 24;
inline constexpr int xxl = 48;
} // namespace Spacing
