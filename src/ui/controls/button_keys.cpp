#include "controls/button_keys.h"

#include "controls/held_key_gate.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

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
    , releaseTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("buttonKeys"));
    releaseTimer_->setObjectName(QString::fromLatin1(kReleaseTimerName));
    releaseTimer_->setSingleShot(true);
    releaseTimer_->setInterval(kRepeatWaitMs);
    connect(releaseTimer_, &QTimer::timeout, this, &ButtonKeys::released);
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
        // A key that has come up made its press; one still down is taken
        // back.
        if (releaseTimer_->isActive())
            released();
        else
            drop();
        break;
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
    const HeldKeyGate& keys = HeldKeyGate::instance();
    if (releaseTimer_->isActive()) {
        if (continuesHold(key)) {
            stopWaiting();
            return true;
        }
        if (!keys.isRepeat(key)) {
            // A new press: the held key had come up before it.
            QPointer<ButtonKeys> self(this);
            released();
            if (!self || !control_->hasFocus() || !control_->isEnabled())
                return true;
        }
    }
    if (key.key() == Qt::Key_Escape && heldKey_ != 0 && !releaseTimer_->isActive()) {
        drop();
        return true;
    }
    if (!isPressKey(key.key()))
        return false;
    if (heldKey_ == 0 && !keys.isRepeat(key))
        setHeld(key.key());
    return true;
}

bool ButtonKeys::keyRelease(const QKeyEvent& key)
{
    if (!isPressKey(key.key()))
        return false;
    if (!key.isAutoRepeat() && key.key() == heldKey_ && !releaseTimer_->isActive())
        startWaiting(key.timestamp());
    // Releases of keys this control never saw go down (the press that moved
    // the focus here, say) press nothing.
    return true;
}

bool ButtonKeys::continuesHold(const QKeyEvent& key) const
{
    return key.key() == heldKey_ && key.timestamp() != 0 && key.timestamp() == releaseTime_;
}

void ButtonKeys::freshPress(const QEvent* event)
{
    if (!releaseTimer_->isActive())
        return;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        if (continuesHold(*static_cast<const QKeyEvent*>(event)))
            return;
    }
    released();
}

void ButtonKeys::startWaiting(quint64 releaseTime)
{
    releaseTime_ = releaseTime;
    releaseTimer_->start();
    freshPresses_ = connect(&HeldKeyGate::instance(), &HeldKeyGate::freshPress, this, &ButtonKeys::freshPress);
}

void ButtonKeys::stopWaiting()
{
    releaseTimer_->stop();
    disconnect(freshPresses_);
}

void ButtonKeys::released()
{
    stopWaiting();
    if (heldKey_ == 0)
        return;
    setHeld(0);
    if (control_->isEnabled() && control_->isVisible() && press_)
        press_();
}

void ButtonKeys::drop()
{
    stopWaiting();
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
