/*
 * Draws every picture and icon of the main window in code with QPainter, so none is loaded from a
 * file. Small helpers make transparent canvases, switch on antialiasing and supply shared shapes
 * (rays, a module housing, a connector) that the public functions combine. Each public function
 * paints onto a fresh pixmap and returns it, and the icon functions wrap a single pixmap into a
 * QIcon. Coordinates are fixed pixel positions for the canvas size each function picks.
 */
#include "app/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>

namespace ordel::pictures {
namespace {

QPixmap canvas(int width, int height, const QColor& fill = Qt::transparent)
{
    QPixmap pixmap(width, height);
    // A new QPixmap's content is undefined, so it is filled first, transparent by default.
    pixmap.fill(fill);
    return pixmap;
}

void antialias(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

QFont boldFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// Infrared rays: three arcs opening to the right from (x, y).
void drawRays(QPainter& p, qreal x, qreal y, qreal step, const QColor& colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int k = 1; k <= 3; ++k) {
        const qreal r = step * k;
        // Angles count in sixteenths of a degree: starting at -45 degrees with a 90-degree span,
        // each arc runs from lower right to upper right, at radii step, 2 step and 3 step.
        p.drawArc(QRectF(x - r, y - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
}

// A module housing: rounded box with a label and a row of LEDs.
QPixmap housing(const QColor& body, const QString& name, const QString& kind)
{
    QPixmap pixmap = canvas(104, 64);
    QPainter p(&pixmap);
    antialias(p);
    QLinearGradient shade(0, 0, 0, 64);
    shade.setColorAt(0, body.lighter(135));
    shade.setColorAt(1, body.darker(120));
    p.setPen(QPen(body.darker(180), 1.5));
    p.setBrush(shade);
    // The body starts at row 6; the terminals drawn next span rows 1 to 7 and overlap its top edge
    // by one row.
    p.drawRoundedRect(QRectF(2, 6, 100, 54), 6, 6);
    // Terminal strip along the top.
    p.setBrush(QColor(70, 70, 70));
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 6; ++k)
        p.drawRect(QRectF(12 + k * 14, 1, 8, 6));
    p.setPen(Qt::white);
    p.setFont(boldFont(16));
    p.drawText(QRectF(6, 12, 92, 22), Qt::AlignCenter, name);
    p.setFont([] {
        QFont f;
        f.setPixelSize(9);
        return f;
    }());
    p.drawText(QRectF(6, 32, 92, 12), Qt::AlignCenter, kind);
    const QColor leds[] = {QColor(60, 220, 60), QColor(255, 190, 0), QColor(230, 40, 40), QColor(60, 220, 60)};
    for (int k = 0; k < 4; ++k) {
        p.setBrush(leds[k]);
        p.setPen(QPen(Qt::black, 0.5));
        // LED centres at x 30, 44, 58 and 72 on row 51.
        p.drawEllipse(QPointF(30 + k * 14, 51), 3, 3);
    }
    return pixmap;
}

QPixmap iconCanvas(int size = 32)
{
    // Square, 32 pixels unless a size is given.
    return canvas(size, size);
}

QIcon iconFrom(const QPixmap& pixmap)
{
    QIcon icon;
    // A single pixmap; QIcon scales it for other sizes.
    icon.addPixmap(pixmap);
    return icon;
}

// Connector halves of the link pictures: a plug entering from the left and a
// socket on the right, gap pixels apart.
void drawConnector(QPainter& p, qreal gap, const QColor& cable)
{
    p.setPen(QPen(cable, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1, 24), QPointF(10, 24));
    p.drawLine(QPointF(38, 24), QPointF(47, 24));
    // Gap 0 puts the pin tips at x 24, against the socket; gap 14 gives a plug right edge of 17
    // and a socket left edge of 31.
    const qreal plugRight = 24 - gap / 2;
    const qreal socketLeft = 24 + gap / 2;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(90, 90, 90));
    // The plug body stops 4 pixels short of plugRight, where the 5-pixel pins begin, so they
    // overlap it by one pixel.
    p.drawRoundedRect(QRectF(8, 16, plugRight - 8 - 4, 16), 2, 2);
    p.setBrush(QColor(200, 170, 40));
    p.drawRect(QRectF(plugRight - 5, 19, 5, 3));
    p.drawRect(QRectF(plugRight - 5, 26, 5, 3));
    p.setBrush(QColor(90, 90, 90));
    // The socket always ends at x 40, so a larger gap makes it narrower: 16 pixels wide at gap 0,
    // 9 at gap 14.
    p.drawRoundedRect(QRectF(socketLeft, 15, 40 - socketLeft, 18), 2, 2);
}

} // namespace

QPixmap logo()
{
    QPixmap pixmap = canvas(1120, 64);
    QPainter p(&pixmap);
    antialias(p);
    // A horizontal gradient, dark blue at the left and light from 62 percent on, so the light part
    // starts near x 694.
    QLinearGradient band(0, 0, 1120, 0);
    band.setColorAt(0.0, QColor(10, 40, 90));
    band.setColorAt(0.35, QColor(60, 110, 180));
    band.setColorAt(0.62, QColor(235, 240, 248));
    band.setColorAt(1.0, Qt::white);
    p.fillRect(pixmap.rect(), band);
    p.setPen(QPen(QColor(10, 40, 90), 2));
    // A 2-pixel dark line along the bottom row.
    p.drawLine(0, 63, 1120, 63);

    p.setPen(Qt::white);
    p.setFont(boldFont(30));
    p.drawText(QRect(18, 4, 300, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TALVERO"));
    QFont small;
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(210, 225, 245));
    p.drawText(QRect(20, 42, 400, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Infrarot-Ausgabemodule für die Gebäudeautomation"));
    // Two ray sets, the second lighter and semi-transparent, to the right of the title text.
    drawRays(p, 200, 24, 9, QColor(255, 90, 70), 2.5);
    drawRays(p, 235, 24, 9, QColor(255, 140, 110, 160), 2);
    return pixmap;
}

QPixmap languageFlag()
{
    const int w = 41;
    const int h = 23;
    QPixmap pixmap = canvas(w, h, Qt::white);
    QPainter p(&pixmap);

    // British flag over the whole area, then the German flag over the upper
    // left triangle.
    p.fillRect(pixmap.rect(), QColor(1, 33, 105));
    // Antialiasing only for the diagonals; the crosses and stripes below are pixel-aligned
    // rectangles.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 5));
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(0, h), QPointF(w, 0));
    // Thin red diagonals drawn over the wide white ones.
    p.setPen(QPen(QColor(200, 16, 46), 1.6));
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(0, h), QPointF(w, 0));
    p.setRenderHint(QPainter::Antialiasing, false);
    // A white cross 7 pixels wide centred on column 20 and row 11 (x 17 to 23, y 8 to 14), then a
    // 3-pixel red cross inside it.
    p.fillRect(QRect(w / 2 - 3, 0, 7, h), Qt::white);
    p.fillRect(QRect(0, h / 2 - 3, w, 7), Qt::white);
    p.fillRect(QRect(w / 2 - 1, 0, 3, h), QColor(200, 16, 46));
    p.fillRect(QRect(0, h / 2 - 1, w, 3), QColor(200, 16, 46));

    QPainterPath upperLeft;
    upperLeft.moveTo(0, 0);
    upperLeft.lineTo(w, 0);
    upperLeft.lineTo(0, h);
    upperLeft.closeSubpath();
    // Clips to the triangle above the diagonal from the top right to the bottom left corner;
    // antialiasing is off here, so its edge is hard.
    p.setClipPath(upperLeft);
    // Bands of 8, 7 and 8 rows fill the 23-pixel height.
    p.fillRect(QRect(0, 0, w, 8), Qt::black);
    p.fillRect(QRect(0, 8, w, 7), QColor(221, 0, 0));
    p.fillRect(QRect(0, 15, w, 8), QColor(255, 206, 0));
    p.setClipping(false);

    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // With a 1-pixel pen and a size of w - 1 by h - 1, the border covers the outermost pixels.
    p.drawRect(0, 0, w - 1, h - 1);
    return pixmap;
}

QPixmap linkOpen()
{
    QPixmap pixmap = iconCanvas(48);
    QPainter p(&pixmap);
    antialias(p);
    drawConnector(p, 0, QColor(30, 150, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 190, 60));
    // The green dot below the joined connector.
    p.drawEllipse(QPointF(24, 41), 5, 5);
    return pixmap;
}

QPixmap linkClosed()
{
    QPixmap pixmap = iconCanvas(48);
    QPainter p(&pixmap);
    antialias(p);
    drawConnector(p, 14, QColor(120, 120, 120));
    p.setPen(QPen(QColor(210, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    // A red cross below the separated halves.
    p.drawLine(QPointF(20, 36), QPointF(28, 44));
    p.drawLine(QPointF(28, 36), QPointF(20, 44));
    return pixmap;
}

QPixmap modulePicture(int model)
{
    switch (model) {
    case 0:
        return housing(QColor(30, 90, 160), QStringLiteral("Dalvo"), QStringLiteral("KNX/EIB"));
    case 1:
        return housing(QColor(30, 130, 80), QStringLiteral("Kesto"), QStringLiteral("LAN"));
    // Any model other than 0 and 1, negative ones included, gets the third housing.
    default:
        return housing(QColor(120, 80, 150), QStringLiteral("Tovik"), QStringLiteral("RS232"));
    }
}

QPixmap customerVariant()
{
    QPixmap pixmap = iconCanvas(52);
    QPainter p(&pixmap);
    antialias(p);
    QPolygonF star;
    for (int k = 0; k < 16; ++k) {
        // Sixteen points 22.5 degrees apart, starting straight up and alternating radius 25 and 20
        // around (26, 26): an eight-pointed star whose top tip is at y 1.
        const qreal angle = k * M_PI / 8 - M_PI / 2;
        const qreal r = (k % 2 == 0) ? 25 : 20;
        star << QPointF(26 + r * std::cos(angle), 26 + r * std::sin(angle));
    }
    p.setPen(QPen(QColor(150, 100, 0), 1));
    p.setBrush(QColor(255, 200, 40));
    p.drawPolygon(star);
    p.setPen(QColor(120, 60, 0));
    p.setFont(boldFont(22));
    p.drawText(QRectF(0, 0, 52, 52), Qt::AlignCenter, QStringLiteral("P"));
    return pixmap;
}

namespace {

QPixmap transferPicture(const QColor& arrow, const QColor& box)
{
    QPixmap pixmap = iconCanvas(40);
    QPainter p(&pixmap);
    antialias(p);
    // Module on the right, arrow into it from the left.
    p.setPen(QPen(box.darker(160), 1));
    p.setBrush(box);
    p.drawRoundedRect(QRectF(24, 6, 14, 28), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    QPolygonF shape;
    // The arrow tip reaches x 22, 2 pixels short of the box's left edge at 24; the arrow is
    // centred on row 20.
    shape << QPointF(2, 15) << QPointF(12, 15) << QPointF(12, 9) << QPointF(22, 20) << QPointF(12, 31)
          << QPointF(12, 25) << QPointF(2, 25);
    p.drawPolygon(shape);
    return pixmap;
}

} // namespace

QPixmap transferEnabled()
{
    return transferPicture(QColor(220, 40, 30), QColor(30, 90, 160));
}

QPixmap transferDisabled()
{
    // The same shapes as transferEnabled(), only in greys.
    return transferPicture(QColor(170, 170, 170), QColor(200, 200, 200));
}

QIcon loadIcon()
{
    QPixmap pixmap = iconCanvas(16);
    QPainter p(&pixmap);
    antialias(p);
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(240, 200, 80));
    // Half-pixel coordinates put 1-pixel outlines on pixel centres, so they stay sharp with
    // antialiasing.
    p.drawRect(QRectF(1.5, 4.5, 12, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
    p.setBrush(QColor(255, 225, 120));
    QPolygonF front;
    // The front flap, slanted over the lower part of the body.
    front << QPointF(3.5, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5) << QPointF(1.5, 13.5);
    p.drawPolygon(front);
    return iconFrom(pixmap);
}

QIcon saveIcon()
{
    QPixmap pixmap = iconCanvas(16);
    QPainter p(&pixmap);
    antialias(p);
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(50, 90, 170));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
    return iconFrom(pixmap);
}

QIcon recentFilesIcon()
{
    QPixmap pixmap = iconCanvas(16);
    QPainter p(&pixmap);
    antialias(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPolygonF arrow;
    // A downward-pointing triangle.
    arrow << QPointF(3, 6) << QPointF(13, 6) << QPointF(8, 12);
    p.drawPolygon(arrow);
    return iconFrom(pixmap);
}

QIcon fileInfoIcon()
{
    QPixmap pixmap = iconCanvas(16);
    QPainter p(&pixmap);
    antialias(p);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    QPolygonF page;
    // The cut top-right corner runs from (10.5, 1.5) to (13.5, 4.5).
    page << QPointF(2.5, 1.5) << QPointF(10.5, 1.5) << QPointF(13.5, 4.5) << QPointF(13.5, 14.5)
         << QPointF(2.5, 14.5);
    p.drawPolygon(page);
    p.setPen(QPen(QColor(40, 90, 180), 1));
    // Text lines at rows 6, 8, 10 and 12.
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
    return iconFrom(pixmap);
}

QIcon printIcon()
{
    QPixmap pixmap = iconCanvas(16);
    QPainter p(&pixmap);
    antialias(p);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5)); // paper going in
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(1.5, 6.5, 13, 5)); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4)); // printed sheet
    p.setPen(QPen(QColor(40, 160, 40), 1));
    p.drawPoint(QPointF(12.5, 8.5));
    return iconFrom(pixmap);
}

QIcon irEditorIcon()
{
    QPixmap pixmap = iconCanvas();
    QPainter p(&pixmap);
    antialias(p);
    // Remote control with rays.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(3, 9, 12, 21), 3, 3);
    p.setBrush(QColor(230, 50, 40));
    p.drawEllipse(QPointF(9, 13), 2, 2);
    p.setBrush(QColor(200, 200, 200));
    // Two columns of three buttons.
    for (int r = 0; r < 3; ++r) {
        p.drawEllipse(QPointF(7, 19 + r * 4), 1.3, 1.3);
        p.drawEllipse(QPointF(11, 19 + r * 4), 1.3, 1.3);
    }
    // The rays start at the remote's top right.
    drawRays(p, 14, 8, 5, QColor(220, 40, 30), 2);
    return iconFrom(pixmap);
}

QIcon commandEditorIcon()
{
    QPixmap pixmap = iconCanvas();
    QPainter p(&pixmap);
    antialias(p);
    // Nine-pin connector.
    QPolygonF shell;
    shell << QPointF(2, 9) << QPointF(30, 9) << QPointF(26, 23) << QPointF(6, 23);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(QColor(190, 195, 205));
    p.drawPolygon(shell);
    p.setBrush(QColor(200, 160, 30));
    p.setPen(Qt::NoPen);
    // Five pins above and four below, set 2 pixels in, nine in all.
    for (int k = 0; k < 5; ++k)
        p.drawEllipse(QPointF(8 + k * 4, 14), 1.5, 1.5);
    for (int k = 0; k < 4; ++k)
        p.drawEllipse(QPointF(10 + k * 4, 19), 1.5, 1.5);
    return iconFrom(pixmap);
}

QIcon macroEditorIcon()
{
    QPixmap pixmap = iconCanvas();
    QPainter p(&pixmap);
    antialias(p);
    // Steps one after the other.
    const QColor colours[] = {QColor(40, 110, 200), QColor(40, 160, 90), QColor(230, 140, 20)};
    for (int k = 0; k < 3; ++k) {
        p.setPen(QPen(colours[k].darker(150), 1));
        p.setBrush(colours[k]);
        // Each step moves 4 pixels right and 9 down.
        p.drawRoundedRect(QRectF(3 + k * 4, 4 + k * 9, 17, 7), 2, 2);
    }
    p.setPen(QPen(Qt::black, 1.5));
    // A downward arrow beside the steps.
    p.drawLine(QPointF(26, 6), QPointF(26, 27));
    p.drawLine(QPointF(26, 27), QPointF(23, 24));
    p.drawLine(QPointF(26, 27), QPointF(29, 24));
    return iconFrom(pixmap);
}

QIcon knxEditorIcon()
{
    QPixmap pixmap = iconCanvas();
    QPainter p(&pixmap);
    antialias(p);
    // A bus line with devices hanging on it.
    p.setPen(QPen(QColor(30, 130, 60), 3));
    p.drawLine(QPointF(2, 10), QPointF(30, 10));
    p.setPen(QPen(QColor(30, 130, 60), 1.5));
    p.setBrush(QColor(220, 240, 220));
    for (int k = 0; k < 3; ++k) {
        // Devices hang at x 6, 16 and 26.
        const qreal x = 6 + k * 10;
        p.drawLine(QPointF(x, 10), QPointF(x, 18));
        p.drawRect(QRectF(x - 4, 18, 8, 8));
    }
    return iconFrom(pixmap);
}

QIcon lanEditorIcon()
{
    QPixmap pixmap = iconCanvas();
    QPainter p(&pixmap);
    antialias(p);
    p.setPen(QPen(QColor(40, 80, 160), 1.5));
    p.drawLine(QPointF(16, 9), QPointF(16, 16));
    p.drawLine(QPointF(6, 16), QPointF(26, 16));
    p.drawLine(QPointF(6, 16), QPointF(6, 22));
    p.drawLine(QPointF(26, 16), QPointF(26, 22));
    p.setBrush(QColor(200, 220, 250));
    // One box above and two below, joined by the lines drawn first.
    p.drawRect(QRectF(11, 2, 10, 7));
    p.drawRect(QRectF(1, 22, 10, 7));
    p.drawRect(QRectF(21, 22, 10, 7));
    return iconFrom(pixmap);
}

QIcon echoIcon()
{
    auto draw = [](const QColor& colour) {
        QPixmap pixmap = canvas(28, 28);
        QPainter p(&pixmap);
        antialias(p);
        p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // A 300-degree arc from 30 degrees, leaving a 60-degree gap on the right.
        p.drawArc(QRectF(5, 5, 18, 18), 30 * 16, 300 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        QPolygonF head;
        head << QPointF(21, 2) << QPointF(25, 12) << QPointF(15, 10);
        p.drawPolygon(head);
        return pixmap;
    };
    QIcon icon;
    // Off and On pixmaps, so a checkable button shows its state through the icon.
    icon.addPixmap(draw(QColor(150, 150, 150)), QIcon::Normal, QIcon::Off);
    icon.addPixmap(draw(QColor(30, 160, 50)), QIcon::Normal, QIcon::On);
    return icon;
}

QIcon windowIcon()
{
    QPixmap pixmap = iconCanvas();
    QPainter p(&pixmap);
    antialias(p);
    p.setPen(QPen(QColor(10, 40, 90), 1));
    p.setBrush(QColor(30, 90, 160));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    p.setPen(Qt::white);
    p.setFont(boldFont(18));
    // The letter sits in the left 20 pixels, leaving room for the rays from x 17.
    p.drawText(QRectF(0, 0, 20, 32), Qt::AlignCenter, QStringLiteral("T"));
    drawRays(p, 17, 16, 4, QColor(255, 110, 90), 2);
    return iconFrom(pixmap);
}

} // namespace ordel::pictures
