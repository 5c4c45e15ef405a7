#include "controls/button_keys.h"

#include "controls/held_key_gate.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace ordel {
namespace {

bool isPressKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

} // namespace

ButtonKeys::ButtonKeys(QWidget* control, std::function<void()> press, std::function<void(bool)> showDown)
    : QObject(control)
    , control_(control)
    , press_(std::move(press))
    , showDown_(std::move(showDown))
{
    setObjectName(QStringLiteral("buttonKeys"));
    control->installEventFilter(this);
}

void ButtonKeys::attach(QAbstractButton* button)
{
    // The rule is the button's child and goes with it.
    attach(
        button, [button] { button->click(); }, [button](bool down) { button->setDown(down); });
}

void ButtonKeys::attach(QWidget* control, std::function<void()> press, std::function<void(bool)> showDown)
{
    if (isAttached(control))
        return;
    new ButtonKeys(control, std::move(press), std::move(showDown));
}

bool ButtonKeys::isAttached(const QWidget* control)
{
    return control->findChild<ButtonKeys*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(*static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return keyRelease(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
    case QEvent::Hide:
        drop();
        break;
    case QEvent::EnabledChange:
        if (!control_->isEnabled())
            drop();
        break;
    default:
        break;
    }
    return false;
}

bool ButtonKeys::keyPress(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Escape && heldKey_ != 0) {
        // Taken back; Escape is used up, so a dialog stays open.
        drop();
        return true;
    }
    if (!isPressKey(key.key()))
        return false;
    if (heldKey_ == 0 && !HeldKeyGate::instance().isRepeat(key))
        setHeld(key.key());
    return true;
}

bool ButtonKeys::keyRelease(const QKeyEvent& key)
{
    if (!isPressKey(key.key()))
        return false;
    // A release Qt marks is half of a repeat: the key is still down.
    if (key.key() == heldKey_ && !key.isAutoRepeat())
        released();
    // Releases of keys this control never saw go down (the press that moved
    // the focus here, say) press nothing.
    return true;
}

void ButtonKeys::released()
{
    setHeld(0);
    if (control_->isEnabled() && control_->isVisible() && press_)
        press_();
}

void ButtonKeys::drop()
{
    if (heldKey_ != 0)
        setHeld(0);
}

void ButtonKeys::setHeld(int key)
{
    heldKey_ = key;
    if (showDown_)
        showDown_(key != 0);
}

} // namespace ordel
