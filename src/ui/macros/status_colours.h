#pragma once

#include "controls/form_building.h"

#include <QColor>

class QWidget;

namespace ordel {

// Colours of the status editors' inputs: a chosen entry is black on light
// yellow, "nothing" black on white.
inline const QColor kChoiceText(0, 0, 0);
using form::kChosenBack;
inline const QColor kUnchosenBack(255, 255, 255);

using form::setInputColours;

// The background colour an input shows.
QColor inputBackColour(const QWidget* input);

// A drop-down list by its selection: white on "-" (entry 0), else light
// yellow.
void colourChoiceList(QWidget* list, bool chosen);

} // namespace ordel
