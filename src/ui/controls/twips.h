#pragma once

#include <cmath>

namespace ordel {

// The forms place their controls in twips; the screens of this program run at
// 15 twips to the pixel.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPx(int twips) { return twips / kTwipsPerPixel; }
inline int twipsToPx(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
constexpr int pxToTwips(int px) { return px * kTwipsPerPixel; }

} // namespace ordel
