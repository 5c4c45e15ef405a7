#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace ordel {

// For controls that change many times a second (the progress of a sweep):
// every change is made at once, so the controls always hold the latest
// state, but they are repainted at most once per interval, and with what
// they hold when finish() is called or the pacer goes.
class PaintPacer {
public:
    // now: milliseconds on a monotonic scale.
    PaintPacer(const QList<QWidget*>& widgets, qint64 intervalMs, std::function<qint64()> now);
    ~PaintPacer();
    PaintPacer(const PaintPacer&) = delete;
    PaintPacer& operator=(const PaintPacer&) = delete;

    // Before the controls are changed: the change reaches the screen when
    // the interval since the last one shown has passed (the first always).
    void beforeChange();
    // The controls repaint as usual again, showing what they hold now.
    void finish();

private:
    void letPaint(bool on);

    QList<QPointer<QWidget>> widgets_;
    qint64 intervalMs_;
    std::function<qint64()> now_;
    std::optional<qint64> lastShown_;
};

} // namespace ordel
