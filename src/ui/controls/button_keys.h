#pragma once

#include <QObject>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace ordel {

// The keys of a push-type control: Space, Return and the keypad's Enter
// (and Select) press it, and one physical press is one click, however long
// the key is held. The control goes down with the first press and clicks the
// moment the key comes up. A press the keyboard repeats presses nothing
// (HeldKeyGate tells): its key is held, or it went down elsewhere.
//
// Only while the key is still down can the user take the press back, by
// moving the focus away or with Escape, as with Qt's own buttons.
class ButtonKeys : public QObject {
    Q_OBJECT
public:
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
    // The key came up: the control clicks.
    void released();
    // The press is taken back, or the control can no longer act: no click.
    void drop();
    void setHeld(int key);

    QWidget* control_;
    std::function<void()> press_;
    std::function<void(bool)> showDown_;
    int heldKey_ = 0;
};

} // namespace ordel
