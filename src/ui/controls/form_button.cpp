#include "controls/form_button.h"

#include <QKeyEvent>

namespace ordel {

FormButton::FormButton(QWidget* parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
}

FormButton::FormButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setAutoDefault(false);
}

void FormButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // The repeats of a held key are taken too: passed on, they would reach
    // the dialog as if pressed there.
    event->accept();
    if (!event->isAutoRepeat())
        click();
}

} // namespace ordel
