/*
 * Draws the IR code editor's small pictures with QPainter, so they need no image files. Each
 * picture starts from a transparent square canvas with antialiasing on and is painted in the
 * pixmap's own pixel coordinates. rowPicture builds its remote pictures on drawRemote, and the
 * three result badges share badge, which paints a coloured circle and sets a thick white pen
 * before the caller's mark draws with it.
 */
#include "editors/ir_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace ordel::irpictures {
namespace {

QPixmap canvas(int size)
{
    // The pixmap is filled transparent because a new QPixmap's content is undefined.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void smooth(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
}

// A small remote control: body and a few keys.
void drawRemote(QPainter& p, const QColor& body)
{
    p.setPen(QPen(body.darker(160), 1));
    p.setBrush(body);
    // Coordinates fit a 15 x 15 canvas; the .5 offsets put 1-pixel outlines on pixel centres, so
    // the edges stay sharp under antialiasing.
    p.drawRoundedRect(QRectF(4.5, 1.5, 7, 12), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(8, 4.5), 1.3, 1.3);
    p.drawRect(QRectF(6, 7.5, 1.5, 1.5));
    p.drawRect(QRectF(8.5, 7.5, 1.5, 1.5));
    p.drawRect(QRectF(6, 10, 1.5, 1.5));
    p.drawRect(QRectF(8.5, 10, 1.5, 1.5));
}

QPixmap badge(const QColor& colour, const std::function<void(QPainter&)>& mark)
{
    QPixmap pixmap = canvas(32);
    QPainter p(&pixmap);
    smooth(p);
    p.setPen(QPen(colour.darker(140), 1.5));
    p.setBrush(colour);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    mark(p);
    return pixmap;
}

} // namespace

QPixmap rowPicture(int index)
{
    QPixmap pixmap = canvas(15);
    QPainter p(&pixmap);
    smooth(p);
    switch (index) {
    case 0:
        drawRemote(p, QColor(110, 120, 135));
        break;
    case 1:
        drawRemote(p, QColor(150, 150, 150));
        // Picture 1 is a grey remote crossed out in red, corner to corner.
        p.setPen(QPen(QColor(210, 20, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2.5, 2.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 2.5), QPointF(2.5, 12.5));
        break;
    case 2: {
        drawRemote(p, QColor(220, 140, 20));
        // Waves leaving the remote's tip.
        p.setPen(QPen(QColor(200, 0, 0), 1.2));
        p.setBrush(Qt::NoBrush);
        // drawArc takes angles in sixteenths of a degree: 0 to 90 * 16 is the upper right quarter;
        // the rectangles reaching above the canvas are clipped at its top edge.
        p.drawArc(QRectF(9, -1, 6, 6), 0, 90 * 16);
        p.drawArc(QRectF(8, -3, 9, 9), 0, 90 * 16);
        break;
    }
    case 3: {
        // A sheet with an arrow into it: taken from a file.
        p.setPen(QPen(QColor(40, 70, 140), 1));
        p.setBrush(QColor(225, 235, 250));
        p.drawRect(QRectF(3.5, 1.5, 9, 12));
        p.setPen(QPen(QColor(30, 90, 200), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(8, 3.5), QPointF(8, 10.5));
        p.drawPolyline(QPolygonF({QPointF(5.5, 8), QPointF(8, 10.5), QPointF(10.5, 8)}));
        break;
    }
    default: {
        const QColor spare[] = {QColor(60, 150, 60), QColor(140, 80, 170), QColor(90, 90, 90)};
        p.setPen(Qt::NoPen);
        // Spare pictures 4, 5 and 6 get the three colours in turn: (4 - 4 + 3) % 3 is 0, 5 gives
        // 1, 6 gives 2.
        p.setBrush(spare[(index - 4 + 3) % 3]);
        p.drawEllipse(QRectF(3.5, 3.5, 8, 8));
        break;
    }
    }
    return pixmap;
}

QPixmap learnFrame(bool pressed)
{
    QPixmap pixmap = canvas(32);
    QPainter p(&pixmap);
    smooth(p);
    // The remote.
    p.setPen(QPen(QColor(40, 40, 50), 1));
    p.setBrush(QColor(70, 75, 90));
    p.drawRoundedRect(QRectF(9.5, 8.5, 13, 22), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? QColor(230, 40, 40) : QColor(200, 200, 200));
    // A pressed key is drawn red and flatter, 1.8 high instead of 2.5.
    p.drawEllipse(QPointF(16, 14), 2.5, pressed ? 1.8 : 2.5);
    p.setBrush(QColor(200, 200, 200));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawRect(QRectF(12.5 + col * 5, 20 + row * 4.5, 2, 2));
    // The finger above the key.
    const qreal tip = pressed ? 12.5 : 7.5;
    QPainterPath finger;
    finger.moveTo(14, tip - 7);
    finger.lineTo(14, tip);
    finger.quadTo(16, tip + 2, 18, tip);
    finger.lineTo(18, tip - 7);
    p.setPen(QPen(QColor(150, 100, 70), 1));
    p.setBrush(QColor(240, 200, 160));
    p.drawPath(finger);
    if (pressed) {
        // Light leaving the remote's front.
        p.setPen(QPen(QColor(220, 30, 30), 1.5));
        p.setBrush(Qt::NoBrush);
        // These arcs also reach past the canvas's top and right edges and are clipped there.
        p.drawArc(QRectF(20, 0, 10, 10), 0, 90 * 16);
        p.drawArc(QRectF(23, -3, 10, 10), 0, 90 * 16);
    }
    return pixmap;
}

QPixmap okBadge()
{
    return badge(QColor(40, 160, 60), [](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(9, 16.5), QPointF(14, 21.5), QPointF(23, 11)}));
    });
}

QPixmap errorBadge()
{
    return badge(QColor(200, 30, 30), [](QPainter& p) {
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    });
}

QPixmap warnBadge()
{
    return badge(QColor(230, 160, 0), [](QPainter& p) {
        p.drawLine(QPointF(16, 8.5), QPointF(16, 18));
        p.drawPoint(QPointF(16, 23));
    });
}

} // namespace ordel::irpictures
