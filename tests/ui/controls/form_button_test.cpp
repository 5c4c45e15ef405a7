#include "controls/form_building.h"

#include "support/held_key.h"
#include "support/held_timer.h"
#include "support/window_input.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace ordel {
namespace {

using test::holdKeyTo;
using test::keyDownTo;
using test::keyEventAt;
using test::keyTo;
using test::keyUpTo;
using test::clickAt;

// A dialog as the program's forms build it: a text box, then two buttons of
// form::button, no default button.
class FormButtonKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        box = form::make<QLineEdit>(&dialog, "txtBox");
        box->setGeometry(10, 10, 120, 24);
        first = form::button(&dialog, "cmdFirst", QStringLiteral("Senden"));
        first->setGeometry(10, 44, 120, 30);
        second = form::button(&dialog, "cmdSecond", QStringLiteral("Schliessen"));
        second->setGeometry(10, 84, 120, 30);
        dialog.resize(140, 124);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        box->setFocus(Qt::OtherFocusReason);
        // The keyboard brings the focus to the first button, as a user does.
        keyTo(box, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), first);
    }

    static bool anyDefault(const QDialog& d)
    {
        for (const QPushButton* b : d.findChildren<QPushButton*>())
            if (b->isDefault())
                return true;
        return false;
    }

    QDialog dialog;
    QLineEdit* box = nullptr;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
};

// Return, the keypad's Enter and Space press the focused button as they go
// down and click it as they come up, once however long the key is held.
TEST_F(FormButtonKeys, ReturnEnterAndSpaceClickTheFocusedButtonOncePerPress)
{
    for (const test::PressKey& c : test::kPressKeys) {
        QSignalSpy clicks(first, &QPushButton::clicked);
        QSignalSpy others(second, &QPushButton::clicked);
        keyDownTo(first, c.key, c.modifiers);
        EXPECT_EQ(clicks.size(), 0) << c.name;
        EXPECT_TRUE(first->isDown()) << c.name;
        keyUpTo(first, c.key, c.modifiers);
        EXPECT_FALSE(first->isDown()) << c.name;
        EXPECT_EQ(clicks.size(), 1) << c.name;

        // Held down while the keyboard repeats it five times.
        holdKeyTo(first, c.key, 5, c.modifiers);
        EXPECT_EQ(clicks.size(), 2) << c.name << " held";

        EXPECT_EQ(others.size(), 0) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), first) << c.name;
        EXPECT_FALSE(anyDefault(dialog)) << c.name;
        EXPECT_TRUE(dialog.isVisible()) << c.name;
    }
}

struct KeyScriptCase {
    const char* name;
    std::vector<test::KeyAt> keys;
    int clicksBeforeTheLastWaitEnds;
    int clicks;
};

// What the keyboard sends, on its own clock, as the user presses: on X11 a
// held key's repeats often come as a release and a press of one instant
// that Qt does not mark. Only a release that no such press follows is the
// key coming up.
TEST_F(FormButtonKeys, OnePhysicalPressIsOneClickWhateverTheKeyboardReports)
{
    using test::KeyAt;
    const quint64 t = test::kScriptTime;
    const KeyScriptCase scripts[] = {
        {"held, repeats unmarked", test::heldKeyUnmarked(6), 0, 1},
        {"held, repeats marked, then unmarked",
         {{t, true}, {t + 500, false, true}, {t + 500, true, true}, {t + 533, false}, {t + 533, true}, {t + 600, false}},
         0,
         1},
        {"pressed twice in quick succession", {{t, true}, {t + 50, false}, {t + 70, true}, {t + 120, false}}, 1, 2},
        {"a release only, of a press that went elsewhere", {{t, false}}, 0, 0},
        {"repeats of a press that went elsewhere",
         {{t + 500, false}, {t + 500, true}, {t + 533, false}, {t + 533, true}, {t + 550, false}},
         0,
         0},
    };
    QTimer* wait = first->findChild<QTimer*>(QString::fromLatin1(ButtonKeys::kReleaseTimerName));
    ASSERT_NE(wait, nullptr);
    test::HeldTimer held(wait);
    for (const test::PressKey& c : test::kPressKeys) {
        for (const KeyScriptCase& script : scripts) {
            SCOPED_TRACE(std::string(c.name) + ": " + script.name);
            QSignalSpy clicks(first, &QPushButton::clicked);
            for (const test::KeyAt& k : script.keys)
                keyEventAt(k.time, k.press, c.key, c.modifiers, k.marked);
            EXPECT_EQ(clicks.size(), script.clicksBeforeTheLastWaitEnds);
            held.runOut();
            EXPECT_EQ(clicks.size(), script.clicks);
            EXPECT_FALSE(first->isDown());
            EXPECT_FALSE(wait->isActive());
            EXPECT_EQ(QApplication::focusWidget(), first);
        }
    }
}

// A key that is down when the focus leaves the button clicks nothing when it
// comes up, wherever that release goes.
TEST_F(FormButtonKeys, TheFocusLeavingWhileTheKeyIsDownClicksNothing)
{
    for (const test::PressKey& c : test::kPressKeys) {
        SCOPED_TRACE(c.name);
        QSignalSpy clicks(first, &QPushButton::clicked);
        keyDownTo(first, c.key, c.modifiers);
        ASSERT_TRUE(first->isDown());
        clickAt(box);
        EXPECT_FALSE(first->isDown());
        keyUpTo(first, c.key, c.modifiers);
        EXPECT_EQ(clicks.size(), 0);
        keyTo(box, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), first);
    }
}

// Once the key has come up, the press is made: whatever shows sooner than
// the wait for a repeat that the key was let go (another key, a mouse
// button, the focus leaving) clicks the button at once, before it does its
// own work, and a press is never lost to a quick next move.
TEST_F(FormButtonKeys, WhatComesInsideTheWaitForARepeatClicksFirst)
{
    struct Interruption {
        const char* name;
        std::function<void(quint64 time)> act;
        QWidget* focusAfter;
        // Whether the click comes while the focus is still on the button.
        bool clickFirst;
    };
    const Interruption interruptions[] = {
        {"Tab",
         [](quint64 time) {
             keyEventAt(time, true, Qt::Key_Tab);
             keyEventAt(time + 20, false, Qt::Key_Tab);
         },
         second,
         true},
        {"a mouse press",
         [this](quint64) {
             test::pressAt(box);
             test::releaseAt(box);
         },
         box,
         true},
        {"the focus moving", [this](quint64) { second->setFocus(Qt::OtherFocusReason); }, second, false},
    };
    QTimer* wait = first->findChild<QTimer*>(QString::fromLatin1(ButtonKeys::kReleaseTimerName));
    ASSERT_NE(wait, nullptr);
    test::HeldTimer held(wait);
    QWidget* focusAtClick = nullptr;
    QObject::connect(first, &QPushButton::clicked, &dialog, [&] { focusAtClick = QApplication::focusWidget(); });
    quint64 t = test::kScriptTime;
    for (const test::PressKey& c : test::kPressKeys) {
        for (const Interruption& i : interruptions) {
            SCOPED_TRACE(std::string(c.name) + ", then " + i.name);
            first->setFocus(Qt::OtherFocusReason);
            QSignalSpy clicks(first, &QPushButton::clicked);
            focusAtClick = nullptr;
            keyEventAt(t, true, c.key, c.modifiers);
            keyEventAt(t + 50, false, c.key, c.modifiers);
            ASSERT_TRUE(wait->isActive());
            EXPECT_EQ(clicks.size(), 0);
            i.act(t + 90);
            EXPECT_EQ(clicks.size(), 1);
            if (i.clickFirst) {
                EXPECT_EQ(focusAtClick, first) << "the click came after what followed it";
            }
            EXPECT_EQ(QApplication::focusWidget(), i.focusAfter);
            EXPECT_FALSE(wait->isActive());
            held.runOut();
            EXPECT_EQ(clicks.size(), 1);
            EXPECT_FALSE(first->isDown());
            t += 1000;
        }
    }
}

// Escape takes a press back while its key is still down, as with Qt's own
// buttons, and the dialog stays; once the key has come up the press is made,
// and Escape then does its own work.
TEST_F(FormButtonKeys, EscapeTakesBackOnlyAPressWhoseKeyIsStillDown)
{
    QTimer* wait = first->findChild<QTimer*>(QString::fromLatin1(ButtonKeys::kReleaseTimerName));
    ASSERT_NE(wait, nullptr);
    test::HeldTimer held(wait);
    quint64 t = test::kScriptTime;
    for (const test::PressKey& c : test::kPressKeys) {
        SCOPED_TRACE(c.name);
        QSignalSpy clicks(first, &QPushButton::clicked);
        keyEventAt(t, true, c.key, c.modifiers);
        keyEventAt(t + 20, true, Qt::Key_Escape);
        EXPECT_FALSE(first->isDown());
        keyEventAt(t + 30, false, Qt::Key_Escape);
        keyEventAt(t + 50, false, c.key, c.modifiers);
        held.runOut();
        EXPECT_EQ(clicks.size(), 0) << "taken back while down";
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), first);

        keyEventAt(t + 100, true, c.key, c.modifiers);
        keyEventAt(t + 150, false, c.key, c.modifiers);
        keyEventAt(t + 190, true, Qt::Key_Escape);
        EXPECT_EQ(clicks.size(), 1) << "made once the key had come up";
        EXPECT_FALSE(dialog.isVisible()) << "Escape closes the dialog after the click";
        keyEventAt(t + 210, false, Qt::Key_Escape);
        held.runOut();
        EXPECT_EQ(clicks.size(), 1);

        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        first->setFocus(Qt::OtherFocusReason);
        t += 1000;
    }
}

// The wait for a repeat's press runs out by itself: a key let go, and
// nothing after it, clicks the button once.
TEST_F(FormButtonKeys, AKeyLetGoClicksOnceTheWaitHasRunOut)
{
    QTimer* wait = first->findChild<QTimer*>(QString::fromLatin1(ButtonKeys::kReleaseTimerName));
    ASSERT_NE(wait, nullptr);
    quint64 t = test::kScriptTime;
    for (const test::PressKey& c : test::kPressKeys) {
        SCOPED_TRACE(c.name);
        QSignalSpy clicks(first, &QPushButton::clicked);
        keyEventAt(t, true, c.key, c.modifiers);
        EXPECT_TRUE(first->isDown());
        keyEventAt(t + 60, false, c.key, c.modifiers);
        EXPECT_EQ(clicks.size(), 0);
        EXPECT_TRUE(wait->isActive());
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.size() == 1; }, 10000));
        EXPECT_FALSE(wait->isActive());
        EXPECT_FALSE(first->isDown());
        EXPECT_EQ(clicks.size(), 1);
        t += 1000;
    }
}

// A button that is disabled while it has the focus gives the focus on and
// clicks no more; the key reaches the control that has the focus now.
TEST_F(FormButtonKeys, ADisabledButtonIgnoresReturn)
{
    QSignalSpy clicks(first, &QPushButton::clicked);
    first->setEnabled(false);
    keyTo(first, Qt::Key_Return);
    keyTo(first, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.size(), 0);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

// The dialog keeps no default button: once the focus has left a button for a
// text box, Enter there presses nothing, and the box hears it as before.
TEST_F(FormButtonKeys, EnterInATextBoxPressesNoButton)
{
    QSignalSpy firstClicks(first, &QPushButton::clicked);
    QSignalSpy secondClicks(second, &QPushButton::clicked);
    QSignalSpy returns(box, &QLineEdit::returnPressed);
    keyTo(first, Qt::Key_Tab);
    keyTo(second, Qt::Key_Backtab, Qt::ShiftModifier);
    keyTo(first, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), box);

    keyTo(box, Qt::Key_Return);
    keyTo(box, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(returns.size(), 2);
    EXPECT_EQ(firstClicks.size(), 0);
    EXPECT_EQ(secondClicks.size(), 0);
    EXPECT_FALSE(anyDefault(dialog));
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
} // namespace ordel
