#pragma once

#include <QObject>

class QTimer;

namespace ordel {

// The text caret blinks for a while after the user's last key, click or
// wheel turn, or after the focus moved, and then stays shown steadily, as
// desktops do (GNOME stops it after 10 s). A window left open with a
// focused text box would otherwise wake the program twice a second for as
// long as it stays open. The first input or focus change afterwards lets
// it blink again at the platform's rate.
class CaretBlinkTimeout : public QObject {
public:
    static constexpr int kDefaultTimeoutMs = 10000;

    // Watches the application's input from now on; the blinking time runs
    // from now.
    explicit CaretBlinkTimeout(int timeoutMs = kDefaultTimeoutMs, QObject* parent = nullptr);
    // Leaves the caret blinking at the platform's rate.
    ~CaretBlinkTimeout() override;

    bool blinking() const { return stoppedFlashTime_ == 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopBlinking();
    void resumeBlinking();

    // Runs the blinking time out; a child named "caretBlinkTime".
    QTimer* timer_ = nullptr;
    // The platform's flash time while the blinking is stopped, else 0.
    int stoppedFlashTime_ = 0;
};

// Installs one CaretBlinkTimeout for the application's lifetime. Once the
// QApplication exists; a second call changes nothing.
void installCaretBlinkTimeout();

} // namespace ordel
