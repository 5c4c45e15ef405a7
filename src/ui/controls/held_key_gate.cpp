#include "controls/held_key_gate.h"

#include "controls/x11_keyboard.h"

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

// Keys without a physical name are set apart from keycodes, which X11 keeps
// below 256.
constexpr quint32 kQtKeyMark = 0x8000'0000u;

} // namespace

HeldKeyGate::HeldKeyGate()
    : QObject(QCoreApplication::instance())
{
    setObjectName(QStringLiteral("heldKeyGate"));
    QCoreApplication::instance()->installEventFilter(this);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::focusWindowChanged, this, &HeldKeyGate::focusWindowChanged);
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
    HeldKeyGate& gate = HeldKeyGate::instance();
    static bool windowSystemAsked = false;
    if (windowSystemAsked)
        return;
    windowSystemAsked = true;
    if (installX11Keyboard(gate))
        gate.setFocusReportsKeys(true);
}

quint32 HeldKeyGate::keyOf(quint32 nativeScanCode, int qtKey)
{
    return nativeScanCode != 0 ? nativeScanCode : (kQtKeyMark | static_cast<quint32>(qtKey));
}

quint32 HeldKeyGate::keyOf(const QKeyEvent& event)
{
    return keyOf(event.nativeScanCode(), event.key());
}

bool HeldKeyGate::isNewPress(const Key& key, const QKeyEvent& press, const QWindow* target)
{
    if (press.isAutoRepeat())
        return false;
    if (!key.down)
        return true;
    // A key a focus change reported down before its press was heard: the
    // press that comes in the window it went down in is that press, late.
    return !key.pressHeard && key.owner == target;
}

bool HeldKeyGate::isRepeat(const QKeyEvent& press) const
{
    const auto known = keys_.constFind(keyOf(press));
    if (known == keys_.constEnd())
        return press.isAutoRepeat();
    // The press the gate let through to a control comes there judged.
    if (known->judgedPress)
        return known->judgedRepeat;
    return press.isAutoRepeat() || known->down;
}

void HeldKeyGate::keysDownAsFocusMoves(const QSet<quint32>& down, QWindow* from)
{
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (!down.contains(it.key()))
            it = keys_.erase(it);
        else
            ++it;
    }
    for (const quint32 code : down) {
        Key& key = keys_[code];
        if (key.down)
            continue;
        key.down = true;
        key.owner = from;
        key.pressHeard = false;
        key.judgedPress = false;
    }
}

void HeldKeyGate::setFocusReportsKeys(bool reports)
{
    focusReportsKeys_ = reports;
}

void HeldKeyGate::forgetKeys()
{
    keys_.clear();
}

void HeldKeyGate::focusWindowChanged(QWindow* now)
{
    // The program lost the keyboard: whatever goes up or down now happens
    // elsewhere, and nothing will tell when it comes back.
    if (!now && !focusReportsKeys_)
        forgetKeys();
}

bool HeldKeyGate::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A window system event reaches the window first and its widgets
        // after; key events that widgets pass on among themselves are
        // theirs.
        if (!watched->isWindowType())
            return false;
        {
            QWindow* target = keyTarget(static_cast<QWindow*>(watched));
            const auto& key = *static_cast<QKeyEvent*>(event);
            return event->type() == QEvent::KeyPress ? keyPress(target, key) : keyRelease(target, key);
        }
    case QEvent::ShortcutOverride:
        // Each shortcut check, wherever it is sent: Qt also checks a key
        // event that comes re-sent (by the accessibility bridge) at the
        // widget it reaches, and a shortcut matches in the window that has
        // the keyboard then.
        if (!watched->isWindowType() && !watched->isWidgetType())
            return false;
        return shortcutOverride(static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

bool HeldKeyGate::keyPress(QWindow* target, const QKeyEvent& event)
{
    Key& key = keys_[keyOf(event)];
    const bool isNew = isNewPress(key, event, target);
    if (isNew) {
        key.owner = target;
        key.pressHeard = true;
    }
    key.down = true;
    key.judgedPress = true;
    key.judgedRepeat = !isNew;
    // A repeat acts only where the key went down.
    return key.owner != target;
}

bool HeldKeyGate::keyRelease(QWindow* target, const QKeyEvent& event)
{
    const quint32 code = keyOf(event);
    const auto known = keys_.find(code);
    if (known == keys_.end())
        return false;
    const bool elsewhere = known->owner != target;
    if (event.isAutoRepeat())
        known->judgedPress = false; // half of a repeat Qt marked: still down
    else
        keys_.erase(known);
    return elsewhere;
}

bool HeldKeyGate::shortcutOverride(QKeyEvent* event) const
{
    // Comes before the press, and before any shortcut could act on it. It
    // changes nothing: the press tells the key's state, and with a screen
    // reader listening the press may come long after this check. A shortcut
    // acts in the window that has the keyboard; a key that went down
    // elsewhere must not reach one there.
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus)
        return false;
    QWindow* target = keyTarget(focus);
    const Key key = keys_.value(keyOf(*event));
    if (isNewPress(key, *event, target) || key.owner == target)
        return false;
    // Accepted: no shortcut looks at it, and the press comes as a key event,
    // which this gate then swallows.
    event->accept();
    return true;
}

} // namespace ordel
