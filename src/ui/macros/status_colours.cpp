/*
 * Reads the background an input shows from its palette, which is an invalid colour for null, and
 * colours choice lists by whether an entry is chosen.
 */
#include "macros/status_colours.h"

#include <QPalette>
#include <QWidget>

namespace ordel {

QColor inputBackColour(const QWidget* input)
{
    return input ? input->palette().color(QPalette::Base) : QColor();
}

void colourChoiceList(QWidget* list, bool chosen)
{
    setInputColours(list, kChoiceText, chosen ? kChosenBack : kUnchosenBack);
}

} // namespace ordel
