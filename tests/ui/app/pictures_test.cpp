/*
 * Checks the pictures the window shows. The language flag is sampled at fixed pixels against its
 * expected colours, with a tolerance. The other pictures are checked for the sizes the window
 * places them at, and for looking different where two states must be told apart.
 */
#include "app/pictures.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

// Compares each channel with a tolerance of 39, so small shifts from scaling or smoothing still
// pass. For example, a red channel of 200 against 221 differs by 21 and counts as near.
bool near(QRgb pixel, const QColor& colour)
{
    const QColor c(pixel);
    return std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40
        && std::abs(c.blue() - colour.blue()) < 40;
}

TEST(Pictures, FlagIsGermanUpperLeftAndBritishLowerRight)
{
    const QImage flag = pictures::languageFlag().toImage();
    ASSERT_EQ(flag.size(), QSize(41, 23));
    EXPECT_TRUE(near(flag.pixel(3, 3), Qt::black));             // black stripe
    EXPECT_TRUE(near(flag.pixel(3, 11), QColor(221, 0, 0)));     // red stripe
    EXPECT_TRUE(near(flag.pixel(3, 17), QColor(255, 206, 0)));   // gold stripe
    EXPECT_TRUE(near(flag.pixel(26, 21), QColor(1, 33, 105)));   // blue field of the British flag
    // This pixel may fall on the red cross or on its white edge, so either colour is accepted.
    EXPECT_TRUE(near(flag.pixel(20, 21), QColor(200, 16, 46)) || near(flag.pixel(20, 21), Qt::white));
    EXPECT_TRUE(near(flag.pixel(0, 0), Qt::black));              // border
    EXPECT_TRUE(near(flag.pixel(40, 22), Qt::black));
}

TEST(Pictures, HaveTheSizesTheWindowPlacesThemAt)
{
    EXPECT_EQ(pictures::logo().size(), QSize(1120, 64));
    EXPECT_EQ(pictures::linkOpen().size(), QSize(48, 48));
    EXPECT_EQ(pictures::linkClosed().size(), QSize(48, 48));
    for (int model = 0; model < 3; ++model)
        EXPECT_EQ(pictures::modulePicture(model).size(), QSize(104, 64));
    EXPECT_NE(pictures::transferEnabled().toImage(), pictures::transferDisabled().toImage());
    EXPECT_NE(pictures::linkOpen().toImage(), pictures::linkClosed().toImage());
}

} // namespace
