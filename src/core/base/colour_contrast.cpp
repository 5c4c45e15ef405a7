/*
 * Computes WCAG 2 relative luminance by removing each channel's sRGB gamma and weighting the
 * channels, then compares two luminances as a contrast ratio.
 */
#include "base/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace ordel {
namespace {

// An sRGB channel without its gamma.
double linearChannel(int channel)
{
    const double c = std::clamp(channel, 0, 255) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(RgbColour colour)
{
    return 0.2126 * linearChannel(colour.red) + 0.7152 * linearChannel(colour.green) +
           0.0722 * linearChannel(colour.blue);
}

double contrastRatio(RgbColour a, RgbColour b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 offset keeps black from dividing by zero: white against black gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace ordel
