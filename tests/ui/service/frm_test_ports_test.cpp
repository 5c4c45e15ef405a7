/*
 * Tests the terminal screen's two serial ports against fake serial devices. They check the port,
 * rate and parity lists shown at opening, and opening, refusing and closing a port. They also
 * check the receive views, emptying them, and that the version command goes only to the chosen
 * target. Last, they check that the layout and split percentages are stored in QSettings and
 * restored at the next opening. Every test that uses a device adds it to the fixture's ports
 * before openScreen. The prompter collects the message boxes, and linkState exposes the handle and
 * timer the screen keeps for each port.
 */
#include "terminal_fixture.h"

#include "controls/split_panel.h"
#include "link/line_errors.h"
#include "service/terminal_text_box.h"

#include <QLabel>

using namespace ordel;
using namespace ordel::test;

namespace {

// Expected whenever a port cannot be opened, shown with a Critical icon. When the PC port is busy,
// the reason follows after a CRLF.
const QString kCannotOpen = QStringLiteral("Schnittstelle kann nicht geöffnet werden !");
// Expected, with a Warning icon, when a send is made while the chosen target port is closed.
const QString kClosedTarget = QStringLiteral("Senden nich möglich,Schnittstelle geschlossen !");

// Returns every item text of the list in index order, or an empty list for an empty combo.
QStringList entries(const QComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Adds helpers that open both ports and check all of one port's controls against a single open or
// closed state.
class TerminalPorts : public TerminalTest {
protected:
    // Terminal port 1 open on COM1, port 2 on COM2.
    frmTest& openBothPorts()
    {
        ports.addDevice(QStringLiteral("COM1"));
        ports.addDevice(QStringLiteral("COM2"));
        frmTest& t = openScreen();
        openPort(1, QStringLiteral("COM1"));
        openPort(2, QStringLiteral("COM2"));
        return t;
    }

    // Port p's controls show the closed (or open) state.
    void expectPortState(int port, bool open)
    {
        frmTest& t = *screen;
        // cmdPort holds three buttons per port, starting at 0 for port 1 and 3 for port 2: open,
        // then close, then empty. The three lists and the open button are enabled only while the
        // port is closed, and the other two buttons only while it is open.
        const int first = port == 1 ? 0 : 3;
        for (QComboBox* list : port == 1 ? std::array{t.Combo7, t.Combo8, t.Combo12}
                                         : std::array{t.Combo9, t.Combo10, t.Combo13})
            EXPECT_EQ(list->isEnabled(), !open) << list->objectName().toStdString();
        EXPECT_EQ(t.cmdPort[first]->isEnabled(), !open);
        EXPECT_EQ(t.cmdPort[first + 1]->isEnabled(), open);
        EXPECT_EQ(t.cmdPort[first + 2]->isEnabled(), open);
        // imgDoOpen is indexed from 0, so port 1 uses entry 0.
        EXPECT_EQ(isShown(t.imgDoOpen[port - 1]), !open);
        const int32_t handle = port == 1 ? linkState().TerminalHandle1 : linkState().TerminalHandle2;
        // A handle of -1 marks a closed port in the link state.
        EXPECT_EQ(handle != -1, open);
    }
};

TEST_F(TerminalPorts, OpensWithItsListsClosedPortsAndTheViewsSideBySide)
{
    ports.addDevice(QStringLiteral("COM2"));
    ports.addDevice(QStringLiteral("COM16"));
    frmTest& t = openScreen();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Test Dalvo"));

    // There are always 16 entries, and entry i names COM(i+1) only when that device exists,
    // otherwise "----". Here COM2 lands at index 1 and COM16 at index 15.
    QStringList expectedPorts(16, QStringLiteral("----"));
    expectedPorts[1] = QStringLiteral("COM2");
    expectedPorts[15] = QStringLiteral("COM16");
    for (QComboBox* list : {t.Combo7, t.Combo9}) {
        EXPECT_EQ(entries(list), expectedPorts);
        EXPECT_EQ(list->currentIndex(), 0);
    }
    for (QComboBox* list : {t.Combo8, t.Combo10}) {
        EXPECT_EQ(entries(list), (QStringList{"9600", "19200", "38400", "57600", "4800"}));
        EXPECT_EQ(list->currentText(), QStringLiteral("9600"));
    }
    for (QComboBox* list : {t.Combo12, t.Combo13}) {
        EXPECT_EQ(entries(list), (QStringList{"None", "Odd", "Even", "Mark", "Space"}));
        EXPECT_EQ(list->currentText(), QStringLiteral("None"));
    }
    expectPortState(1, false);
    expectPortState(2, false);

    // The built-in texts leave the port buttons and the info label empty.
    for (QPushButton* b : t.cmdPort)
        EXPECT_EQ(b->text(), QString());
    EXPECT_EQ(t.lblInfoModul->text(), QString());
    EXPECT_EQ(t.lblCom1Caption->text(), QStringLiteral("Comport 1   (Dalvo-Com1 <-> PC)"));
    EXPECT_TRUE(t.Option2[0]->isChecked());
    EXPECT_TRUE(t.OptWindow[1]->isChecked());
    for (SplitPanel* panel : {t.SplitPanel1, t.SplitPanel2, t.SplitPanel3}) {
        EXPECT_FALSE(panel->HorizontalSplit());
        EXPECT_EQ(panel->SplitPercent(), 50);
    }
    EXPECT_EQ(t.SplitPanel3->Control1(), t.SplitPanel1);
    EXPECT_EQ(t.SplitPanel1->Control2(), t.txtRxHex1);

    // The send panel: eleven tabs, the first chosen, every button there.
    EXPECT_EQ(t.Tab1->TabCount(), 11);
    // The tab index counts from 1 here: with 11 tabs, 1 is the first and 11 the last, which is the
    // macro tab.
    EXPECT_EQ(t.Tab1->CurrentTabIndex(), 1);
    EXPECT_EQ(t.Tab1->GetTabCaption(11).trimmed(), QStringLiteral("Macro"));
    for (QPushButton* b : t.cmdSend)
        EXPECT_TRUE(isShown(b)) << b->objectName().toStdString();
    EXPECT_TRUE(isShown(t.Option1[0]));
    EXPECT_TRUE(t.Option1[0]->isChecked());
    // Index 48 is the last send button, the one that stops a repeat.
    EXPECT_EQ(t.cmdSend[48]->text(), QStringLiteral("Repeat stop"));
}

TEST_F(TerminalPorts, WithoutPortsNeitherSideOpens)
{
    frmTest& t = openScreen();
    EXPECT_EQ(entries(t.Combo7), QStringList(16, QStringLiteral("----")));
    for (int port : {1, 2}) {
        prompter.messages.clear();
        // With no devices, the open button of each port must fail the same way and leave that port
        // closed.
        clickAt(t.cmdPort[port == 1 ? 0 : 3]);
        // ASSERT rather than EXPECT, because messages[0] is read on the next line.
        ASSERT_EQ(prompter.texts(), QStringList{kCannotOpen});
        EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
        expectPortState(port, false);
    }
}

TEST_F(TerminalPorts, OpensWithTheChosenSettingsAndRefusesThePortTwice)
{
    ports.addDevice(QStringLiteral("COM3"));
    frmTest& t = openScreen();
    openPort(1, QStringLiteral("COM3"), QStringLiteral("19200"), QStringLiteral("Even"));
    ASSERT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join(u'|'));
    // openPort yields the fake device only while the screen holds it open; it returns null once
    // the port is closed again, as checked further down.
    sim::FakeSerialPort* port = ports.openPort(QStringLiteral("COM3"));
    ASSERT_TRUE(port);
    // The rate and the parity letter come from the lists, so Even gives 'E'. The other two values
    // stay 8 and 1 in every case shown.
    EXPECT_EQ(port->config(), (PortConfig{19200, 'E', 8, 1}));
    expectPortState(1, true);

    // The same PC port for port 2: refused, with the reason.
    openPort(2, QStringLiteral("COM3"));
    ASSERT_EQ(prompter.texts().size(), 1);
    // startsWith, because further text may follow the busy reason.
    EXPECT_TRUE(prompter.texts()[0].startsWith(kCannotOpen + QStringLiteral("\r\nCOM3 busy")));
    expectPortState(2, false);
    expectPortState(1, true);

    // Closed again, the port can be opened anew at another rate.
    clickAt(t.cmdPort[1]);
    expectPortState(1, false);
    EXPECT_FALSE(ports.openPort(QStringLiteral("COM3")));
    // Closing port 1 also stops its timer, whose id goes back to 0.
    EXPECT_EQ(linkState().TerminalTimer1, 0);
    openPort(2, QStringLiteral("COM3"), QStringLiteral("4800"), QStringLiteral("Space"));
    expectPortState(2, true);
    EXPECT_EQ(ports.openPort(QStringLiteral("COM3"))->config(), (PortConfig{4800, 'S', 8, 1}));
}

TEST_F(TerminalPorts, ReceivedBytesShowInTheirPortsViewsWithLineErrorsAfterTheData)
{
    frmTest& t = openBothPorts();
    sim::FakeSerialPort* port2 = ports.openPort(QStringLiteral("COM2"));
    ASSERT_TRUE(port2);

    // The length is passed explicitly so the trailing NUL byte is delivered as well. The text view
    // shows CR as CRLF and NUL as '|'. The hex view writes each byte as two digits and a space,
    // breaking the line after 0D.
    port2->deliver(QByteArray("AB\rC\0", 5));
    ASSERT_TRUE(waitForText(t.rxText(2), QStringLiteral("C|")));
    EXPECT_EQ(t.rxText(2)->text(), QStringLiteral("AB\r\nC|"));
    EXPECT_EQ(t.rxHex(2)->text(), QStringLiteral("41 42 0D\r\n43 00 "));
    // The text box's plain text uses bare \n line breaks, so the expected text differs from the
    // CRLF form above.
    EXPECT_TRUE(boxShows(t.txtRxAscii2, QStringLiteral("AB\nC|"))) << qPrintable(t.txtRxAscii2->toPlainText());
    EXPECT_TRUE(boxShows(t.txtRxHex2, QStringLiteral("41 42 0D\n43 00 "))) << qPrintable(t.txtRxHex2->toPlainText());

    // Bytes that came with a line error stay, the error follows on its own line.
    port2->deliver("xy", LineError::RxParity);
    ASSERT_TRUE(waitForText(t.rxText(2), QStringLiteral("Parity")));
    // The bytes received with the error are kept, and the error line is appended after them. The
    // hex view then also records the line end and the bytes of the error text.
    EXPECT_TRUE(t.rxText(2)->text().endsWith(QStringLiteral("C|xy\r\nSYSTEM:Receive Parity Error\r\n")));
    EXPECT_TRUE(t.rxHex(2)->text().contains(QStringLiteral("43 00 78 79 0D 0A\r\n53 59 53 ")));

    // Port 1 heard nothing.
    EXPECT_EQ(t.rxText(1)->text(), QString());
    EXPECT_EQ(t.txtRxHex1->toPlainText(), QString());
}

TEST_F(TerminalPorts, EmptyingClearsBothViewsOfThePortAndItsQueue)
{
    ports.addDevice(QStringLiteral("COM1"));
    frmTest& t = openScreen();
    openPort(1, QStringLiteral("COM1"));
    sim::FakeSerialPort* port = ports.openPort(QStringLiteral("COM1"));
    // Opening may already purge the port, so later counts are measured from this value.
    const qsizetype purgesAtOpen = port->purges.size();

    // Nothing received yet: emptying still works.
    clickAt(t.cmdPort[2]);
    // Emptying purges the device even when nothing has been received.
    EXPECT_EQ(port->purges.size(), purgesAtOpen + 1);

    port->deliver("OK\r");
    ASSERT_TRUE(waitForText(t.rxText(1), QStringLiteral("OK")));
    EXPECT_TRUE(boxShows(t.txtRxAscii1, QStringLiteral("OK\n")));
    clickAt(t.cmdPort[2]);
    EXPECT_EQ(t.rxText(1)->text(), QString());
    EXPECT_EQ(t.rxHex(1)->text(), QString());
    EXPECT_EQ(t.txtRxAscii1->toPlainText(), QString());
    EXPECT_EQ(t.txtRxHex1->toPlainText(), QString());
    expectPortState(1, true);
}

TEST_F(TerminalPorts, VersionGoesToTheChosenTargetPortOnly)
{
    ports.addDevice(QStringLiteral("COM2"));
    frmTest& t = openScreen();
    openPort(2, QStringLiteral("COM2"));
    sim::FakeSerialPort* port2 = ports.openPort(QStringLiteral("COM2"));

    // Port 2 is open, but port 1 is the target.
    clickAt(t.cmdVersion);
    // Option2[0], port 1, is the default target, so port 2 stays silent although it is open.
    ASSERT_EQ(prompter.texts(), QStringList{kClosedTarget});
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(port2->written().isEmpty());

    clickAt(t.Option2[1]);
    prompter.messages.clear();
    clickAt(t.cmdVersion);
    EXPECT_TRUE(prompter.texts().isEmpty());
    // The version command is the single letter V followed by CR.
    EXPECT_EQ(port2->written(), QByteArray("V\r"));
}

TEST_F(TerminalPorts, ClosingTheScreenClosesBothPortsAndStoresTheSplits)
{
    frmTest& t = openBothPorts();
    // An open port runs a timer, so its id is non-zero.
    EXPECT_NE(linkState().TerminalTimer1, 0);
    EXPECT_NE(linkState().TerminalTimer2, 0);
    t.SplitPanel2->setSplitPercent(30);

    clickAt(t.cmdClose);
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(linkState().TerminalHandle1, -1);
    EXPECT_EQ(linkState().TerminalHandle2, -1);
    EXPECT_EQ(linkState().TerminalTimer1, 0);
    EXPECT_EQ(linkState().TerminalTimer2, 0);
    EXPECT_FALSE(ports.openPort(QStringLiteral("COM1")));
    EXPECT_FALSE(ports.openPort(QStringLiteral("COM2")));
    // Percentages are stored as strings. Panels left unchanged store their default of 50.
    EXPECT_EQ(QSettings().value(QStringLiteral("SplitPanel1/Percent")).toString(), QStringLiteral("50"));
    EXPECT_EQ(QSettings().value(QStringLiteral("SplitPanel2/Percent")).toString(), QStringLiteral("30"));
    EXPECT_EQ(QSettings().value(QStringLiteral("SplitPanel3/Percent")).toString(), QStringLiteral("50"));
}

TEST_F(TerminalPorts, LayoutAndSplitsAreTheSameAtTheNextOpening)
{
    frmTest& t = openScreen();
    // OptWindow[0] chooses the stacked layout: every split turns horizontal and "False" is stored.
    clickAt(t.OptWindow[0]);
    EXPECT_FALSE(t.mAlignVertical);
    for (SplitPanel* panel : {t.SplitPanel1, t.SplitPanel2, t.SplitPanel3})
        EXPECT_TRUE(panel->HorizontalSplit());
    EXPECT_EQ(QSettings().value(QStringLiteral("TxtWindows/AlignVertical")).toString(), QStringLiteral("False"));
    // Port 1 above port 2, each text view above its hex view.
    EXPECT_LT(t.txtRxAscii1->mapTo(&t, QPoint()).y(), t.txtRxHex1->mapTo(&t, QPoint()).y());
    EXPECT_LT(t.txtRxHex1->mapTo(&t, QPoint()).y(), t.txtRxAscii2->mapTo(&t, QPoint()).y());
    t.SplitPanel1->setSplitPercent(20);
    t.SplitPanel3->setSplitPercent(70);
    clickAt(t.cmdClose);

    // A new screen reads the stored layout and splits back from QSettings.
    frmTest& again = openScreen();
    EXPECT_TRUE(again.OptWindow[0]->isChecked());
    EXPECT_TRUE(again.SplitPanel3->HorizontalSplit());
    EXPECT_EQ(again.SplitPanel1->SplitPercent(), 20);
    // SplitPanel2 was not changed, so it keeps 50.
    EXPECT_EQ(again.SplitPanel2->SplitPercent(), 50);
    EXPECT_EQ(again.SplitPanel3->SplitPercent(), 70);

    // This resets every panel to 50 percent side by side and stores "True" again.
    clickAt(again.cmdSplitWindowStd);
    for (SplitPanel* panel : {again.SplitPanel1, again.SplitPanel2, again.SplitPanel3}) {
        EXPECT_EQ(panel->SplitPercent(), 50);
        EXPECT_FALSE(panel->HorizontalSplit());
    }
    EXPECT_TRUE(again.OptWindow[1]->isChecked());
    EXPECT_EQ(QSettings().value(QStringLiteral("TxtWindows/AlignVertical")).toString(), QStringLiteral("True"));
    EXPECT_LT(again.txtRxAscii1->mapTo(&again, QPoint()).x(), again.txtRxHex1->mapTo(&again, QPoint()).x());
}

TEST_F(TerminalPorts, AStoredLayoutThatIsNoBooleanPutsTheViewsBelowEachOther)
{
    // A stored value that is neither True nor False falls back to the stacked layout.
    QSettings().setValue(QStringLiteral("TxtWindows/AlignVertical"), QStringLiteral("sideways"));
    frmTest& t = openScreen();
    EXPECT_FALSE(t.mAlignVertical);
    EXPECT_TRUE(t.OptWindow[0]->isChecked());
    EXPECT_TRUE(t.SplitPanel1->HorizontalSplit());
}

} // namespace
