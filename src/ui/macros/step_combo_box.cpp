/*
 * A non-editable combo box that keeps its text and background colours as OleColor values and
 * applies them through its palette. The setters store a new value and rebuild the palette only
 * when the value changes. selectValue and selectedValue map between the entries and their
 * item-data values.
 */
#include "macros/step_combo_box.h"

#include <QAbstractItemView>

namespace ordel {

StepComboBox::StepComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    applyColours();
}

void StepComboBox::setForeColor(OleColor colour)
{
    // An equal colour returns early, so the palette is not rebuilt and reassigned.
    if (colour == fore_)
        return;
    fore_ = colour;
    applyColours();
}

void StepComboBox::setBackColor(OleColor colour)
{
    if (colour == back_)
        return;
    back_ = colour;
    applyColours();
}

int StepComboBox::selectedValue() const
{
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

void StepComboBox::selectValue(int value)
{
    const int found = findData(value);
    // A value that no entry holds selects entry 0 rather than leaving the list without a
    // selection.
    setCurrentIndex(found >= 0 ? found : 0);
}

void StepComboBox::applyColours()
{
    // The closed list paints with the button roles, its drop-down with the
    // base roles; both show the list's colours.
    const QColor back = colorFromOle(back_);
    const QColor fore = colorFromOle(fore_);
    QPalette pal = palette();
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        pal.setColor(role, back);
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
        pal.setColor(role, fore);
    setPalette(pal);
}

} // namespace ordel
