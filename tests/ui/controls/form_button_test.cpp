#include "controls/form_building.h"

#include "support/window_input.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace ordel {
namespace {

using test::holdKeyTo;
using test::keyDownTo;
using test::keyTo;
using test::keyUpTo;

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

struct ButtonKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicksWhileDown; // after the key went down
};

// Return and the keypad's Enter click the focused button as they go down,
// as Qt's auto-default buttons do; Space presses it and clicks as it comes
// up. Each clicks once, however long the key is held.
TEST_F(FormButtonKeys, ReturnEnterAndSpaceClickTheFocusedButtonOncePerPress)
{
    const ButtonKeyCase table[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, 1},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Space", Qt::Key_Space, Qt::NoModifier, 0},
    };
    for (const ButtonKeyCase& c : table) {
        QSignalSpy clicks(first, &QPushButton::clicked);
        QSignalSpy others(second, &QPushButton::clicked);
        keyDownTo(first, c.key, c.modifiers);
        EXPECT_EQ(clicks.size(), c.clicksWhileDown) << c.name;
        keyUpTo(first, c.key, c.modifiers);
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
