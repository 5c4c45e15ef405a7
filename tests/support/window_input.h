#pragma once

#include "support/gui/pointer_away.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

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

// A key going down, and coming up, to the focused widget of the target's
// window, each on its own, as the window system sends them (the shortcut
// check, then the key event). `repeated`: as Qt marks a repeat where it
// tells them.
inline void keyDownTo(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, bool repeated = false)
{
    const char ascii = QTest::keyToAscii(key);
    QTest::simulateEvent(shownWindowOf(target), true, key, modifiers,
                         ascii ? QString(QChar::fromLatin1(ascii)) : QString(), repeated);
}

inline void keyUpTo(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, bool repeated = false)
{
    const char ascii = QTest::keyToAscii(key);
    QTest::simulateEvent(shownWindowOf(target), false, key, modifiers,
                         ascii ? QString(QChar::fromLatin1(ascii)) : QString(), repeated);
}

// A key pressed and let go, to the focused widget of the target's window.
inline void keyTo(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(shownWindowOf(target), key, modifiers);
}

// Types plain ASCII text into the focused widget of the target's window, a
// key at a time.
inline void typeTo(QWidget* target, const QString& text)
{
    QWindow* window = shownWindowOf(target);
    for (QChar c : text)
        QTest::keyClick(window, c.toLatin1());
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
// go, as X11 sends it to a program that asked for detectable auto-repeat:
// each repeat is another press, and one release comes at the end.
inline void holdKeyTo(QWidget* target, Qt::Key key, int repeats, Qt::KeyboardModifiers modifiers = {})
{
    keyDownTo(target, key, modifiers);
    for (int i = 0; i < repeats; ++i)
        keyDownTo(target, key, modifiers);
    keyUpTo(target, key, modifiers);
}

} // namespace ordel::test
