#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWindow;

namespace ordel {

// A key belongs to the window it went down in. A question box, dialog, menu
// or any other window that opens while a key is down takes no event of that
// key (press, repeat, release) until the key has come up for good; the next
// press acts as usual. Without this, a key that opened a question (or that
// was merely held while one opened) answered it: Qt's dialogs take Return on
// key-down, repeats included, and a menu takes its entry the same way.
//
// The gate sees every key event as it reaches a window, before any widget,
// shortcut or other filter does, so it covers every window the program
// opens. It also tells the moment a new press arrives (a key that is not
// repeating, or a mouse button), before that press does its own work:
// ButtonKeys finishes a press whose key already came up there, so nothing
// that press starts can take it away.
//
// On X11 a held key's repeats often come as a release and a press with one
// and the same timestamp, neither marked as a repeat. So a release is not
// known to be final when it comes; the key's next press tells: one of the
// release's instant (or marked by Qt) continues the hold, any other is a new
// press. A key that goes down again with no release between was never let
// go (its release went to no window of the program).
class HeldKeyGate : public QObject {
    Q_OBJECT
public:
    // The one gate of the application, installed on first use. Once the
    // QApplication exists.
    static HeldKeyGate& instance();

    // Whether a key press is the keyboard repeating a key that is held:
    // marked as a repeat, of the same instant as that key's last release, or
    // while the key is down. A timestamp of 0 (an event that no keyboard
    // stamped, which the gate never saw) tells nothing.
    bool isRepeat(const QKeyEvent& press) const;

    // Forgets every key (tests start each case with no key down).
    void forgetKeys();

signals:
    // A new press of a key or a mouse button, before anything acts on it.
    void freshPress(const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HeldKeyGate();

    struct Key {
        // The window the key went down in; null once that window is gone,
        // or when the key went down before the program saw it.
        QPointer<QWindow> owner;
        bool down = false;
        quint64 lastRelease = 0;
        // The latest press the gate judged, and whether it was a repeat.
        quint64 lastPress = 0;
        bool lastPressRepeated = false;
        // Counts the key's events, so a press can tell whether the key came
        // up (or went on) while the press's own first effects ran.
        quint64 events = 0;
    };

    bool judgedRepeat(const Key& key, const QKeyEvent& press) const;
    bool keyEvent(QWindow* window, QKeyEvent* event);
    bool shortcutOverride(QWindow* window, QKeyEvent* event);
    // Tells a fresh press and says whether the event may still go on: not
    // when its key came up meanwhile, or another window now takes it.
    bool announce(QWindow* window, QWindow* target, const QKeyEvent* event, int key);

    QHash<int, Key> keys_;
    // A press whose shortcut check was swallowed after its key came up
    // during it: the press that follows is swallowed too.
    int swallowKey_ = 0;
    quint64 swallowTime_ = 0;
};

// Installs the gate for the application's lifetime. Once the QApplication
// exists; a second call changes nothing.
void installHeldKeyGate();

} // namespace ordel
