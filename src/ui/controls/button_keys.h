#pragma once

#include <QObject>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QTimer;
class QWidget;

namespace ordel {

// The keys of a push-type control: Space, Return and the keypad's Enter
// (and Select) press it, and one physical press is one click, however long
// the key is held. The control goes down with the first press and clicks as
// the key really comes up.
//
// A held key repeats. Qt marks most repeats, but on X11 a repeat often comes
// as an unmarked release and press that carry the same timestamp. Clicking
// on such a release would click again with every repeat. So a release waits
// a moment for a press of the same instant; only when none comes was the
// key let go. Whatever shows sooner that it was let go ends the wait with
// the click at once, before it does its own work: a press of another key or
// of a mouse button, the focus leaving. Once the key has come up the press
// is made; only while it is still down can the user take it back, by moving
// the focus away or with Escape, as with Qt's own buttons.
//
// A press the keyboard repeats (HeldKeyGate tells) presses nothing: its key
// went down elsewhere, or it is the late half of a repeat.
class ButtonKeys : public QObject {
    Q_OBJECT
public:
    // How long a release waits for the press that would make it a repeat.
    // The X server sends both together; they are only ever split by the
    // reading of the connection, so this is short beside any user's pace.
    static constexpr int kRepeatWaitMs = 80;
    // The object name of the timer that waits for that press.
    static constexpr const char* kReleaseTimerName = "buttonKeyRelease";

    // Gives a button the rule: down with the key, a click as it comes up.
    static void attach(QAbstractButton* button);
    // Gives the rule to a control that acts as a button: `press` runs once
    // per physical press; `showDown` draws it pressed while the key is down.
    static void attach(QWidget* control, std::function<void()> press, std::function<void(bool)> showDown = {});
    // Whether the control follows the rule.
    static bool isAttached(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ButtonKeys(QWidget* control, std::function<void()> press, std::function<void(bool)> showDown);

    bool keyPress(const QKeyEvent& key);
    bool keyRelease(const QKeyEvent& key);
    // Whether a press continues the hold whose release is waiting.
    bool continuesHold(const QKeyEvent& key) const;
    // Something other than the held key's next repeat came first.
    void freshPress(const QEvent* event);
    void startWaiting(quint64 releaseTime);
    // The key came up for good: the control clicks.
    void released();
    // The press is taken back, or the control can no longer act: no click.
    void drop();
    void stopWaiting();
    void setHeld(int key);

    QWidget* control_;
    std::function<void()> press_;
    std::function<void(bool)> showDown_;
    QTimer* releaseTimer_;
    QMetaObject::Connection freshPresses_;
    int heldKey_ = 0;
    quint64 releaseTime_ = 0;
};

} // namespace ordel
