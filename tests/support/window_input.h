#pragma once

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

inline void moveTo(QWidget* target, QPoint local = QPoint(-1, -1))
{
    QTest::mouseMove(shownWindowOf(target), windowPointOf(target, local));
}

// A key to the focused widget of the target's window.
inline void keyTo(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(shownWindowOf(target), key, modifiers);
}

// A key going down, and coming up, to the focused widget of the target's
// window, each on its own. A key held down comes again marked as repeated.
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

// A key held down while the keyboard repeats it `repeats` times, then let
// go, as the X server reports it: each repeat is a release and a press, both
// marked as repeated.
inline void holdKeyTo(QWidget* target, Qt::Key key, int repeats, Qt::KeyboardModifiers modifiers = {})
{
    keyDownTo(target, key, modifiers);
    for (int i = 0; i < repeats; ++i) {
        keyUpTo(target, key, modifiers, true);
        keyDownTo(target, key, modifiers, true);
    }
    keyUpTo(target, key, modifiers);
}

} // namespace ordel::test
