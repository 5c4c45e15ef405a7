#pragma once

#include "controls/ole_color.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace ordel {

// Text format flags the drawing helpers understand (the values callers of
// the status register editor pass).
namespace textFormat {
inline constexpr quint32 Left = 0x0;
inline constexpr quint32 Center = 0x1;
inline constexpr quint32 Right = 0x2;
inline constexpr quint32 VCenter = 0x4;
inline constexpr quint32 Bottom = 0x8;
inline constexpr quint32 WordBreak = 0x10;
inline constexpr quint32 SingleLine = 0x20;
inline constexpr quint32 NoClip = 0x100;
} // namespace textFormat

// Edge kinds and sides for drawEdge: classic raised and sunken 3D borders.
namespace edge {
inline constexpr quint32 RaisedOuter = 0x1;
inline constexpr quint32 SunkenOuter = 0x2;
inline constexpr quint32 RaisedInner = 0x4;
inline constexpr quint32 SunkenInner = 0x8;
inline constexpr quint32 Raised = RaisedOuter | RaisedInner;
inline constexpr quint32 Sunken = SunkenOuter | SunkenInner;
inline constexpr quint32 SideLeft = 0x1;
inline constexpr quint32 SideTop = 0x2;
inline constexpr quint32 SideRight = 0x4;
inline constexpr quint32 SideBottom = 0x8;
inline constexpr quint32 SideAll = 0xF;
} // namespace edge

// --- primitives on a raster painter (QImage or QPixmap); coordinates are
// device pixels, right and bottom exclusive ---

// Dotted frame drawn by inverting every other pixel of the rectangle's
// border, so drawing the same frame twice leaves the surface as it was.
// Corners given in any order span the same frame.
void drawFocusRect(QPainter& painter, int left, int top, int right, int bottom);

// Classic 3D edge: each kind is one pixel line in the light and shadow
// colours of the palette; the outer line lies on the rectangle, the inner one
// inside it.
void drawEdge(QPainter& painter, const QRect& rect, quint32 edgeKind, quint32 sides);

// Rounded rectangle with a one-pixel pen and a solid fill; the corners are
// ellipses of ellipseWidth x ellipseHeight.
void drawRoundRect(QPainter& painter, int left, int top, int right, int bottom,
                   int ellipseWidth, int ellipseHeight, const QColor& pen, const QColor& fill);

void setPixel(QPainter& painter, int x, int y, const QColor& colour);

// --- the drawing helpers of the status register editor ---

void DrawFocusBox(QPainter* dc, int left, int top, int right, int bottom);

// Word-wrapped text in the rectangle (x, y, width, height). The painter keeps
// the colour as its pen afterwards; its background mode is left alone. A null
// painter draws nothing.
void DrawWrappedText(QPainter* dc, const QString& text, int x, int y, int width, int height,
                     const OleColor& colour, const quint32& format);

// Text at (x, y) (top left of the first character cell) rotated
// counter-clockwise by angleDeg, in rotatedTextFont of the painter's font.
// The painter's font is left as it was.
void DrawRotatedText(QPainter& surface, int x, int y, int angleDeg, qint16 charHeight,
                     const QString& text);
// The font DrawRotatedText draws in: base's family with its bold, italic and
// underline (never struck out), charHeight pixels high (0: the family's
// default size).
QFont rotatedTextFont(const QFont& base, qint16 charHeight);

} // namespace ordel
