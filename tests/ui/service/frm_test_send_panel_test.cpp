#include "terminal_fixture.h"

#include "service/terminal_text_box.h"
#include "support/held_key.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPushButton>

using namespace ordel;
using namespace ordel::test;

namespace {

class SendPanel : public TerminalTest {
protected:
    // The terminal with port 1 open on COM1 as its target.
    frmTest& openWithTarget()
    {
        ports.addDevice(QStringLiteral("COM1"));
        frmTest& t = openScreen();
        openPort(1, QStringLiteral("COM1"));
        target = ports.openPort(QStringLiteral("COM1"));
        EXPECT_TRUE(target);
        return t;
    }

    // Which send buttons stand visible.
    QList<int> shownButtons() const
    {
        QList<int> out;
        for (int i = 0; i < 49; ++i)
            if (isShown(screen->cmdSend[i]))
                out << i;
        return out;
    }

    sim::FakeSerialPort* target = nullptr;
};

struct SendCase {
    int tab;
    int page; // 0 "1-48", 1 "49-96"
    int button;
    const char* sent;
};

TEST_F(SendPanel, EachKindOfButtonSendsItsCommandToTheTargetPort)
{
    nameTheSentEntries();
    frmTest& t = openWithTarget();

    const SendCase table[] = {
        {2, 1, 0, "PIS249\r"}, {3, 1, 48, "PIS300\r"}, {3, 0, 48, "PIS300\r"},
        {6, 0, 4, "PUS205\r"}, {10, 0, 2, "PR042\r"},  {7, 0, 0, "PR010\r"},
        {11, 0, 31, "PMST32\r"}, {11, 0, 48, "PMSP\r"},
    };
    for (const SendCase& c : table) {
        chooseTab(c.tab);
        clickAt(t.Option1[c.page]);
        target->writes.clear();
        ASSERT_TRUE(isShown(t.cmdSend[c.button])) << c.sent;
        clickAt(t.cmdSend[c.button]);
        EXPECT_EQ(target->written(), QByteArray(c.sent));
    }
    EXPECT_TRUE(prompter.texts().isEmpty());
}

struct SendKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const SendKeyCase kSendKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
};

// A focused send button sends its command on Return and on the keypad's
// Enter as on Space, once per press, however long the key is held.
TEST_F(SendPanel, ReturnEnterAndSpaceOnAFocusedSendButtonSendItsCommandOnce)
{
    nameTheSentEntries();
    frmTest& t = openWithTarget();
    const SendCase buttons[] = {{2, 1, 0, "PIS249\r"}, {6, 0, 4, "PUS205\r"}, {11, 0, 31, "PMST32\r"}};
    for (const SendCase& b : buttons) {
        chooseTab(b.tab);
        clickAt(t.Option1[b.page]);
        // A click brings the focus to the button (and sends).
        clickAt(t.cmdSend[b.button]);
        ASSERT_EQ(QApplication::focusWidget(), t.cmdSend[b.button]) << b.sent;
        for (const SendKeyCase& k : kSendKeys) {
            target->writes.clear();
            keyTo(t.cmdSend[b.button], k.key, k.modifiers);
            EXPECT_EQ(target->written(), QByteArray(b.sent)) << k.name << " " << b.sent;
            target->writes.clear();
            holdKeyTo(t.cmdSend[b.button], k.key, 5, k.modifiers);
            EXPECT_EQ(target->written(), QByteArray(b.sent)) << k.name << " held, " << b.sent;
            // Held, with a screen reader listening.
            target->writes.clear();
            playScript(held({k.name, k.key, k.modifiers}, 10), KeyPath::ScreenReader);
            EXPECT_EQ(target->written(), QByteArray(b.sent)) << k.name << " held, with a screen reader, " << b.sent;
        }
    }
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// A quick typist moves on with Tab right after a send key came up: the send
// is made before the focus moves, once.
TEST_F(SendPanel, ATabRightAfterASendKeyLosesNoSend)
{
    projectState().ProjectData.IrCodeSlot[0].FunctionText = "Licht";
    frmTest& t = openWithTarget();
    chooseTab(2);
    clickAt(t.Option1[0]);
    QPushButton* ir01 = t.cmdSend[0];
    ASSERT_TRUE(isShown(ir01));
    for (KeyPath path : kKeyPaths) {
        for (const PressKey& k : kPressKeys) {
            SCOPED_TRACE(std::string(k.name) + ", " + keyPathName(path));
            clickAt(ir01);
            ASSERT_EQ(QApplication::focusWidget(), ir01);
            target->writes.clear();
            playScript(tapped(k) + tapped(kTab), path);
            EXPECT_NE(QApplication::focusWidget(), ir01) << "Tab moved on";
            EXPECT_EQ(target->written(), QByteArray("PIS201\r"));
        }
    }
}

// The terminal has no default button: after a send button had the focus,
// Enter in a receive view, a port list or the tab strip presses no button
// and leaves the view as it was.
TEST_F(SendPanel, EnterOutsideTheSendButtonsSendsNothing)
{
    nameTheSentEntries();
    // Port 2 is the target: port 1's open button stands enabled.
    ports.addDevice(QStringLiteral("COM2"));
    frmTest& t = openScreen();
    openPort(2, QStringLiteral("COM2"));
    clickAt(t.Option2[1]);
    target = ports.openPort(QStringLiteral("COM2"));
    ASSERT_TRUE(target);
    chooseTab(6);
    clickAt(t.cmdSend[4]);
    ASSERT_EQ(target->written(), QByteArray("PUS205\r"));
    const QString shown = t.txtRxAscii1->toPlainText();
    const int port = t.Combo7->currentIndex();
    // Counts every click of the terminal's buttons until `counting` goes.
    int clicks = 0;
    QObject counting;
    for (QAbstractButton* b : t.findChildren<QAbstractButton*>())
        QObject::connect(b, &QAbstractButton::clicked, &counting, [&clicks] { ++clicks; });
    RegisterTab* strip = t.Tab1;
    QWidget* const others[] = {t.txtRxAscii1, t.txtRxHex2, t.Combo7, strip->surfaceWidget()};
    for (QWidget* other : others) {
        clickAt(t.cmdSend[4]);
        target->writes.clear();
        if (other == t.Combo7)
            t.Combo7->setFocus(Qt::TabFocusReason);
        else if (other == strip->surfaceWidget())
            clickAt(other, strip->headRect(6).center());
        else
            clickAt(other);
        ASSERT_EQ(QApplication::focusWidget(), other) << qPrintable(other->objectName());
        clicks = 0;
        keyTo(other, Qt::Key_Return);
        keyTo(other, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(target->written().isEmpty()) << qPrintable(other->objectName());
        EXPECT_EQ(clicks, 0) << qPrintable(other->objectName());
        EXPECT_EQ(QApplication::focusWidget(), other) << qPrintable(other->objectName());
        EXPECT_TRUE(t.isVisible());
    }
    EXPECT_EQ(t.txtRxAscii1->toPlainText(), shown);
    EXPECT_EQ(t.Combo7->currentIndex(), port);
    for (QPushButton* b : t.cmdSend)
        EXPECT_FALSE(b->isDefault()) << qPrintable(b->objectName());
}

// "COM 01" would be heard as the port COM1: the buttons of both COM pages
// name the command by its number, in the user's language.
TEST_F(SendPanel, ComPagesNameTheCommandNotAPort)
{
    ProjectData& data = projectState().ProjectData;
    data.UserCommand.Description[0] = "Beamer an";
    frmTest& t = openWithTarget();
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(t.cmdSend[0]);
    for (int tab : {5, 6}) {
        chooseTab(tab);
        EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Befehl 01 Beamer an")) << tab;
        EXPECT_EQ(t.cmdSend[0]->text(), QStringLiteral("Beamer an"));
    }
    // English; the fixture puts the text table and its language back.
    setLanguageId(2);
    for (int tab : {5, 6}) {
        chooseTab(tab);
        EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Command 01 Beamer an")) << tab;
    }
}

TEST_F(SendPanel, ButtonsAreNamedAfterTheProject)
{
    ProjectData& data = projectState().ProjectData;
    data.IrCodeSlot[48].ModelText = "TV";
    data.IrCodeSlot[48].FunctionText = " Power ";
    data.UserCommand.Description[2] = "";
    data.UserCommand.HexData[2] = "414200";
    frmTest& t = openWithTarget();

    chooseTab(2);
    clickAt(t.Option1[1]);
    EXPECT_EQ(t.cmdSend[0]->text(), QStringLiteral("Power"));
    EXPECT_EQ(t.cmdSend[0]->toolTip(), QStringLiteral("[49] TV Power"));

    chooseTab(5);
    EXPECT_EQ(t.cmdSend[2]->text(), QStringLiteral("AB|"));
    EXPECT_EQ(t.cmdSend[2]->toolTip(), QStringLiteral("[3] AB|"));
    // The page stays chosen across tabs.
    chooseTab(1);
    EXPECT_TRUE(t.Option1[1]->isChecked());
}

// A page change may keep a button's caption and change what it sends: the
// button carries its new name and description, which Qt announces to
// assistive technology (a changed tooltip alone is not announced).
TEST_F(SendPanel, APageChangeGivesTheButtonsTheirNewNameAndDescription)
{
    ProjectData& data = projectState().ProjectData;
    for (std::size_t slot : {0u, 48u}) {
        data.IrCodeSlot[slot].ModelText = "TV";
        data.IrCodeSlot[slot].FunctionText = "Power";
    }
    frmTest& t = openWithTarget();
    chooseTab(1);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(t.cmdSend[0]);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("IR 01 Power"));
    EXPECT_EQ(t.cmdSend[0]->accessibleDescription(), QStringLiteral("[1] TV Power"));

    clickAt(t.Option1[1]);
    EXPECT_EQ(t.cmdSend[0]->text(), QStringLiteral("Power"));
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("IR 49 Power"));
    EXPECT_EQ(t.cmdSend[0]->accessibleDescription(), QStringLiteral("[49] TV Power"));
    EXPECT_EQ(button->text(QAccessible::Description), QStringLiteral("[49] TV Power"));
}

TEST_F(SendPanel, EmptyEntriesKeepTheVisibilityAnEarlierTabGaveThem)
{
    ProjectData& data = projectState().ProjectData;
    data.UserCommand.Description[0] = "Licht";
    frmTest& t = openWithTarget();

    // No IR function text at all: every button stands, empty, and still sends.
    EXPECT_EQ(shownButtons().size(), 49);
    EXPECT_EQ(t.cmdSend[5]->text(), QString());
    clickAt(t.cmdSend[5]);
    EXPECT_EQ(target->written(), QByteArray("PIS106\r"));

    chooseTab(7);
    EXPECT_EQ(shownButtons(), (QList<int>{0, 1, 2}));
    EXPECT_FALSE(isShown(t.Option1[0]));

    // Back on an IR tab only the buttons with a text and the stop button return.
    chooseTab(1);
    EXPECT_EQ(shownButtons(), (QList<int>{0, 1, 2, 48}));
    EXPECT_TRUE(isShown(t.Option1[0]) && isShown(t.Option1[1]));

    // From a digital tab to COM1: the named command shows, the stop button stays hidden.
    chooseTab(8);
    chooseTab(5);
    EXPECT_EQ(shownButtons(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(t.cmdSend[0]->text(), QStringLiteral("Licht"));
    EXPECT_FALSE(isShown(t.Option1[0]) || isShown(t.Option1[1]));

    chooseTab(11);
    EXPECT_EQ(shownButtons(), (QList<int>{0, 1, 2, 48}));
    EXPECT_EQ(t.cmdSend[48]->text(), QStringLiteral("Makro abbrechen"));
}

TEST_F(SendPanel, AClosedTargetPortIsReportedAndNothingIsSent)
{
    ports.addDevice(QStringLiteral("COM2"));
    frmTest& t = openScreen();
    openPort(2, QStringLiteral("COM2"));
    clickAt(t.cmdSend[0]);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Senden nich möglich,Schnittstelle geschlossen !")});
    EXPECT_TRUE(ports.openPort(QStringLiteral("COM2"))->written().isEmpty());
}

} // namespace
