#pragma once

#include "link/customer_status_view.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

// Pieces the customer-variant test screen is drawn with.

namespace ordel {

// The lamps and bars before the first state is shown.
inline const QColor kLampDesignColour(0, 255, 0);

inline QColor lampColour(RunLamp lamp)
{
    switch (lamp) {
    case RunLamp::Set:
        return {0, 255, 0};
    case RunLamp::Running:
        return {255, 255, 0};
    case RunLamp::NotSet:
        break;
    }
    return {255, 0, 0};
}

// The left edge of lamp i (0-31) in its picture: one row, a small gap after
// every five.
inline int lampLeft(int i)
{
    return i * 22 + (i / 5) * 8;
}

inline void setBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

inline void setForeground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

} // namespace ordel
