/*
 * Implements a progress bar widget whose setters mirror the bar control's messages. Each setter
 * logs a text line into messages_ and stores a new range, position, step, colour or edge setting,
 * and all but setStep ask for a repaint. filledFraction turns the position and range into a 0..1
 * share. paintEvent draws the background and an optional two-tone edge, then covers that share
 * with one solid block or a row of segments.
 */
#include "controls/progress_bar_window.h"

#include "controls/ole_color.h"

#include <QPainter>
#include <limits>

namespace ordel {

ProgressBarWindow::ProgressBarWindow(bool vertical, bool smooth, QWidget* parent)
    : QWidget(parent)
    , vertical_(vertical)
    , smooth_(smooth)
{
    setObjectName(QStringLiteral("bar"));
}

void ProgressBarWindow::setPos(qint32 pos)
{
    log(QStringLiteral("SETPOS %1").arg(pos));
    pos_ = pos;
    update();
}

void ProgressBarWindow::setRange32(qint32 low, qint32 high)
{
    log(QStringLiteral("SETRANGE32 %1 %2").arg(low).arg(high));
    low_ = low;
    high_ = high;
    update();
}

void ProgressBarWindow::setRange16(quint16 low, quint16 high)
{
    // The unsigned 16-bit values widen into the qint32 fields, so a range set this way is never
    // negative.
    log(QStringLiteral("SETRANGE %1 %2").arg(low).arg(high));
    low_ = low;
    high_ = high;
    update();
}

void ProgressBarWindow::setStep(qint32 step)
{
    log(QStringLiteral("SETSTEP %1").arg(step));
    step_ = step;
}

void ProgressBarWindow::stepIt()
{
    log(QStringLiteral("STEPIT"));
    // The sum is taken in 64 bits so it cannot overflow. A step that would leave the qint32 range
    // leaves pos_ unchanged but still repaints: pos 2147483600 plus step 100 gives 2147483700,
    // which is above the maximum, so pos stays.
    const qint64 next = qint64(pos_) + step_;
    if (next >= std::numeric_limits<qint32>::min() && next <= std::numeric_limits<qint32>::max())
        pos_ = qint32(next);
    update();
}

void ProgressBarWindow::setBarColor(qint64 rgb)
{
    log(QStringLiteral("SETBARCOLOR %1").arg(rgb));
    // A negative value clears the stored colour, and paintEvent then falls back to the system
    // colour.
    if (rgb < 0)
        barColor_.reset();
    else
        barColor_ = colorFromOle(OleColor(rgb)).rgb();
    update();
}

void ProgressBarWindow::setBkColor(qint64 rgb)
{
    log(QStringLiteral("SETBKCOLOR %1").arg(rgb));
    if (rgb < 0)
        bkColor_.reset();
    else
        bkColor_ = colorFromOle(OleColor(rgb)).rgb();
    update();
}

void ProgressBarWindow::setStaticEdge(bool on)
{
    // Setting the same value again returns here, before the log, so it leaves no message.
    if (staticEdge_ == on)
        return;
    log(QStringLiteral("STATICEDGE %1").arg(on ? 1 : 0));
    staticEdge_ = on;
    update();
}

double ProgressBarWindow::filledFraction() const
{
    // An empty or reversed range (high 5, low 5 or below) shows an empty bar rather than dividing
    // by zero or a negative span.
    if (high_ <= low_)
        return 0.0;
    // Clamping keeps a position outside the range at 0 or 1: with range 0..100, pos 150 gives 1.0.
    // The 64-bit difference lets the full qint32 range span without overflow.
    const qint64 clamped = std::clamp<qint64>(pos_, low_, high_);
    return double(clamped - low_) / double(qint64(high_) - low_);
}

void ProgressBarWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect inner = rect();
    painter.fillRect(inner, bkColor_ ? QColor(*bkColor_) : colorFromOle(sysColor::ButtonFace));
    if (staticEdge_) {
        painter.setPen(colorFromOle(sysColor::ButtonShadow));
        painter.drawLine(inner.topLeft(), inner.topRight());
        painter.drawLine(inner.topLeft(), inner.bottomLeft());
        painter.setPen(colorFromOle(sysColor::ButtonHighlight));
        painter.drawLine(inner.bottomLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomRight());
        // The two-tone edge takes one pixel on each side, and the next adjust leaves a further
        // one-pixel gap around the bar.
        inner.adjust(1, 1, -1, -1);
    }
    inner.adjust(1, 1, -1, -1);
    if (inner.isEmpty())
        return;

    const QColor bar = barColor_ ? QColor(*barColor_) : colorFromOle(sysColor::Highlight);
    const int extent = vertical_ ? inner.height() : inner.width();
    // Rounds to the nearest pixel: an extent of 200 at a share of 0.333 gives 66.6 + 0.5,
    // truncated to 67.
    const int filled = int(extent * filledFraction() + 0.5);
    if (filled <= 0)
        return;
    if (smooth_) {
        // A vertical bar fills upward from the bottom edge; a horizontal one fills from the left.
        const QRect part = vertical_ ? QRect(inner.left(), inner.bottom() - filled + 1, inner.width(), filled)
                                     : QRect(inner.left(), inner.top(), filled, inner.height());
        painter.fillRect(part, bar);
        return;
    }
    // Segments about two thirds as long as the bar is thick, two pixels apart.
    const int thickness = vertical_ ? inner.width() : inner.height();
    // Segments are at least 2 pixels long. For a thickness of 15, the block is 10 and a segment
    // starts every 12 pixels.
    const int block = std::max(2, thickness * 2 / 3);
    for (int at = 0; at < filled; at += block + 2) {
        // Length is cut only at the bar's end, not at filled, so the last segment can run past the
        // filled share. With filled 13 and block 10, segments cover 0..9 and 12..21.
        const int len = std::min(block, extent - at);
        const QRect part = vertical_ ? QRect(inner.left(), inner.bottom() - at - len + 1, inner.width(), len)
                                     : QRect(inner.left() + at, inner.top(), len, inner.height());
        painter.fillRect(part, bar);
    }
}

} // namespace ordel
