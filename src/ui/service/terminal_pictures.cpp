/*
 * Draws the terminal's port pictures. Open and close wrap the program's shared pictures, while
 * purge and the closed-port dot are painted here with QPainter.
 */
#include "service/terminal_pictures.h"

#include "app/pictures.h"

#include <QPainter>

namespace ordel::terminal_pictures {

QIcon openPort()
{
    return QIcon(pictures::linkOpen());
}

QIcon closePort()
{
    return QIcon(pictures::linkClosed());
}

QIcon purgePort()
{
    QPixmap pixmap(48, 48);
    // Transparent, so only the painted shapes cover what lies beneath.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The bytes: a row of small boxes.
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(QColor(235, 235, 235));
    for (int k = 0; k < 4; ++k)
        p.drawRect(QRectF(4 + k * 10, 34, 8, 8));
    // The broom: a handle and its bristles sweeping over them.
    p.setPen(QPen(QColor(130, 80, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 4), QPointF(24, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 170, 40));
    const QPointF bristles[] = {{20, 20}, {28, 28}, {18, 36}, {8, 30}};
    p.drawPolygon(bristles, 4);
    return QIcon(pixmap);
}

QPixmap portClosed(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(140, 20, 20), 1));
    p.setBrush(QColor(210, 30, 30));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // For size 16 the bar spans x 4 to 12 and y 6.72 to 9.28, centred in the dot at any size.
    p.drawRect(QRectF(size * 0.25, size * 0.42, size * 0.5, size * 0.16));
    return pixmap;
}

} // namespace ordel::terminal_pictures
