#include "network/lan_key_filter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace ordel {

LanKeyFilter::LanKeyFilter(QObject* parent, Allowed allowed)
    : QObject(parent)
    , allowed_(allowed)
{
}

void LanKeyFilter::install(QWidget* field, Allowed allowed)
{
    field->installEventFilter(new LanKeyFilter(field, allowed));
    // An editable combo box hands its keys straight to its line edit, past
    // any filter there; the box's own filter sees them first. The line edit
    // gets one too for keys sent to it directly.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(new LanKeyFilter(combo->lineEdit(), allowed));
}

bool LanKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool ctrl = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    if ((ctrl && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) || key->matches(QKeySequence::Paste))
        return true;
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    return !allowed_(text.front().unicode());
}

} // namespace ordel
