#pragma once

#include <QColor>

class QWidget;

namespace ordel {

// Colours of the status editors' inputs: a chosen entry is black on light
// yellow, "nothing" black on white.
inline const QColor kChoiceText(0, 0, 0);
inline const QColor kChosenBack(255, 255, 128);
inline const QColor kUnchosenBack(255, 255, 255);

// Sets the text and background colour of an input (text box or drop-down
// list); a colour that is already there is not set again, so that nothing
// flickers.
void setInputColours(QWidget* input, const QColor& text, const QColor& back);

// The background colour an input shows.
QColor inputBackColour(const QWidget* input);

// A drop-down list by its selection: white on "-" (entry 0), else light
// yellow.
void colourChoiceList(QWidget* list, bool chosen);

} // namespace ordel
