/*
 * Tests the status editor's inputs outside the grid: the hex bus boxes txtFunc and txtData1, the
 * power-on and bus address lists, the checks made on close, the project's modified mark,
 * refreshing when the window is activated again, the status control dialog and the hidden info
 * button. Typing, pasting and list choices are stored into the project's PendrelSettings at once
 * and mark the project modified. Box and list backgrounds take colours from their values.
 */
#include "status_editor_fixture.h"

#include "macros/frm_macro_srfc.h"
#include "support/kept_value.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ordel;
using namespace ordel::test;

namespace {

// Adds focusBox to the shared editor fixture.
class StatusInputs : public StatusEditorTest {
protected:
    // Puts the caret at the end of the box, as a click into it does.
    QLineEdit* focusBox(QLineEdit* box)
    {
        clickAt(box);
        box->end(false);
        return box;
    }
};

TEST_F(StatusInputs, OpensWithTheProjectsValues)
{
    ProjectData& d = data();
    // Filling with 0xFF makes every box start at "FF" on a white background, so the entries set
    // after it stand out.
    d.PendrelSettings.BusFunc.fill(0xFF);
    d.PendrelSettings.BusData1.fill(0xFF);
    d.PendrelSettings.BusFunc[0] = 0x0A;
    d.PendrelSettings.BusData1[1] = 0xFD;
    d.PendrelSettings.BusData1[2] = 0xFE;
    d.PendrelSettings.BusData1[3] = 0x00;
    d.PendrelSettings.BusAddress = 0x1F;
    d.PendrelSettings.PowerOnStatus = 3;
    d.MacroRecord[2].Name = "  Kino ";
    setCellWords(d, {4, 6, kStatusSet});
    setCellWords(d, {31, 6, kStatusClear});

    frmStatus& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Status Register bearbeiten"));
    EXPECT_EQ(w.parentWidget(), nullptr);
    EXPECT_EQ(w.txtFunc[0]->text(), QStringLiteral("0A"));
    // In the cases shown, 0x0A and 0x00 turn a box yellow, 0xFD green, 0xFE cyan and 0xFF white.
    EXPECT_EQ(backOf(w.txtFunc[0]), kYellow);
    EXPECT_EQ(w.txtFunc[1]->text(), QStringLiteral("FF"));
    EXPECT_EQ(backOf(w.txtFunc[1]), kWhite);
    EXPECT_EQ(backOf(w.txtData1[0]), kWhite);
    EXPECT_EQ(backOf(w.txtData1[1]), kGreen);
    EXPECT_EQ(backOf(w.txtData1[2]), kCyan);
    EXPECT_EQ(w.txtData1[3]->text(), QStringLiteral("00"));
    EXPECT_EQ(backOf(w.txtData1[3]), kYellow);

    // One "Alles 0" entry plus one per macro, 32 of them. Entry n shows macro n with its name
    // trimmed, so PowerOnStatus 3 shows MacroRecord[2]'s "  Kino " as "3 Kino".
    EXPECT_EQ(w.cmbSRPowerON->count(), 33);
    EXPECT_EQ(w.cmbSRPowerON->itemText(0), QStringLiteral("Alles 0"));
    EXPECT_EQ(w.cmbSRPowerON->currentText(), QStringLiteral("3 Kino"));
    // A nonzero power-on choice is yellow and 0 is white, as the tests below show.
    EXPECT_EQ(backOf(w.cmbSRPowerON), kYellow);
    // One entry per byte value, each given as three decimal digits and in hex, so 0x1F shows as
    // "031 0x1F".
    EXPECT_EQ(w.Combo1->count(), 256);
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("031 0x1F"));

    EXPECT_EQ(cell(4, 6), kStatusSet);
    EXPECT_EQ(cell(31, 6), kStatusClear);
    EXPECT_EQ(cell(5, 6), kStatusNeutral);
    EXPECT_FALSE(w.Command3->isVisible());
    // Opening alone leaves the project unmarked.
    EXPECT_FALSE(state->ProjectModified);
}

TEST_F(StatusInputs, APowerOnStateBeyondTheMacrosOpensAsAllZero)
{
    // 40 is beyond the 33 list entries, so opening resets the field to 0, and that correction
    // marks the project.
    data().PendrelSettings.PowerOnStatus = 40;
    frmStatus& w = open();
    EXPECT_EQ(w.cmbSRPowerON->currentIndex(), 0);
    EXPECT_EQ(data().PendrelSettings.PowerOnStatus, 0);
    EXPECT_TRUE(state->ProjectModified);
    EXPECT_EQ(backOf(w.cmbSRPowerON), kWhite);
}

TEST_F(StatusInputs, ListChoicesAreStoredAtOnce)
{
    frmStatus& w = open();
    // Each step through the list is stored straight away.
    stepListTo(w.cmbSRPowerON, 2);
    EXPECT_EQ(data().PendrelSettings.PowerOnStatus, 2);
    EXPECT_EQ(backOf(w.cmbSRPowerON), kYellow);
    EXPECT_TRUE(state->ProjectModified);
    stepListTo(w.cmbSRPowerON, 0);
    EXPECT_EQ(data().PendrelSettings.PowerOnStatus, 0);
    EXPECT_EQ(backOf(w.cmbSRPowerON), kWhite);

    // Clearing the mark shows that the address list marks the project on its own.
    state->ProjectModified = false;
    stepListTo(w.Combo1, 3);
    EXPECT_EQ(data().PendrelSettings.BusAddress, 3);
    EXPECT_TRUE(state->ProjectModified);
}

TEST_F(StatusInputs, TypingHexIntoABox)
{
    frmStatus& w = open();
    QLineEdit* box = w.txtData1[3];
    box->setText(QString());
    focusBox(box);

    keyTo(box, Qt::Key_F);
    // A single typed digit stays as typed, in lower case, and already stores 0x0F.
    EXPECT_EQ(box->text(), QStringLiteral("f"));
    EXPECT_EQ(data().PendrelSettings.BusData1[3], 0x0F);
    keyTo(box, Qt::Key_D);
    // With two digits the text is shown in upper case.
    EXPECT_EQ(box->text(), QStringLiteral("FD"));
    EXPECT_EQ(data().PendrelSettings.BusData1[3], 0xFD);
    EXPECT_EQ(backOf(box), kGreen);
    EXPECT_TRUE(state->ProjectModified);

    keyTo(box, Qt::Key_Backspace);
    keyTo(box, Qt::Key_E);
    EXPECT_EQ(box->text(), QStringLiteral("FE"));
    EXPECT_EQ(backOf(box), kCyan);

    // Anything but hex digits and Backspace never reaches the box.
    for (Qt::Key key : {Qt::Key_G, Qt::Key_Z, Qt::Key_Space, Qt::Key_Minus, Qt::Key_X})
        keyTo(box, key);
    // Replacing a selection with an invalid key is refused as well.
    box->setSelection(0, 2);
    for (Qt::Key key : {Qt::Key_G, Qt::Key_Period})
        keyTo(box, key);
    EXPECT_EQ(box->text(), QStringLiteral("FE"));

    // An emptied box stands for 0; a single digit is its value (and stays
    // as typed).
    box->selectAll();
    // Emptying the box stores 0.
    keyTo(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(data().PendrelSettings.BusData1[3], 0);
    QLineEdit* func = focusBox(w.txtFunc[3]);
    func->selectAll();
    keyTo(func, Qt::Key_F);
    EXPECT_EQ(func->text(), QStringLiteral("f"));
    // "f" stores 15, and that value turns the box yellow.
    EXPECT_EQ(data().PendrelSettings.BusFunc[3], 15);
    EXPECT_EQ(backOf(func), kYellow);
}

TEST_F(StatusInputs, PastingIsCheckedLikeTyping)
{
    // The boxes start at "FF", so a refused paste leaves that text.
    data().PendrelSettings.BusFunc.fill(0xFF);
    frmStatus& w = open();
    QLineEdit* box = w.txtFunc[5];
    QClipboard* clipboard = QApplication::clipboard();

    // Ctrl+V types a control character and is dropped; Shift+Insert pastes
    // through the check.
    focusBox(box)->selectAll();
    clipboard->setText(QStringLiteral("1f"));
    keyTo(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("FF"));

    // Non-hex text, a "0x" prefix and text with spaces are all refused whole.
    for (const QString& refused : {QStringLiteral("zz"), QStringLiteral("0x"), QStringLiteral(" 1"),
                                   QStringLiteral("1 2")}) {
        box->selectAll();
        clipboard->setText(refused);
        keyTo(box, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(box->text(), QStringLiteral("FF")) << refused.toStdString();
    }
    EXPECT_EQ(data().PendrelSettings.BusFunc[5], 0xFF);
    // Refused pastes store nothing and leave the project unmarked.
    EXPECT_FALSE(state->ProjectModified);

    box->selectAll();
    clipboard->setText(QStringLiteral("1f"));
    keyTo(box, Qt::Key_Insert, Qt::ShiftModifier);
    // An accepted paste is stored and shown in upper case.
    EXPECT_EQ(box->text(), QStringLiteral("1F"));
    EXPECT_EQ(data().PendrelSettings.BusFunc[5], 0x1F);
    EXPECT_TRUE(state->ProjectModified);

    // The context menu's paste takes the same road.
    box->selectAll();
    clipboard->setText(QStringLiteral("q7"));
    // Calls the box's paste slot directly, as a paste from the context menu does.
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("1F"));
    box->selectAll();
    clipboard->setText(QStringLiteral("a7"));
    box->paste();
    EXPECT_EQ(data().PendrelSettings.BusFunc[5], 0xA7);
}

TEST_F(StatusInputs, TextThatIsNoHexByteKeepsTheWindowOpen)
{
    frmStatus& w = open();
    // setText bypasses the key check, so the text is only caught when the window closes.
    w.txtData1[2]->setText(QStringLiteral("zz"));
    // close returns false and the window stays open. The warning names the macro in both spellings
    // together with the bad text.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("Makro 3")));
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("Macro 3")));
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("zz")));
    EXPECT_EQ(data().PendrelSettings.BusData1[2], 0);

    w.txtData1[2]->setText(QStringLiteral("7"));
    // A single digit is accepted on close and stored as 7.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(data().PendrelSettings.BusData1[2], 7);
}

TEST_F(StatusInputs, ClosingRewritesTheStatusWordsThroughTheCells)
{
    data().MacroRecord[0].SRMask = 0x3;
    data().MacroRecord[0].SRValue = 0xF1; // bits 4-7 have no mask bit
    data().MacroRecord[1].SRMask = -1;
    data().MacroRecord[1].SRValue = -1;
    frmStatus& w = open();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(data().MacroRecord[0].SRMask, 0x3);
    // Closing rewrites each macro's words from the cells. Value bits outside the mask are dropped:
    // 0xF1 & 0x3 = 0x1.
    EXPECT_EQ(data().MacroRecord[0].SRValue, 0x1);
    // All 32 bits are masked and set, so macro 2 keeps −1.
    EXPECT_EQ(data().MacroRecord[1].SRValue, -1);
    // The project did change.
    EXPECT_TRUE(state->ProjectModified);
}

TEST_F(StatusInputs, TheModifiedMark)
{
    // Nothing changed: the close box leaves the mark alone, "Schliessen"
    // sets it.
    open();
    // The close box with no change leaves the mark unset.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(state->ProjectModified);

    open();
    // cmdOK hides the window and sets the mark even though nothing changed.
    window->cmdOK->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(state->ProjectModified);

    // A change is marked when it is made, so the close box keeps it marked.
    state->ProjectModified = false;
    frmStatus& w = open();
    w.lblInfoClick(1);
    clickAt(w.picStatus, cellPoint(1, 1));
    EXPECT_TRUE(state->ProjectModified);
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(state->ProjectModified);
    // Cell (1,1) is macro 2's bit 1, so its mask becomes 2.
    EXPECT_EQ(data().MacroRecord[1].SRMask, 2);
}

TEST_F(StatusInputs, FollowsChangesMadeElsewhereWhenActivatedAgain)
{
    frmStatus& w = open();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    // A second window takes activation, so that reactivating the editor can be observed.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    // Another window changes the fields (a macro imported, a module read).
    setCellWords(data(), {9, 4, kStatusSet});
    data().PendrelSettings.BusFunc[4] = 0x42;
    data().PendrelSettings.BusAddress = 9;
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    EXPECT_EQ(cell(9, 4), kStatusSet);
    EXPECT_EQ(w.picStatus->image().pixelColor(cellPoint(9, 4)), QColor(0, 200, 0));
    EXPECT_EQ(w.txtFunc[4]->text(), QStringLiteral("42"));
    EXPECT_EQ(w.Combo1->currentIndex(), 9);
    // On reactivation the grid, boxes and address list reload from the project, and the keyboard
    // focus goes to the grid.
    EXPECT_TRUE(w.picStatus->hasFocus());

    // Editing another cell of that macro keeps what the other window wrote.
    w.lblInfoClick(2);
    clickAt(w.picStatus, cellPoint(0, 4));
    // Clearing bit 0 of macro 5 adds it to the mask, while bit 9, set from outside, keeps both its
    // mask and value bits.
    EXPECT_EQ(data().MacroRecord[4].SRMask, (1 << 9) | 1);
    EXPECT_EQ(data().MacroRecord[4].SRValue, 1 << 9);
    EXPECT_EQ(data().PendrelSettings.BusFunc[4], 0x42);
}

TEST_F(StatusInputs, StatusControlOpensModalOverTheWindow)
{
    frmStatus& w = open();
    // The first callable opens the dialog; the second inspects it while it is open.
    withModal([&] { w.cmdMSRFC->click(); },
              [&](QWidget* modal) {
                  EXPECT_EQ(modal->objectName(), QStringLiteral("frmMacroSRFC"));
                  EXPECT_EQ(modal->parentWidget(), &w);
                  EXPECT_EQ(modal->windowTitle(), QStringLiteral("MacroStatus Control"));
              });
    EXPECT_TRUE(w.isVisible());
}

TEST_F(StatusInputs, TheHiddenInfoButtonOpensTheListingWhenThereIsOne)
{
    frmStatus& w = open();
    EXPECT_FALSE(w.Command3->isVisible());
    EXPECT_EQ(w.Command3->text(), QStringLiteral("i"));
    // With no listing callback set, the click has no effect.
    w.Command3->click(); // nothing to open: nothing happens

    int opened = 0;
    {
        // Sets frmStatus::showMacroControlListing to a counting callback for this block, so the
        // click inside it must count exactly one call.
        KeptValue<std::function<void()>> listing(frmStatus::showMacroControlListing, [&] { ++opened; });
        w.Command3->click();
    }
    EXPECT_EQ(opened, 1);
}

} // namespace
