/*
 * Draws the macro editor's tile pictures with QPainter onto transparent pixmaps, which are 32 by
 * 32 pixels unless a size is passed. Each public picture function gets a fresh pixmap from
 * blank(), turns on antialiasing through begin() and paints its shapes at fixed pixel coordinates.
 * Numbered pictures call drawNumber() last, so the number disc lies on top of every other shape.
 * greyed() reworks any finished picture pixel by pixel. The two row arrows share bentArrow() and
 * differ only in which leg comes first. No state is kept between calls.
 */
#include "macros/macro_tile_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace ordel::tile_pictures {
namespace {

// Default edge length in pixels; the fixed coordinates of the icons below assume a square of this
// size.
constexpr int kSize = 32;

QPixmap blank(int width = kSize, int height = kSize)
{
    QPixmap pixmap(width, height);
    // A new QPixmap's contents are undefined, so it is filled transparent; pixels no shape touches
    // then show whatever lies behind the tile.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void begin(QPainter& p)
{
    // At 32 pixels the circles, arcs and slanted edges would show stair steps without
    // antialiasing.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// The number in the lower right corner, white on a dark disc.
void drawNumber(QPainter& p, int number)
{
    // A zero or negative number draws no disc; bulb(0, lit) relies on this to leave the number
    // out.
    if (number <= 0)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 130));
    // The 13-pixel disc spans 19 to 32 on both axes, so on a default picture it touches the right
    // and bottom edges.
    p.drawEllipse(QRectF(19, 19, 13, 13));
    QFont font;
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    // The pen turns white only now, because the disc itself was drawn with no pen.
    p.setPen(Qt::white);
    p.drawText(QRectF(19, 19, 13, 13), Qt::AlignCenter, QString::number(number));
}

} // namespace

QPixmap irEmitter(int number)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    begin(p);
    // The emitter's body with its lens on the right, rays leaving it.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(70, 70, 80));
    p.drawRoundedRect(QRectF(2, 9, 14, 12), 2, 2);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QRectF(13, 10, 8, 10));
    p.setPen(QPen(QColor(220, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Three arcs of radius 3, 6 and 9 share the centre (19, 15), the right edge of the lens. Each
    // spans 80 degrees, from -40 to +40 around the rightward direction, given in Qt's sixteenths
    // of a degree.
    for (int k = 1; k <= 3; ++k) {
        const qreal r = 3.0 * k;
        p.drawArc(QRectF(19 - r, 15 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
    }
    drawNumber(p, number);
    return pixmap;
}

QPixmap serialPlug(int number)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    begin(p);
    // A D-shaped plug with two rows of pins and its cable.
    QPolygonF shell;
    // A trapezoid 24 pixels wide at the top (2 to 26) and 18 at the bottom (5 to 23) gives the D
    // shape.
    shell << QPointF(2, 6) << QPointF(26, 6) << QPointF(23, 18) << QPointF(5, 18);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(170, 175, 185));
    p.drawPolygon(shell);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 160, 40));
    // Five pins sit at x 6, 10, 14, 18 and 22 in the upper row; the four below are shifted by 2 to
    // x 8 to 20, so the rows are staggered.
    for (int k = 0; k < 5; ++k)
        p.drawEllipse(QPointF(6 + k * 4, 10), 1.2, 1.2);
    for (int k = 0; k < 4; ++k)
        p.drawEllipse(QPointF(8 + k * 4, 14), 1.2, 1.2);
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    // The cable hangs from just below the shell's bottom edge down to y 28.
    p.drawLine(QPointF(14, 19), QPointF(14, 28));
    drawNumber(p, number);
    return pixmap;
}

QPixmap bulb(int number, int lit)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    begin(p);
    const QRectF glass(4, 2, 18, 18);
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(QColor(235, 235, 235));
    // The unlit glass is always painted first, and the lit states paint over it.
    p.drawEllipse(glass);
    // lit 1 fills the whole glass yellow and lit 2 only its left half; any other value leaves the
    // glass unlit.
    if (lit == 1) {
        p.setBrush(QColor(255, 220, 40));
        p.drawEllipse(glass);
    } else if (lit == 2) {
        QPainterPath half;
        half.moveTo(glass.center());
        // The path starts at the centre, and arcTo sweeps 180 degrees counterclockwise from 90
        // (the top) through the left side to 270 (the bottom). Closing the path back to the centre
        // therefore gives the left half.
        half.arcTo(glass, 90, 180);
        half.closeSubpath();
        p.setBrush(QColor(255, 220, 40));
        p.drawPath(half);
    }
    // The screw base.
    p.setBrush(QColor(150, 150, 150));
    // The base is still outlined with the grey pen set before the glass.
    p.drawRect(QRectF(9, 19, 8, 6));
    // Like drawNumber, the relay sign appears only for a positive number, so bulb(0, lit) is a
    // plain bulb.
    if (number > 0) {
        // The relay sign: a coil box with its contact.
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1, 24, 8, 6));
        p.drawLine(QPointF(1, 30), QPointF(9, 24));
    }
    drawNumber(p, number);
    return pixmap;
}

QPixmap hourglass()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    begin(p);
    p.setPen(QPen(QColor(90, 60, 20), 2));
    p.drawLine(QPointF(5, 3), QPointF(21, 3));
    p.drawLine(QPointF(5, 29), QPointF(21, 29));
    QPolygonF glass;
    // Six points outline both bulbs of the glass, which narrow to a 2-pixel neck between x 12 and
    // 14 at y 16.
    glass << QPointF(7, 4) << QPointF(19, 4) << QPointF(14, 16) << QPointF(19, 28) << QPointF(7, 28)
          << QPointF(12, 16);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(215, 235, 250));
    p.drawPolygon(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 180, 80));
    QPolygonF sand;
    // Sand lies only in the lower bulb, as a triangle whose tip points up towards the neck.
    sand << QPointF(9, 27) << QPointF(17, 27) << QPointF(13, 21);
    p.drawPolygon(sand);
    // The arrow: time goes on.
    p.setPen(QPen(QColor(30, 130, 40), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 16), QPointF(30, 16));
    p.setBrush(QColor(30, 130, 40));
    p.setPen(Qt::NoPen);
    QPolygonF head;
    // The head's tip at x 31 lies just past the shaft's end at 30, and its base is 8 pixels tall
    // at x 26.
    head << QPointF(31, 16) << QPointF(26, 12) << QPointF(26, 20);
    p.drawPolygon(head);
    return pixmap;
}

QPixmap recycleBin()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    begin(p);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(190, 200, 210));
    QPolygonF bin;
    bin << QPointF(7, 8) << QPointF(25, 8) << QPointF(23, 30) << QPointF(9, 30);
    p.drawPolygon(bin);
    // A lid spans the top of the tapered body, with a small handle above it.
    p.drawRect(QRectF(5, 5, 22, 3));
    p.drawRect(QRectF(13, 2, 6, 3));
    // Three arrows chasing each other.
    p.setPen(QPen(QColor(30, 140, 60), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Three 100-degree arcs on one circle start 120 degrees apart (30, 150, 270), which leaves a
    // 20-degree gap after each.
    p.drawArc(QRectF(10, 12, 12, 12), 30 * 16, 100 * 16);
    p.drawArc(QRectF(10, 12, 12, 12), 150 * 16, 100 * 16);
    p.drawArc(QRectF(10, 12, 12, 12), 270 * 16, 100 * 16);
    return pixmap;
}

QPixmap greyed(const QPixmap& picture)
{
    // In ARGB32 each scan line can be read as an array of QRgb, one 32-bit value per pixel.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The grey is squeezed into 160 to 250, so the result stays light: black gives 160,
            // white gives 250, and a grey of 128 gives 160 + 11520/255 = 205.
            const int grey = 160 + qGray(line[x]) * 90 / 255;
            // Alpha is halved, so opaque pixels become half transparent and transparent pixels
            // stay transparent.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(image);
}

namespace {

// Shared body of both row markers: a grey 3-pixel stroke with one right-angle bend, then a filled
// triangular head.
QPixmap bentArrow(int width, int height, bool downFirst)
{
    QPixmap pixmap = blank(width, height);
    QPainter p(&pixmap);
    begin(p);
    const QColor colour(128, 128, 128);
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal mid = width / 2.0;
    // The horizontal leg of the down-first arrow runs 6 pixels above the bottom; for example,
    // height 40 puts it at y 34.
    const qreal corner = height - 6.0;
    QPolygonF head;
    if (downFirst) {
        // From the top down, then right to the edge.
        p.drawLine(QPointF(mid, 1), QPointF(mid, corner));
        // The stroke stops 5 pixels short of the edge. The head, with its tip at the edge and its
        // base 6 pixels back, covers the stroke's round cap.
        p.drawLine(QPointF(mid, corner), QPointF(width - 5.0, corner));
        head << QPointF(width, corner) << QPointF(width - 6.0, corner - 4) << QPointF(width - 6.0, corner + 4);
    } else {
        // From the left to the middle, then down to the bottom.
        p.drawLine(QPointF(0, 5), QPointF(mid, 5));
        p.drawLine(QPointF(mid, 5), QPointF(mid, height - 5.0));
        // The head of the right-first arrow has its tip on the bottom edge and a base 8 pixels
        // wide, 6 pixels above the bottom.
        head << QPointF(mid, height) << QPointF(mid - 4, height - 6.0) << QPointF(mid + 4, height - 6.0);
    }
    // The head is filled with no pen, so its tip stays sharp.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
    return pixmap;
}

} // namespace

QPixmap arrowDownRight(int width, int height)
{
    return bentArrow(width, height, true);
}

QPixmap arrowRightDown(int width, int height)
{
    return bentArrow(width, height, false);
}

} // namespace ordel::tile_pictures
