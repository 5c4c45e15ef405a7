#include "macros/status_colours.h"

#include <QPalette>
#include <QWidget>

namespace ordel {

void setInputColours(QWidget* input, const QColor& text, const QColor& back)
{
    if (!input)
        return;
    QPalette pal = input->palette();
    bool changed = false;
    auto set = [&](QPalette::ColorRole role, const QColor& colour) {
        if (pal.color(role) != colour) {
            pal.setColor(role, colour);
            changed = true;
        }
    };
    set(QPalette::Text, text);
    set(QPalette::ButtonText, text);
    set(QPalette::Base, back);
    set(QPalette::Button, back);
    if (changed)
        input->setPalette(pal);
}

QColor inputBackColour(const QWidget* input)
{
    return input ? input->palette().color(QPalette::Base) : QColor();
}

void colourChoiceList(QWidget* list, bool chosen)
{
    setInputColours(list, kChoiceText, chosen ? kChosenBack : kUnchosenBack);
}

} // namespace ordel
