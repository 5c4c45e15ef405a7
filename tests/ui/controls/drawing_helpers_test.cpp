/*
 * Tests the drawing helpers by painting on in-memory images and reading the pixels back. The focus
 * box is checked as a dotted XOR frame that a second identical call erases, whichever order its
 * corners come in. Wrapped text is checked for staying in its rectangle, breaking lines and
 * aligning. Rotated text is checked for its direction, its font handling and the painter's font
 * being put back. Edges and round rectangles are checked by the colour of single pixels. Local
 * helpers build a patterned image and measure the bounds or the count of pixels that differ from a
 * background colour.
 */
#include "controls/drawing_helpers.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace ordel {
namespace {

// Channels are masked to 0..255; for example, pixel (10, 20) gets red 70, green 4 (260 & 0xFF) and
// blue 200.
QImage patterned(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, (x * y) & 0xFF));
    return img;
}

// Grows a rectangle by each pixel that differs from the background; with no such pixel the result
// stays an invalid QRect, which the tests assert against.
QRect inkBounds(const QImage& img, QRgb background)
{
    QRect bounds;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int inkCount(const QImage& img, QRgb background)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) != background;
    return n;
}

TEST(DrawingHelpers, FocusBoxTwiceRestoresTheSurface)
{
    // Both formats are tried; the expected XOR with 0x00FFFFFF below means inversion must leave
    // the alpha byte alone in each.
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage original = patterned(40, 30).convertToFormat(format);
        QImage img = original;
        QPainter p(&img);
        DrawFocusBox(&p, 5, 4, 30, 20);
        p.end();
        EXPECT_NE(img, original);
        // Dotted: every other pixel of the border inverted, nothing inside.
        EXPECT_EQ(img.pixel(6, 4), original.pixel(6, 4) ^ 0x00FFFFFF);
        EXPECT_EQ(img.pixel(7, 4), original.pixel(7, 4));
        EXPECT_EQ(img.pixel(15, 10), original.pixel(15, 10));
        EXPECT_EQ(img.pixel(30, 4), original.pixel(30, 4)); // right edge exclusive
        p.begin(&img);
        DrawFocusBox(&p, 5, 4, 30, 20);
        p.end();
        // XOR is its own inverse, so drawing the same frame again restores every pixel.
        EXPECT_EQ(img, original);
    }
}

TEST(DrawingHelpers, FocusBoxWithSwappedCornersDrawsTheSameFrame)
{
    const QImage original = patterned(40, 30);
    QImage a = original;
    QImage b = original;
    QPainter pa(&a);
    DrawFocusBox(&pa, 5, 4, 30, 20);
    pa.end();
    QPainter pb(&b);
    // Drawing the swapped corners and then the normal ones leaves b unchanged, which holds only if
    // both calls touch the same pixels.
    DrawFocusBox(&pb, 30, 20, 5, 4);
    DrawFocusBox(&pb, 5, 4, 30, 20); // erases again
    pb.end();
    EXPECT_EQ(b, original);
    QPainter pc(&b);
    // Swapping only the x values must also give the frame drawn into a.
    DrawFocusBox(&pc, 30, 4, 5, 20);
    pc.end();
    EXPECT_EQ(a, b);
}

TEST(DrawingHelpers, WrappedTextStaysInItsRectangleAndBreaksLines)
{
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const QString text = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta");
    // oleRgb(255, 0, 0) must come out as a red pen; the target rectangle spans x 10..69 and y
    // 10..89.
    DrawWrappedText(&p, text, 10, 10, 60, 80, oleRgb(255, 0, 0), textFormat::Left);
    EXPECT_EQ(p.pen().color(), QColor(255, 0, 0)); // the colour stays set
    p.end();
    const QRect ink = inkBounds(img, qRgb(255, 255, 255));
    ASSERT_TRUE(ink.isValid());
    EXPECT_TRUE(QRect(10, 10, 60, 80).contains(ink));
    // Ink taller than two lines shows that the 60-pixel width forced line breaks.
    EXPECT_GT(ink.height(), 2 * QFontMetrics(QFont()).height()); // several lines

    QImage untouched = img;
    // A null painter must be ignored: the image stays as it was and nothing crashes.
    DrawWrappedText(nullptr, text, 0, 0, 50, 50, 0, 0);
    EXPECT_EQ(img, untouched);
}

TEST(DrawingHelpers, WrappedTextAlignment)
{
    auto inkFor = [](quint32 format) {
        QImage img(300, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        // Two letters in a 300-pixel width: left ink starts before x 10, centred ink is centred
        // within 10 of x 150, and right ink ends past x 290.
        DrawWrappedText(&p, QStringLiteral("ab"), 0, 0, 300, 40, 0, format);
        p.end();
        return inkBounds(img, qRgb(255, 255, 255));
    };
    EXPECT_LT(inkFor(textFormat::Left).left(), 10);
    EXPECT_NEAR(inkFor(textFormat::Center).center().x(), 150, 10);
    EXPECT_GT(inkFor(textFormat::Right).right(), 290);
}

TEST(DrawingHelpers, RotatedTextReadsUpwardsFromItsStartingPoint)
{
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::black);
    const QFont before = p.font();
    // Angle 90 must make the text read upwards from (100, 150), with the painter's font put back
    // afterwards.
    DrawRotatedText(p, 100, 150, 90, 12, QStringLiteral("Heading"));
    EXPECT_EQ(p.font(), before);
    p.end();
    const QRect up = inkBounds(img, qRgb(255, 255, 255));
    ASSERT_TRUE(up.isValid());
    // All ink lies above y 150 and within 16 pixels to the right of x 100, and it is more than
    // twice as tall as it is wide.
    EXPECT_LE(up.bottom(), 150);
    EXPECT_GT(up.height(), 2 * up.width());
    EXPECT_GE(up.left(), 100);
    EXPECT_LE(up.right(), 100 + 16);

    img.fill(Qt::white);
    p.begin(&img);
    p.setPen(Qt::black);
    DrawRotatedText(p, 20, 50, 0, 12, QStringLiteral("Heading"));
    p.end();
    const QRect flat = inkBounds(img, qRgb(255, 255, 255));
    // At angle 0 the ink starts at or below y 50, so the given point is the top of the text.
    EXPECT_GE(flat.top(), 50);
    EXPECT_GT(flat.width(), 2 * flat.height());
}

TEST(DrawingHelpers, RotatedTextTakesBoldAndUnderlineButNotStrikeOut)
{
    auto ink = [](bool bold, bool underline, bool strike) {
        QImage img(200, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(Qt::black);
        QFont f = p.font();
        f.setBold(bold);
        f.setUnderline(underline);
        f.setStrikeOut(strike);
        f.setPointSize(30); // the size of the surface's font is not used
        p.setFont(f);
        DrawRotatedText(p, 5, 5, 0, 14, QStringLiteral("Heading"));
        p.end();
        return img;
    };
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_GT(inkCount(ink(true, false, false), white), inkCount(ink(false, false, false), white));
    EXPECT_GT(inkCount(ink(false, true, false), white), inkCount(ink(false, false, false), white));
    // Strike-out is dropped, so both images match pixel for pixel, while bold and underline each
    // add ink.
    EXPECT_EQ(ink(false, false, true), ink(false, false, false));
    // A height under 25 shows that the size argument of 14 was used, not the painter's 30-point
    // font.
    EXPECT_LT(inkBounds(ink(false, false, false), white).height(), 25);
}

TEST(DrawingHelpers, EdgesAndRoundRectangles)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    drawEdge(p, QRect(2, 2, 20, 15), edge::Raised, edge::SideLeft | edge::SideTop | edge::SideRight);
    drawRoundRect(p, 25, 5, 35, 25, 2, 2, QColor(255, 0, 0), QColor(0, 0, 255));
    p.end();
    // The edge rectangle spans x 2..21: on the left a raised edge puts Light3D outermost and
    // ButtonHighlight inside it, and on the right DarkShadow3D outermost and ButtonShadow inside
    // it.
    EXPECT_EQ(QColor(img.pixel(2, 10)), colorFromOle(sysColor::Light3D));
    EXPECT_EQ(QColor(img.pixel(3, 10)), colorFromOle(sysColor::ButtonHighlight));
    EXPECT_EQ(QColor(img.pixel(21, 10)), colorFromOle(sysColor::DarkShadow3D));
    EXPECT_EQ(QColor(img.pixel(20, 10)), colorFromOle(sysColor::ButtonShadow));
    EXPECT_EQ(QColor(img.pixel(10, 16)), QColor(Qt::white)); // no bottom edge
    // The round rectangle from (25, 5) to (35, 25) has a red outline and a blue fill; x 34 is its
    // last outline column, and x 35 lies outside.
    EXPECT_EQ(QColor(img.pixel(30, 5)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(30, 15)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(img.pixel(34, 15)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(35, 15)), QColor(Qt::white)); // right exclusive
}

} // namespace
} // namespace ordel
