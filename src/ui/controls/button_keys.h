#pragma once

#include <QObject>
#include <functional>

class QAbstractButton;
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
// on such a release would click again with every repeat, and a question box
// the first click opened would take the following presses on its default
// button: answered without the user. So a release waits a moment for a
// press of the same instant; only when none comes was the key let go. A
// press of the same instant as a release that came before the control
// waited for it (the key went down elsewhere, or the press came late) is a
// repeat too, and presses nothing.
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

    bool keyPress(int key, quint64 timestamp, bool markedRepeat);
    bool keyRelease(int key, quint64 timestamp, bool markedRepeat);
    // The key came up for good: the control clicks.
    void released();
    // The control lost the key (focus gone, hidden, disabled): no click.
    void drop();
    void setHeld(int key);

    QWidget* control_;
    std::function<void()> press_;
    std::function<void(bool)> showDown_;
    QTimer* releaseTimer_;
    int heldKey_ = 0;
    quint64 releaseTime_ = 0;
    // The latest release of a pressing key, whoever had it go down.
    int lastReleaseKey_ = 0;
    quint64 lastReleaseTime_ = 0;
};

} // namespace ordel
