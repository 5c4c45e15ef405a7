#pragma once

namespace ordel {

// A colour of 8-bit sRGB channels (0-255).
struct RgbColour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The relative luminance WCAG 2 defines: 0 for black, 1 for white.
double relativeLuminance(RgbColour colour);

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (equal
// luminance) to 21 (black and white); the order does not matter. Text needs
// 4.5, a control's outline or focus indicator 3 against what surrounds it.
double contrastRatio(RgbColour a, RgbColour b);

} // namespace ordel
