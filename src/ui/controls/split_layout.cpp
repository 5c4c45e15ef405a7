/*
 * Works out the split panel's geometry in twips. compute shares the extent minus the 80-twip bar
 * between the two areas by fraction. dragFraction turns a bar drag into a new fraction, held to
 * 0.05..0.95.
 */
#include "controls/split_layout.h"

#include <algorithm>

namespace ordel {

SplitLayout SplitLayout::compute(double width, double height, bool horizontalSplit, double fraction)
{
    SplitLayout out;
    if (horizontalSplit) {
        // For height 1080 at 0.5, the first area gets 500, the bar spans 500..580, and the second
        // area starts at 580 with 500.
        const double h1 = (height - kBarTwips) * fraction;
        const double h2 = (height - kBarTwips) * (1.0 - fraction);
        out.control1 = QRectF(0, 0, width, h1);
        out.control2 = QRectF(0, h1 + kBarTwips, width, h2);
        out.splitter = QRectF(0, h1, width, kBarTwips);
    } else {
        const double w1 = (width - kBarTwips) * fraction;
        const double w2 = (width - kBarTwips) * (1.0 - fraction);
        out.control1 = QRectF(0, 0, w1, height);
        out.control2 = QRectF(w1 + kBarTwips, 0, w2, height);
        out.splitter = QRectF(w1, 0, kBarTwips, height);
    }
    return out;
}

std::optional<double> SplitLayout::dragFraction(double barStart, double pointer, double extent)
{
    if (extent <= 0)
        return std::nullopt;
    // Divides by the full extent, not by the extent less the bar. Start 500 and pointer 40 give a
    // bar start of 460, and 460/1080 ≈ 0.426.
    const double fraction = dragBarStart(barStart, pointer) / extent;
    return std::clamp(fraction, kMinDragFraction, kMaxDragFraction);
}

} // namespace ordel
