#include "base/colour_contrast.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

constexpr RgbColour kBlack{0, 0, 0};
constexpr RgbColour kWhite{255, 255, 255};

TEST(ColourContrast, LuminanceRunsFromBlackToWhite)
{
    EXPECT_DOUBLE_EQ(relativeLuminance(kBlack), 0.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(kWhite), 1.0);
    // Green weighs most, blue least; a channel's gamma is taken off first
    // (mid grey is about a fifth, not a half).
    EXPECT_NEAR(relativeLuminance({0, 255, 0}), 0.7152, 1e-9);
    EXPECT_NEAR(relativeLuminance({0, 0, 255}), 0.0722, 1e-9);
    EXPECT_NEAR(relativeLuminance({128, 128, 128}), 0.2159, 1e-4);
    // The linear part at the dark end.
    EXPECT_NEAR(relativeLuminance({10, 10, 10}), 10 / 255.0 / 12.92, 1e-12);
}

TEST(ColourContrast, RatiosOfKnownPairs)
{
    struct Case {
        const char* name;
        RgbColour a;
        RgbColour b;
        double ratio;
    };
    const Case cases[] = {
        {"black and white", kBlack, kWhite, 21.0},
        {"a colour with itself", {0, 192, 0}, {0, 192, 0}, 1.0},
        // The lightest grey that holds 4.5:1 on white.
        {"grey 118 on white", {118, 118, 118}, kWhite, 4.54},
        {"black on green 192", kBlack, {0, 192, 0}, 8.54},
        {"white on green 192", kWhite, {0, 192, 0}, 2.46},
        {"black on red 192", kBlack, {192, 0, 0}, 3.24},
        {"white on red 192", kWhite, {192, 0, 0}, 6.48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.005);
        // Either way round.
        EXPECT_DOUBLE_EQ(contrastRatio(c.a, c.b), contrastRatio(c.b, c.a));
    }
}

} // namespace
