#include "controls/x11_keyboard.h"

#include "controls/held_key_gate.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace ordel {
namespace {

// A KeymapNotify carries a bit per key for keycodes 8 to 255, eight to a
// byte, the lowest keycode in the lowest bit.
TEST(X11Keyboard, AKeymapNotifyNamesTheKeycodesThatAreDown)
{
    struct Case {
        const char* name;
        int byte;
        uint8_t bits;
        QSet<quint32> down;
    };
    const Case cases[] = {
        {"none", 0, 0x00, {}},
        {"the first keycode it can name", 0, 0x01, {8}},
        {"Return (36) and Space (65)", 3, 0x10, {36}},
        {"Space", 7, 0x02, {65}},
        {"the last", 30, 0x80, {255}},
        {"several in one byte", 1, 0x81, {16, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t keys[31] = {};
        keys[c.byte] = c.bits;
        EXPECT_EQ(keycodesDown(keys), c.down);
    }
    uint8_t both[31] = {};
    both[3] = 0x10;
    both[7] = 0x02;
    EXPECT_EQ(keycodesDown(both), (QSet<quint32>{36, 65}));
}

// Off X11 (the tests run offscreen) there is nothing to ask: the gate does
// without, and forgets its keys when the program loses the keyboard.
TEST(X11Keyboard, OffX11ThereIsNothingToSetUp)
{
    ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    EXPECT_FALSE(installX11Keyboard(HeldKeyGate::instance()));
}

} // namespace
} // namespace ordel
