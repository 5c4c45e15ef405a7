#include "controls/button_keys.h"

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
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        return isPressKey(key->key()) && keyPress(key->key(), key->timestamp(), key->isAutoRepeat());
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        return isPressKey(key->key()) && keyRelease(key->key(), key->timestamp(), key->isAutoRepeat());
    }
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

bool ButtonKeys::keyPress(int key, quint64 timestamp, bool markedRepeat)
{
    if (releaseTimer_->isActive()) {
        if (key == heldKey_ && timestamp == releaseTime_) {
            // The release just before was half of a repeat: still held.
            releaseTimer_->stop();
            return true;
        }
        // A new press: the key had come up before it.
        QPointer<ButtonKeys> self(this);
        released();
        if (!self || !control_->hasFocus() || !control_->isEnabled())
            return true;
    }
    const bool repeat = markedRepeat || (key == lastReleaseKey_ && timestamp == lastReleaseTime_);
    if (!repeat && heldKey_ == 0)
        setHeld(key);
    return true;
}

bool ButtonKeys::keyRelease(int key, quint64 timestamp, bool markedRepeat)
{
    lastReleaseKey_ = key;
    lastReleaseTime_ = timestamp;
    if (!markedRepeat && key == heldKey_ && !releaseTimer_->isActive()) {
        releaseTime_ = timestamp;
        releaseTimer_->start();
    }
    // Releases of keys this control never saw go down (the press that moved
    // the focus here, say) press nothing.
    return true;
}

void ButtonKeys::released()
{
    releaseTimer_->stop();
    if (heldKey_ == 0)
        return;
    setHeld(0);
    if (control_->isEnabled() && control_->isVisible() && press_)
        press_();
}

void ButtonKeys::drop()
{
    releaseTimer_->stop();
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
