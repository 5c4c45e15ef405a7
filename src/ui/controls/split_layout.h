#pragma once

#include <QRectF>
#include <optional>

namespace ordel {

// Geometry of the split panel in twips: two areas and the 80-twip bar
// between them, stacked (horizontal bar) or side by side (vertical bar).
struct SplitLayout {
    static constexpr double kBarTwips = 80.0;
    static constexpr double kMinDragFraction = 0.05;
    static constexpr double kMaxDragFraction = 0.95;

    QRectF control1;
    QRectF splitter;
    QRectF control2;

    // fraction: the share of the extent less the bar given to the first area.
    static SplitLayout compute(double width, double height, bool horizontalSplit, double fraction);

    // The fraction while the bar is dragged: the bar's near edge follows the
    // pointer (pointer position relative to the bar, bar position and extent
    // in twips along the split direction). Nothing for an extent of 0.
    static std::optional<double> dragFraction(double barStart, double pointer, double extent);
    static double dragBarStart(double barStart, double pointer) { return barStart - (kBarTwips - pointer); }
};

} // namespace ordel
