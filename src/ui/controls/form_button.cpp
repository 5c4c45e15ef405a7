/*
 * Turns auto-default off on each FormButton and hands it to ButtonKeys for Return and Enter.
 */
#include "controls/form_button.h"

#include "controls/button_keys.h"

namespace ordel {

FormButton::FormButton(QWidget* parent)
    : FormButton(QString(), parent)
{
}

FormButton::FormButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setAutoDefault(false);
    ButtonKeys::attach(this);
}

} // namespace ordel
