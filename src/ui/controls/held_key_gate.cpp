#include "controls/held_key_gate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace ordel {
namespace {

// The window whose widgets a key event that reached `window` goes to: an open
// menu (or any pop-up) takes the keyboard before the window that has the
// focus.
QWindow* keyTarget(QWindow* window)
{
    if (QWidget* grabber = QWidget::keyboardGrabber())
        return grabber->window()->windowHandle();
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    return window;
}

} // namespace

HeldKeyGate::HeldKeyGate()
    : QObject(QCoreApplication::instance())
{
    setObjectName(QStringLiteral("heldKeyGate"));
    QCoreApplication::instance()->installEventFilter(this);
}

HeldKeyGate& HeldKeyGate::instance()
{
    static QPointer<HeldKeyGate> gate;
    if (!gate)
        gate = new HeldKeyGate;
    return *gate;
}

void installHeldKeyGate()
{
    (void)HeldKeyGate::instance();
}

bool HeldKeyGate::isRepeat(const QKeyEvent& press) const
{
    if (press.isAutoRepeat())
        return true;
    const auto known = keys_.constFind(press.key());
    if (known == keys_.constEnd() || press.timestamp() == 0)
        return false;
    // The press the gate let through to a control comes there with the
    // gate's judgement already made.
    if (press.timestamp() == known->lastPress)
        return known->lastPressRepeated;
    return judgedRepeat(*known, press);
}

bool HeldKeyGate::judgedRepeat(const Key& key, const QKeyEvent& press) const
{
    return press.isAutoRepeat() || key.down || (press.timestamp() != 0 && press.timestamp() == key.lastRelease);
}

void HeldKeyGate::forgetKeys()
{
    keys_.clear();
    swallowKey_ = 0;
    swallowTime_ = 0;
}

bool HeldKeyGate::eventFilter(QObject* watched, QEvent* event)
{
    // A window system event reaches the window first and its widgets after;
    // events that widgets pass on among themselves are theirs.
    if (!watched->isWindowType())
        return false;
    auto* window = static_cast<QWindow*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEvent(window, static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride:
        return shortcutOverride(window, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        emit freshPress(event);
        return false;
    default:
        return false;
    }
}

bool HeldKeyGate::keyEvent(QWindow* window, QKeyEvent* event)
{
    const int code = event->key();
    QWindow* target = keyTarget(window);
    Key& key = keys_[code];
    ++key.events;
    if (event->type() == QEvent::KeyRelease) {
        if (!event->isAutoRepeat()) {
            key.lastRelease = event->timestamp();
            key.down = false;
        }
        return key.owner != target;
    }
    const bool repeat = judgedRepeat(key, *event);
    key.down = true;
    key.lastPress = event->timestamp();
    key.lastPressRepeated = repeat;
    if (swallowKey_ == code && swallowTime_ == event->timestamp()) {
        swallowKey_ = 0;
        return true;
    }
    if (repeat)
        return key.owner != target;
    key.owner = target;
    return !announce(window, target, event, code);
}

bool HeldKeyGate::shortcutOverride(QWindow* window, QKeyEvent* event)
{
    // Comes before the press, and before any shortcut could act on it. The
    // press itself then tells the key's state; this only keeps a shortcut
    // from acting where the press will not.
    const int code = event->key();
    QWindow* target = keyTarget(window);
    const Key key = keys_.value(code);
    const bool repeat = judgedRepeat(key, *event);
    const bool goesOn = repeat ? key.owner == target : announce(window, target, event, code);
    if (goesOn)
        return false;
    if (!repeat) {
        swallowKey_ = code;
        swallowTime_ = event->timestamp();
    }
    // Accepted: no shortcut looks at it, and the press comes as a key event,
    // which this gate then swallows.
    event->accept();
    return true;
}

bool HeldKeyGate::announce(QWindow* window, QWindow* target, const QKeyEvent* event, int key)
{
    const quint64 before = keys_.value(key).events;
    QPointer<QWindow> alive(window);
    emit freshPress(event);
    // A window the announcement opened and closed again may have taken the
    // key's release (or its repeats): the press is over. One that is still
    // open would take the press itself.
    return alive && keys_.value(key).events == before && keyTarget(window) == target;
}

} // namespace ordel
