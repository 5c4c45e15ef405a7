/*
 * Pixel-exact drawing on a QPainter, plus thin wrappers that accept a null painter. The primitives
 * turn antialiasing off inside save/restore pairs, so that one-pixel lines land on whole pixels
 * and the caller's painter state survives. drawFocusRect XORs a checkerboard of border pixels.
 * drawEdge layers one-pixel light and shadow lines in the palette colours. DrawWrappedText maps
 * the textFormat flags onto Qt alignment flags, and DrawRotatedText turns the painter about the
 * text's corner.
 */
#include "controls/drawing_helpers.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>

namespace ordel {

void drawFocusRect(QPainter& painter, int left, int top, int right, int bottom)
{
    const int l = std::min(left, right);
    const int r = std::max(left, right);
    const int t = std::min(top, bottom);
    const int b = std::max(top, bottom);
    // An empty rectangle draws nothing; for example (5,5)-(5,9) has a width of 0.
    if (r - l < 1 || b - t < 1)
        return;

    // Each border pixel once (corners included once), in a checkerboard so
    // the frame reads as dotted.
    QPolygon points;
    auto add = [&](int x, int y) {
        // Only pixels with an even x + y are kept. For (0,0)-(4,3) the points are (0,0), (2,0),
        // (0,2), (2,2) and (3,1).
        if (((x + y) & 1) == 0)
            points << QPoint(x, y);
    };
    for (int x = l; x < r; ++x) {
        add(x, t);
        // In a one-row rectangle the top and bottom are the same line; this guard keeps the row
        // from being added twice, which under XOR would cancel it out.
        if (b - 1 > t)
            add(x, b - 1);
    }
    // The side loops skip the top and bottom rows, which the loop above has already covered.
    for (int y = t + 1; y < b - 1; ++y) {
        add(l, y);
        if (r - 1 > l)
            add(r - 1, y);
    }
    if (points.isEmpty())
        return;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // XOR with white inverts each pixel, which is why a second identical call erases the frame.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(QColor(255, 255, 255), 0));
    painter.drawPoints(points);
    painter.restore();
}

namespace {

void drawEdgeLines(QPainter& painter, const QRect& r, quint32 sides, const QColor& topLeft,
                   const QColor& bottomRight)
{
    const int l = r.left();
    const int t = r.top();
    // rr and bb are the last pixels inside the rectangle, and the lines are drawn including both
    // ends.
    const int rr = r.left() + r.width() - 1;
    const int bb = r.top() + r.height() - 1;
    if (rr < l || bb < t)
        return;
    // Left and top take the first colour, right and bottom the second.
    painter.setPen(QPen(topLeft, 0));
    if (sides & edge::SideLeft)
        painter.drawLine(l, t, l, bb);
    if (sides & edge::SideTop)
        painter.drawLine(l, t, rr, t);
    painter.setPen(QPen(bottomRight, 0));
    if (sides & edge::SideRight)
        painter.drawLine(rr, t, rr, bb);
    if (sides & edge::SideBottom)
        painter.drawLine(l, bb, rr, bb);
}

QRect inset(const QRect& r, quint32 sides)
{
    return r.adjusted((sides & edge::SideLeft) ? 1 : 0, (sides & edge::SideTop) ? 1 : 0,
                      (sides & edge::SideRight) ? -1 : 0, (sides & edge::SideBottom) ? -1 : 0);
}

} // namespace

void drawEdge(QPainter& painter, const QRect& rect, quint32 edgeKind, quint32 sides)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QRect r = rect;
    // When both outer bits are set, raised wins over sunken; the inner pair below follows the same
    // order.
    if (edgeKind & edge::RaisedOuter)
        drawEdgeLines(painter, r, sides, colorFromOle(sysColor::Light3D),
                      colorFromOle(sysColor::DarkShadow3D));
    else if (edgeKind & edge::SunkenOuter)
        drawEdgeLines(painter, r, sides, colorFromOle(sysColor::ButtonShadow),
                      colorFromOle(sysColor::ButtonHighlight));
    // The inner line moves one pixel inwards, and only on the sides being drawn.
    if (edgeKind & (edge::RaisedOuter | edge::SunkenOuter))
        r = inset(r, sides);
    if (edgeKind & edge::RaisedInner)
        drawEdgeLines(painter, r, sides, colorFromOle(sysColor::ButtonHighlight),
                      colorFromOle(sysColor::ButtonShadow));
    else if (edgeKind & edge::SunkenInner)
        drawEdgeLines(painter, r, sides, colorFromOle(sysColor::DarkShadow3D),
                      colorFromOle(sysColor::Light3D));
    painter.restore();
}

void drawRoundRect(QPainter& painter, int left, int top, int right, int bottom, int ellipseWidth,
                   int ellipseHeight, const QColor& pen, const QColor& fill)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(pen, 0));
    painter.setBrush(fill);
    // Right and bottom are exclusive, and a cosmetic pen around a QRect covers one pixel past its
    // width, hence the extra -1. The ellipse size is a diameter while drawRoundedRect takes radii,
    // hence the halves.
    painter.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1),
                            ellipseWidth / 2.0, ellipseHeight / 2.0);
    painter.restore();
}

void setPixel(QPainter& painter, int x, int y, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 0));
    painter.drawPoint(x, y);
    painter.restore();
}

void DrawFocusBox(QPainter* dc, int left, int top, int right, int bottom)
{
    if (!dc)
        return;
    drawFocusRect(*dc, left, top, right, bottom);
}

void DrawWrappedText(QPainter* dc, const QString& text, int x, int y, int width, int height,
                     const OleColor& colour, const quint32& format)
{
    if (!dc)
        return;
    dc->setPen(colorFromOle(colour));

    // Right takes precedence over Center when both are set; with neither, the text is
    // left-aligned.
    int flags = 0;
    if (format & textFormat::Right)
        flags |= Qt::AlignRight;
    else if (format & textFormat::Center)
        flags |= Qt::AlignHCenter;
    else
        flags |= Qt::AlignLeft;
    // Vertical alignment applies only to single lines. Any other text wraps at words from the top,
    // whether or not WordBreak is set.
    if (format & textFormat::SingleLine) {
        if (format & textFormat::Bottom)
            flags |= Qt::AlignBottom;
        else if (format & textFormat::VCenter)
            flags |= Qt::AlignVCenter;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop | Qt::TextWordWrap;
    }
    if (format & textFormat::NoClip)
        flags |= Qt::TextDontClip;
    dc->drawText(QRect(x, y, width, height), flags, text);
}

QFont rotatedTextFont(const QFont& base, qint16 charHeight)
{
    QFont font(base.family());
    // A negative height is taken by its magnitude; for example, -12 gives a 12-pixel font.
    if (charHeight != 0)
        font.setPixelSize(std::abs(int(charHeight)));
    font.setWeight(base.bold() ? QFont::Bold : QFont::Normal);
    font.setItalic(base.italic());
    font.setUnderline(base.underline());
    font.setStrikeOut(false);
    return font;
}

void DrawRotatedText(QPainter& surface, int x, int y, int angleDeg, qint16 charHeight,
                     const QString& text)
{
    const QFont font = rotatedTextFont(surface.font(), charHeight);
    surface.save();
    surface.setFont(font);
    surface.translate(x, y);
    // A positive Qt rotation turns clockwise on screen, so the angle is negated to turn the text
    // counter-clockwise.
    surface.rotate(-angleDeg);
    // drawText places the baseline, so moving down by the ascent puts the top of the character
    // cell at (x, y).
    surface.drawText(0, QFontMetrics(font).ascent(), text);
    surface.restore();
}

} // namespace ordel
