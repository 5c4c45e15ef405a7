#pragma once

#include "controls/held_key_gate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace ordel::test {

// How a key's events reach the program.
enum class KeyPath {
    // As the window system delivers them: the shortcut check, then the key
    // event, both at once, to the window that has the keyboard.
    WindowSystem,
    // As Qt's accessibility bridge delivers them while a screen reader
    // listens: the shortcut check at once; the key event itself held for a
    // round trip to the screen reader and re-sent later, with timestamp 0.
    ScreenReader,
};

inline constexpr KeyPath kKeyPaths[] = {KeyPath::WindowSystem, KeyPath::ScreenReader};

inline const char* keyPathName(KeyPath path)
{
    return path == KeyPath::WindowSystem ? "as the window system sends it" : "with a screen reader listening";
}

// A key that presses a focused push-type button, or any key a script plays.
struct PressKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

inline constexpr PressKey kPressKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
};

inline constexpr PressKey kTab = {"Tab", Qt::Key_Tab, Qt::NoModifier};
inline constexpr PressKey kEscape = {"Escape", Qt::Key_Escape, Qt::NoModifier};

// One thing the keyboard does, or the program meanwhile.
struct KeyStep {
    enum class Kind {
        // The key goes down.
        Down,
        // The keyboard repeats a held key: a press while it is down, as X11
        // sends it with detectable auto-repeat.
        Repeat,
        // The same as Qt marks it where it tells repeats: a release and a
        // press, both marked.
        MarkedRepeat,
        // The key comes up.
        Up,
        // The key goes down before the window that is opening has the
        // keyboard: the window system sends it to the window behind, and
        // hands the keyboard on after it.
        DownBehind,
        // Something the program does meanwhile (a window opens, say).
        Act,
        // Time passes: the screen reader hands on every key event it holds.
        TimePasses,
    };
    Kind kind;
    PressKey key{"", Qt::Key_unknown, {}};
    std::function<void()> act;
};

inline KeyStep down(const PressKey& k)
{
    return {KeyStep::Kind::Down, k, {}};
}

inline KeyStep repeat(const PressKey& k)
{
    return {KeyStep::Kind::Repeat, k, {}};
}

inline KeyStep markedRepeat(const PressKey& k)
{
    return {KeyStep::Kind::MarkedRepeat, k, {}};
}

inline KeyStep up(const PressKey& k)
{
    return {KeyStep::Kind::Up, k, {}};
}

inline KeyStep downBehind(const PressKey& k)
{
    return {KeyStep::Kind::DownBehind, k, {}};
}

inline KeyStep act(std::function<void()> what)
{
    return {KeyStep::Kind::Act, {}, std::move(what)};
}

inline KeyStep timePasses()
{
    return {KeyStep::Kind::TimePasses, {}, {}};
}

// The window that has the keyboard: an open menu, else the modal window the
// program opened last (the window system hands the keyboard to a new window
// at once), else the one with the focus.
inline QWindow* keyboardWindow()
{
    for (QWidget* w : {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
        if (w && w->isVisible() && w->windowHandle())
            return w->windowHandle();
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    if (QWidget* active = QApplication::activeWindow())
        return active->windowHandle();
    return nullptr;
}

// Whether Qt keeps input from the window: a modal window other than it (or a
// window it opened) is up.
inline bool blockedByModal(QWindow* window)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->windowHandle())
        return false;
    for (QWindow* w = window; w; w = w->transientParent())
        if (w == modal->windowHandle())
            return false;
    return true;
}

// The keyboard's own state, across scripts: the keys that are down, the
// window that has it and the one that had it before. Each case starts with
// none (the GUI test main clears it).
struct PhysicalKeyboard {
    QSet<quint32> down;
    QPointer<QWindow> focus;
    QPointer<QWindow> behind;
};

inline PhysicalKeyboard& physicalKeyboard()
{
    static PhysicalKeyboard keyboard;
    return keyboard;
}

// The keyboard as X11 drives the program: it knows which keys are down, sends
// each event to the window that has the keyboard, and reports the keys that
// are down whenever the keyboard moves to another window of the program (the
// KeymapNotify after each FocusIn), as x11_keyboard.cpp takes them.
class Keyboard {
public:
    // `bridgeLag`: with a screen reader, how many of the steps that follow
    // are heard (their shortcut checks) before a step's own key event comes.
    explicit Keyboard(KeyPath path, int bridgeLag = 1)
        : path_(path)
        , lag_(path == KeyPath::ScreenReader ? bridgeLag : 0)
        , reportedBefore_(HeldKeyGate::instance().focusReportsKeys())
    {
        HeldKeyGate::instance().setFocusReportsKeys(true);
        followTheKeyboard();
    }

    ~Keyboard() { HeldKeyGate::instance().setFocusReportsKeys(reportedBefore_); }

    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    void play(const KeyStep& step)
    {
        ++steps_;
        if (step.kind != KeyStep::Kind::Act && step.kind != KeyStep::Kind::TimePasses)
            followTheKeyboard();
        switch (step.kind) {
        case KeyStep::Kind::Act:
            step.act();
            // A window it opened gets the keyboard at once.
            followTheKeyboard();
            break;
        case KeyStep::Kind::TimePasses:
            flush();
            return;
        case KeyStep::Kind::Down:
        case KeyStep::Kind::Repeat:
            keys_.down.insert(idOf(step.key));
            send(keyboardWindow(), true, step.key, false);
            break;
        case KeyStep::Kind::MarkedRepeat:
            send(keyboardWindow(), false, step.key, true);
            send(keyboardWindow(), true, step.key, true);
            break;
        case KeyStep::Kind::Up:
            keys_.down.remove(idOf(step.key));
            send(keyboardWindow(), false, step.key, false);
            break;
        case KeyStep::Kind::DownBehind: {
            keys_.down.insert(idOf(step.key));
            QWindow* behind = keys_.behind ? keys_.behind.data() : keys_.focus.data();
            send(behind, true, step.key, false);
            // The window that is opening gets the keyboard only now.
            HeldKeyGate::instance().keysDownAsFocusMoves(keys_.down, behind);
            break;
        }
        }
        handOnHeldEvents(steps_ - lag_);
    }

    // The bridge hands on every key event it still holds.
    void flush() { handOnHeldEvents(steps_); }

    static quint32 idOf(const PressKey& k) { return HeldKeyGate::keyOf(0, k.key); }

private:
    struct HeldEvent {
        int step;
        QPointer<QWindow> target;
        std::unique_ptr<QKeyEvent> event;
    };

    // The keyboard moved on to another window: the window system reports the
    // keys that are down as it does.
    void followTheKeyboard()
    {
        QWindow* now = keyboardWindow();
        if (!now || now == keys_.focus)
            return;
        keys_.behind = keys_.focus;
        keys_.focus = now;
        HeldKeyGate::instance().keysDownAsFocusMoves(keys_.down, keys_.behind);
    }

    void send(QWindow* window, bool press, const PressKey& k, bool marked)
    {
        if (!window)
            return;
        const char ascii = QTest::keyToAscii(k.key);
        const QString text = ascii ? QString(QChar::fromLatin1(ascii)) : QString();
        const QEvent::Type type = press ? QEvent::KeyPress : QEvent::KeyRelease;
        if (path_ == KeyPath::WindowSystem) {
            qt_handleKeyEvent(window, type, k.key, k.modifiers, text, marked);
            return;
        }
        // The bridge sees a key event only where Qt delivers it: never in a
        // window a modal window blocks. The shortcut check comes first, and a
        // shortcut that takes the key leaves no key event.
        if (press && qt_sendShortcutOverrideEvent(window, ++clock_, k.key, k.modifiers, text, marked))
            return;
        if (blockedByModal(window))
            return;
        held_.push_back({steps_, window, std::make_unique<QKeyEvent>(type, k.key, k.modifiers, text, marked)});
    }

    void handOnHeldEvents(int upToStep)
    {
        while (!held_.empty() && held_.front().step <= upToStep) {
            HeldEvent e = std::move(held_.front());
            held_.pop_front();
            // Delivered as Qt delivers an event posted to the window; it may
            // open a modal window and return only once that has closed.
            if (e.target)
                QCoreApplication::sendEvent(e.target, e.event.get());
        }
    }

    KeyPath path_;
    int lag_;
    bool reportedBefore_;
    int steps_ = 0;
    ulong clock_ = 1000;
    PhysicalKeyboard& keys_ = physicalKeyboard();
    std::deque<HeldEvent> held_;
};

} // namespace ordel::test
