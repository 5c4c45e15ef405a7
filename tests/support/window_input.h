#pragma once

#include "controls/button_keys.h"
#include "support/gui/pointer_away.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <thread>

namespace ordel::test {

// Input as a user gives it: each event goes to the top-level window at the
// point under the target, and Qt hands it to whatever widget lies there. A
// child that covers the target (or swallows the event) is caught this way,
// where an event sent straight to the target would not be.

// The target's top-level window, shown and exposed.
inline QWindow* shownWindowOf(QWidget* target)
{
    QWidget* top = target->window();
    if (!top->isVisible())
        top->show();
    (void)QTest::qWaitForWindowExposed(top);
    return top->windowHandle();
}

// A point of the target (its centre when not given) in its window.
inline QPoint windowPointOf(QWidget* target, QPoint local = QPoint(-1, -1))
{
    if (local == QPoint(-1, -1))
        local = target->rect().center();
    return target->mapTo(target->window(), local);
}

inline void clickAt(QWidget* target, QPoint local = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = {})
{
    QWindow* window = shownWindowOf(target);
    QTest::mouseClick(window, button, modifiers, windowPointOf(target, local));
}

inline void doubleClickAt(QWidget* target, QPoint local = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton)
{
    QWindow* window = shownWindowOf(target);
    const QPoint at = windowPointOf(target, local);
    // A double-click is a press, a release and a second press with its
    // release, as a mouse gives it.
    QTest::mouseClick(window, button, {}, at);
    QTest::mouseDClick(window, button, {}, at);
}

inline void pressAt(QWidget* target, QPoint local = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(shownWindowOf(target), button, modifiers, windowPointOf(target, local));
}

inline void releaseAt(QWidget* target, QPoint local = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseRelease(shownWindowOf(target), button, modifiers, windowPointOf(target, local));
}

// Qt drops a move to the point the pointer is already at, where an earlier
// window at the same place or an earlier case may have left it: the pointer
// comes from elsewhere, unseen, so the target always takes the move.
inline void moveTo(QWidget* target, QPoint local = QPoint(-1, -1))
{
    QWindow* window = shownWindowOf(target);
    movePointerAway();
    QTest::mouseMove(window, windowPointOf(target, local));
}

// A control that a key presses (ButtonKeys) clicks only once a release has
// waited in vain for the press that would make it half of a repeat. A test's
// key comes up for good: that wait ends at once, whatever the machine's
// speed.
inline void endButtonKeyWait()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    const auto timers = focus->findChildren<QTimer*>(QString::fromLatin1(ButtonKeys::kReleaseTimerName));
    for (QTimer* timer : timers)
        if (timer->isActive())
            QMetaObject::invokeMethod(timer, "timeout");
}

// Qt stamps a key event with the milliseconds its window system clock reads.
// A press that a test sends in the same millisecond as the release before it
// would look like the second half of a held key's repeat (ButtonKeys), which
// no user's two presses ever do: a press waits until the clock has moved on.
inline std::chrono::steady_clock::time_point& lastKeyRelease()
{
    static std::chrono::steady_clock::time_point at;
    return at;
}

inline void keyReleaseSent()
{
    lastKeyRelease() = std::chrono::steady_clock::now();
}

inline void awaitNextKeyMillisecond()
{
    const auto ready = lastKeyRelease() + std::chrono::microseconds(1100);
    while (std::chrono::steady_clock::now() < ready)
        std::this_thread::sleep_until(ready);
}

// A key going down, and coming up, to the focused widget of the target's
// window, each on its own. A key held down comes again marked as repeated.
inline void keyDownTo(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, bool repeated = false)
{
    if (!repeated)
        awaitNextKeyMillisecond();
    const char ascii = QTest::keyToAscii(key);
    QTest::simulateEvent(shownWindowOf(target), true, key, modifiers,
                         ascii ? QString(QChar::fromLatin1(ascii)) : QString(), repeated);
}

inline void keyUpTo(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, bool repeated = false)
{
    const char ascii = QTest::keyToAscii(key);
    QTest::simulateEvent(shownWindowOf(target), false, key, modifiers,
                         ascii ? QString(QChar::fromLatin1(ascii)) : QString(), repeated);
    keyReleaseSent();
    if (!repeated)
        endButtonKeyWait();
}

// A key pressed and let go, to the focused widget of the target's window.
inline void keyTo(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    awaitNextKeyMillisecond();
    QTest::keyClick(shownWindowOf(target), key, modifiers);
    keyReleaseSent();
    endButtonKeyWait();
}

// Types plain ASCII text into the focused widget of the target's window, a
// key at a time.
inline void typeTo(QWidget* target, const QString& text)
{
    QWindow* window = shownWindowOf(target);
    for (QChar c : text) {
        awaitNextKeyMillisecond();
        QTest::keyClick(window, c.toLatin1());
        keyReleaseSent();
    }
}

// Presses Tab (Shift+Tab with that modifier) in the target's window until
// the target has the window's focus; false when it is never reached.
inline bool tabTo(QWidget* target, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* window = target->window();
    for (int guard = 0; guard < 120; ++guard) {
        if (window->focusWidget() == target)
            return true;
        keyTo(window, Qt::Key_Tab, modifiers);
    }
    return window->focusWidget() == target;
}

// A key held down while the keyboard repeats it `repeats` times, then let
// go, as the X server reports it when Qt tells its repeats: each repeat is a
// release and a press, both marked as repeated.
inline void holdKeyTo(QWidget* target, Qt::Key key, int repeats, Qt::KeyboardModifiers modifiers = {})
{
    keyDownTo(target, key, modifiers);
    for (int i = 0; i < repeats; ++i) {
        keyUpTo(target, key, modifiers, true);
        keyDownTo(target, key, modifiers, true);
    }
    keyUpTo(target, key, modifiers);
}

// The window a desktop hands the keyboard's events to now: the one with the
// focus; between two (a window closed, the next not yet active) the modal
// window coming up, else the active one.
inline QWindow* keyboardWindow()
{
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    for (QWidget* w : {QApplication::activePopupWidget(), QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (w && w->windowHandle())
            return w->windowHandle();
    return nullptr;
}

// One key event as the X server sends it, with its own timestamp, to the
// window that has the keyboard focus now (a question box once one is up).
inline void keyEventAt(quint64 timestamp, bool press, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
                       bool markedRepeat = false)
{
    QWindow* window = keyboardWindow();
    if (!window)
        return;
    const char ascii = QTest::keyToAscii(key);
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers,
                    ascii ? QString(QChar::fromLatin1(ascii)) : QString(), markedRepeat);
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(window, &event);
}

} // namespace ordel::test
