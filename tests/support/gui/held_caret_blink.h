#pragma once

#include <QGuiApplication>
#include <QStyleHints>

namespace ordel::test {

// Keeps the text caret of every box from blinking for as long as it lives
// (each blink repaints the focused box whenever its timer runs out), then
// puts back the flash time it found.
class HeldCaretBlink {
public:
    HeldCaretBlink()
        : flashTime_(QGuiApplication::styleHints()->cursorFlashTime())
    {
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    ~HeldCaretBlink() { QGuiApplication::styleHints()->setCursorFlashTime(flashTime_); }
    HeldCaretBlink(const HeldCaretBlink&) = delete;
    HeldCaretBlink& operator=(const HeldCaretBlink&) = delete;

private:
    int flashTime_;
};

} // namespace ordel::test
