#pragma once

#include "controls/form_building.h"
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

// A lamp's or bar's colour; a text on it keeps its own colour.
inline void setBackground(QWidget* w, const QColor& colour)
{
    form::setColours(w, w->palette().color(QPalette::WindowText), colour);
}

} // namespace ordel
