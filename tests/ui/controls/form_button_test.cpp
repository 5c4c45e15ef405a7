#include "controls/form_building.h"
#include "controls/held_key_gate.h"

#include "base/prompter.h"
#include "support/held_key.h"
#include "support/window_input.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace ordel {
namespace {

using test::clickAt;
using test::holdKeyTo;
using test::keyDownTo;
using test::keyTo;
using test::keyUpTo;
using test::pressAt;
using test::releaseAt;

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
// down and click it the moment they come up, once however long the key is
// held.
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

        // A repeat as Qt marks it (a release and a press) is no coming up.
        keyDownTo(first, c.key, c.modifiers);
        keyUpTo(first, c.key, c.modifiers, true);
        keyDownTo(first, c.key, c.modifiers, true);
        EXPECT_EQ(clicks.size(), 2) << c.name << " held, repeats marked";
        EXPECT_TRUE(first->isDown()) << c.name;
        keyUpTo(first, c.key, c.modifiers);
        EXPECT_EQ(clicks.size(), 3) << c.name << " let go";

        EXPECT_EQ(others.size(), 0) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), first) << c.name;
        EXPECT_FALSE(anyDefault(dialog)) << c.name;
        EXPECT_TRUE(dialog.isVisible()) << c.name;
    }
}

struct KeyScriptCase {
    const char* name;
    test::KeyScript (*keys)(const test::PressKey& k);
    int clicks;
};

// What the keyboard sends as the user presses, however it reaches the
// program: one physical press is one click, and a key that went down
// elsewhere clicks nothing.
TEST_F(FormButtonKeys, OnePhysicalPressIsOneClickWhateverTheKeyboardReports)
{
    using namespace test;
    const KeyScriptCase scripts[] = {
        {"held, repeats as presses", [](const PressKey& k) { return held(k, 6); }, 1},
        {"held, repeats marked",
         [](const PressKey& k) { return KeyScript{down(k), markedRepeat(k), markedRepeat(k), up(k)}; }, 1},
        {"pressed twice in quick succession", [](const PressKey& k) { return tapped(k) + tapped(k); }, 2},
        {"a release only, of a press that went elsewhere", [](const PressKey& k) { return KeyScript{up(k)}; }, 0},
        {"repeats of a press that went down in another program",
         [](const PressKey& k) {
             return KeyScript{act([k] {
                                  HeldKeyGate::instance().keysDownAsFocusMoves({Keyboard::idOf(k)}, nullptr);
                              }),
                              repeat(k), repeat(k), up(k)};
         },
         0},
    };
    for (KeyPath path : kKeyPaths) {
        for (const PressKey& c : kPressKeys) {
            for (const KeyScriptCase& script : scripts) {
                SCOPED_TRACE(std::string(c.name) + ": " + script.name + ", " + keyPathName(path));
                HeldKeyGate::instance().forgetKeys();
                QSignalSpy clicks(first, &QPushButton::clicked);
                playScript(script.keys(c), path);
                EXPECT_EQ(clicks.size(), script.clicks);
                EXPECT_FALSE(first->isDown());
                EXPECT_EQ(QApplication::focusWidget(), first);
            }
        }
    }
}

// A key held while the focus comes to the button (a text box hands it on
// with Return) presses nothing: its repeats are not a press.
TEST_F(FormButtonKeys, AKeyHeldAsTheFocusArrivesPressesNothing)
{
    using namespace test;
    QObject::connect(box, &QLineEdit::returnPressed, &dialog, [this] { first->setFocus(Qt::OtherFocusReason); });
    for (KeyPath path : kKeyPaths) {
        for (const PressKey& c : {kPressKeys[0], kPressKeys[1]}) {
            SCOPED_TRACE(std::string(c.name) + ", " + keyPathName(path));
            box->setFocus(Qt::OtherFocusReason);
            QSignalSpy clicks(first, &QPushButton::clicked);
            playScript(held(c, 6), path);
            EXPECT_EQ(QApplication::focusWidget(), first);
            EXPECT_FALSE(first->isDown());
            EXPECT_EQ(clicks.size(), 0);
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

// Once the key has come up the press is made: whatever comes next (another
// key, a mouse button, the focus moving) comes after the click, however
// soon.
TEST_F(FormButtonKeys, WhatFollowsTheKeyComingUpComesAfterTheClick)
{
    using namespace test;
    struct Interruption {
        const char* name;
        KeyScript steps;
        QWidget* focusAfter;
    };
    const Interruption interruptions[] = {
        {"Tab", tapped(kTab), second},
        {"a mouse press", {act([this] {
             pressAt(box);
             releaseAt(box);
         })},
         box},
        {"the focus moving", {act([this] { second->setFocus(Qt::OtherFocusReason); })}, second},
    };
    QWidget* focusAtClick = nullptr;
    QObject::connect(first, &QPushButton::clicked, &dialog, [&] { focusAtClick = QApplication::focusWidget(); });
    for (KeyPath path : kKeyPaths) {
        for (const PressKey& c : kPressKeys) {
            for (const Interruption& i : interruptions) {
                // The screen reader holds key events back, not the mouse:
                // there a mouse press can come before a key's release.
                if (path == KeyPath::ScreenReader && std::string(i.name) != "Tab")
                    continue;
                SCOPED_TRACE(std::string(c.name) + ", then " + i.name + ", " + keyPathName(path));
                first->setFocus(Qt::OtherFocusReason);
                QSignalSpy clicks(first, &QPushButton::clicked);
                focusAtClick = nullptr;
                playScript(tapped(c) + i.steps, path);
                EXPECT_EQ(clicks.size(), 1);
                EXPECT_EQ(focusAtClick, first) << "the click came after what followed it";
                EXPECT_EQ(QApplication::focusWidget(), i.focusAfter);
                EXPECT_FALSE(first->isDown());
            }
        }
    }
}

// Escape takes a press back while its key is still down, as with Qt's own
// buttons, and the dialog stays; once the key has come up the press is made,
// and Escape then does its own work.
TEST_F(FormButtonKeys, EscapeTakesBackOnlyAPressWhoseKeyIsStillDown)
{
    using namespace test;
    for (KeyPath path : kKeyPaths) {
        for (const PressKey& c : kPressKeys) {
            SCOPED_TRACE(std::string(c.name) + ", " + keyPathName(path));
            QSignalSpy clicks(first, &QPushButton::clicked);
            playScript(KeyScript{down(c), down(kEscape), up(kEscape), up(c)}, path);
            EXPECT_FALSE(first->isDown());
            EXPECT_EQ(clicks.size(), 0) << "taken back while down";
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), first);

            playScript(tapped(c) + KeyScript{down(kEscape)}, path);
            EXPECT_EQ(clicks.size(), 1) << "made once the key had come up";
            EXPECT_FALSE(dialog.isVisible()) << "Escape closes the dialog after the click";
            playScript(KeyScript{up(kEscape)}, path);
            EXPECT_EQ(clicks.size(), 1);

            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            first->setFocus(Qt::OtherFocusReason);
        }
    }
}

// A button whose click asks a question: a mouse press on another button
// while the question is up goes nowhere, and leaves that button as it was.
TEST_F(FormButtonKeys, AMousePressWhileTheClickAsksLeavesOtherButtonsAlone)
{
    using namespace test;
    QObject::connect(first, &QPushButton::clicked, &dialog, [] { (void)prompter().yesNo(QStringLiteral("Senden ?")); });
    for (const PressKey& c : kPressKeys) {
        SCOPED_TRACE(c.name);
        QSignalSpy clicks(second, &QPushButton::clicked);
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        first->setFocus(Qt::OtherFocusReason);
        RealQuestionBoxes boxes(&dialog);
        SeenWindow asked;
        EXPECT_TRUE(playScriptThenInspect(tapped(c) + KeyScript{act([this] {
                                                           pressAt(second);
                                                           EXPECT_FALSE(second->isDown());
                                                           releaseAt(second);
                                                       })},
                                          KeyPath::WindowSystem,
                                          [&](QWidget* modal) { asked = seenWindow(modal); }));
        EXPECT_TRUE(asked.open);
        EXPECT_FALSE(second->isDown());
        EXPECT_EQ(clicks.size(), 0);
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
