/*
 * Draws a frame-only rectangle that takes no mouse input or focus, so controls beneath it stay
 * usable. The border is width_ nested one-pixel outlines, each drawn one pixel further inside.
 */
#include "controls/shape_rect.h"

#include <QPainter>

namespace ordel {

ShapeRect::ShapeRect(const QColor& borderColour, int borderWidth, QWidget* parent)
    : QWidget(parent)
    , colour_(borderColour)
    , width_(borderWidth < 1 ? 1 : borderWidth)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ShapeRect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The border lies inside the rectangle, width_ pixels thick.
    for (int i = 0; i < width_; ++i) {
        // For a 10×10 widget with width 2, this draws (0,0)-(9,9) and then (1,1)-(8,8). The loop
        // stops early when the widget is too small.
        const QRect r = rect().adjusted(i, i, -i - 1, -i - 1);
        if (r.width() < 0 || r.height() < 0)
            break;
        painter.setPen(QPen(colour_, 0));
        painter.drawRect(r);
    }
}

} // namespace ordel
