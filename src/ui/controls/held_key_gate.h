#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class QWindow;

namespace ordel {

// A key belongs to the window it went down in. A question box, dialog, menu
// or any other window that gets the keyboard while a key is down takes no
// event of that key (press, repeat, release, shortcut check) until the key
// has come up; the next press acts as usual. Without this, a key that opened
// a question (or that was merely held while one opened) answered it: Qt's
// dialogs take Return on key-down, repeats included, and a menu takes its
// entry the same way.
//
// The gate sees every key event as it reaches a window, before any widget,
// shortcut or other filter does, so it covers every window the program
// opens. It tells a new press from the keyboard repeating a held key by the
// order of the key's events alone: a key is down from its press to its
// release, and a press while it is down is a repeat. That is exact where a
// held key comes as presses and one release: X11 sends it so once the
// program has asked for detectable auto-repeat (x11_keyboard.h); where Qt
// marks repeats, the mark tells. Nothing depends on timestamps or on when the
// events are read, so events that come late, or re-sent without a timestamp
// by the accessibility bridge while a screen reader listens, are judged
// alike.
//
// Two things would leave that order wrong: a release that went to another
// program, and a press Qt dropped because a modal window had just blocked its
// window. The window system reports which keys are down whenever it hands the
// keyboard to a window of the program (keysDownAsFocusMoves); where nothing
// reports them, the gate forgets every key as the program loses the
// keyboard.
class HeldKeyGate : public QObject {
    Q_OBJECT
public:
    // The one gate of the application, installed on first use. Once the
    // QApplication exists.
    static HeldKeyGate& instance();

    // The key an event is about: the physical key where the window system
    // names it (an X11 keycode), else the Qt key. A press and its release
    // name the same key whatever the modifiers did meanwhile.
    static quint32 keyOf(const QKeyEvent& event);
    static quint32 keyOf(quint32 nativeScanCode, int qtKey);

    // Whether a key press is the keyboard repeating a held key, as the gate
    // judged it where it reached its window.
    bool isRepeat(const QKeyEvent& press) const;

    // The window system hands the keyboard to a window of the program while
    // `down` are held (named as keyOf names them). Each of them the gate did
    // not know to be down went down in `from`, the window that had the
    // keyboard until then (null: another program, or none). Each key the
    // gate holds down that is not among them came up where the program did
    // not hear it.
    void keysDownAsFocusMoves(const QSet<quint32>& down, QWindow* from);

    // Whether the window system reports the keys at every focus change
    // (above). Where it does not, the gate forgets its keys whenever the
    // program loses the keyboard.
    void setFocusReportsKeys(bool reports);
    bool focusReportsKeys() const { return focusReportsKeys_; }

    // Forgets every key (tests start each case with no key down).
    void forgetKeys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HeldKeyGate();

    struct Key {
        bool down = false;
        // The window the key went down in; null once that window is gone,
        // or when it went down where the program had not the keyboard.
        QPointer<QWindow> owner;
        // Whether the gate heard the press that put the key down; not yet
        // for a key that a focus change reported down.
        bool pressHeard = false;
        // Whether the key's latest event was a press the gate judged, and
        // whether it judged it a repeat.
        bool judgedPress = false;
        bool judgedRepeat = false;
    };

    static bool isNewPress(const Key& key, const QKeyEvent& press, const QWindow* target);
    bool keyPress(QWindow* target, const QKeyEvent& event);
    bool keyRelease(QWindow* target, const QKeyEvent& event);
    bool shortcutOverride(QKeyEvent* event) const;
    void focusWindowChanged(QWindow* now);

    QHash<quint32, Key> keys_;
    bool focusReportsKeys_ = false;
};

// Installs the gate for the application's lifetime, with the window system's
// help where there is any (X11: detectable auto-repeat and the keys down at
// each focus change). Once the QApplication exists; a second call changes
// nothing.
void installHeldKeyGate();

} // namespace ordel
