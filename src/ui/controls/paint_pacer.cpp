#include "controls/paint_pacer.h"

namespace ordel {

PaintPacer::PaintPacer(const QList<QWidget*>& widgets, qint64 intervalMs, std::function<qint64()> now)
    : intervalMs_(intervalMs)
    , now_(std::move(now))
{
    for (QWidget* w : widgets)
        widgets_.append(w);
}

PaintPacer::~PaintPacer()
{
    finish();
}

void PaintPacer::beforeChange()
{
    const qint64 now = now_();
    const bool show = !lastShown_ || now - *lastShown_ >= intervalMs_;
    if (show)
        lastShown_ = now;
    letPaint(show);
}

void PaintPacer::finish()
{
    letPaint(true);
}

// A control whose updates are off takes its changes without asking to be
// repainted; turning them on again repaints it whole with what it holds.
void PaintPacer::letPaint(bool on)
{
    for (const QPointer<QWidget>& w : widgets_) {
        if (w)
            w->setUpdatesEnabled(on);
    }
}

} // namespace ordel
