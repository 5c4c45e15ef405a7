/*
 * Tests how the KNX allocation editor frmEIBEx resets, closes and handles its List tab. It runs on
 * the KnxEditorTest fixture, whose prompter records each message box and answers from a preset
 * list. The editor writes into the live value tables as values are picked. Ok validates before
 * accepting; Cancel, the close box and Escape ask first and, on Yes, put ProjectData back to
 * ProjectBackup. The List tab builds an address list that can be saved to a file or printed to a
 * PDF. The last test opens the editor from the main window's KNX list and drives it from a polling
 * timer.
 */
#include "frm_eibex_fixture.h"

#include "app/frm_main.h"
#include "app/frm_main_screens.h"
#include "model/knx_address_list.h"
#include "support/gui/modal_window_guard.h"
#include "text/language_text.h"
#include "text/message_texts.h"
#include "ui/app/main_window_fixture.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

class KnxEditorClosing : public KnxEditorTest {
protected:
    // A fresh editor over a new project, with value 70 chosen for IR
    // Output 1 in expert mode.
    frmEIBEx& openWithAChange()
    {
        // The previous case's editor is dropped before the project state is replaced, so every
        // loop case starts from a new project with an empty message log.
        editor.reset();
        state = newProjectState();
        prompter.messages.clear();
        frmEIBEx& d = open();
        toggleExpertMode();
        // Picks 70 in value row 0 of the first tab, that is IrValue[0][0]; a new project holds 1
        // there, which the close tests expect back after Yes.
        pickValue(0, 70);
        return d;
    }
};

// Ok shows this warning when OkKeepsOnlyAValidTable sets DoValue[1][2] to 0.
const QString kDigital2Duplicates =
    QString::fromUtf8("In Digital 2 sind gleiche Werte eingetragen, bitte ändern Sie diese !");

TEST_F(KnxEditorClosing, ResetPutsTheBlockOnTheTabBackAfterTheQuestion)
{
    // All 48 COM2 values equal, a changed COM2 sub address and a changed COM1 value, which the
    // reset must leave alone.
    for (auto& v : tables().ComValue[1])
        v = 100;
    tables().SubAddr[5] = 77;
    tables().ComValue[0][0] = 9;
    frmEIBEx& d = open();
    // Tab 6 is COM2 (selectTab counts from 1); eight rows on the page are framed because their
    // values repeat.
    selectTab(6);
    EXPECT_EQ(framedRows().size(), 8);

    // No leaves the block as it was.
    prompter.answers = {MsgAnswer::No};
    clickAt(d.cmdResetValues);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, QString::fromUtf8("COM2 Werte zurücksetzen (standard) ?"));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(prompter.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(tables().ComValue[1][0], 100);

    prompter.answers = {MsgAnswer::Yes};
    clickAt(d.cmdResetValues);
    // Yes restores COM2 entry k to k+1 (1 to 48) and its sub address to 6, shown as "10/0/006";
    // COM1 keeps 9, and the project is still not marked modified.
    for (int k = 0; k < 48; ++k)
        EXPECT_EQ(tables().ComValue[1][static_cast<std::size_t>(k)], k + 1);
    EXPECT_EQ(tables().SubAddr[5], 6);
    EXPECT_EQ(tables().ComValue[0][0], 9);
    EXPECT_TRUE(framedRows().isEmpty());
    EXPECT_TRUE(warnedRows().isEmpty());
    EXPECT_EQ(d.lblEIBHeadAdr->text(), QStringLiteral("EIB Adr.10/0/006"));
    EXPECT_FALSE(state->ProjectModified);

    // The List tab has nothing to reset and asks nothing.
    selectTab(12);
    prompter.messages.clear();
    clickAt(d.cmdResetValues);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(KnxEditorClosing, OkKeepsOnlyAValidTable)
{
    // An invalid Digital 2 table makes Ok warn, stay open, name the block in lastValidation and
    // leave the project unmodified.
    tables().DoValue[1][2] = 0;
    frmEIBEx& d = open();
    clickAt(d.Command1);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, kDigital2Duplicates);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.lastValidation().text, QStringLiteral("Digital 2"));
    EXPECT_EQ(tables().DoValue[1][2], 0);
    EXPECT_FALSE(state->ProjectModified);

    // On Digital 2 (tab 8), setting entry 2 to 2 makes the table valid; Ok then accepts and marks
    // the project modified without showing another box.
    selectTab(8);
    toggleExpertMode();
    pickValue(2, 2);
    clickAt(d.Command1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(state->ProjectModified);
    EXPECT_EQ(tables().DoValue[1][2], 2);
    EXPECT_EQ(prompter.messages.size(), 1);
}

TEST_F(KnxEditorClosing, OkRefusesAConflictAndA255WithTheirTexts)
{
    // Two faults at once: sub address 8 clashes with IR Output 1, and Macro holds 255. Each Ok
    // reports only the first fault it finds.
    tables().SubAddr[8] = 1;
    tables().MacroValue[4] = 255;
    frmEIBEx& d = open();
    prompter.messages.clear();
    clickAt(d.Command1);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text,
              QString::fromUtf8("Fehler EIB/KNX Adressen !\r\nDigital 3 = IR Output 1\r\n"
                                "Adressen sind gleich, bitte ändern Sie diese !"));
    selectTab(9);
    toggleExpertMode();
    // Moving Digital 3 (tab 9) to address entry 8 clears the clash, so the next Ok reaches the 255
    // in Macro.
    pick(d.cmdEIBAdrLo, 8);
    clickAt(d.Command1);
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].text.startsWith(QString::fromUtf8("In Makro ist der ungültige Wert 255")));
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(state->ProjectModified);
}

TEST_F(KnxEditorClosing, CancelPutsTheProjectBackAsItWasAfterTheQuestion)
{
    // Cancel does not validate, so an already invalid table brings no warning on the way out.
    tables().DoValue[1][2] = 0; // a table that was not valid already
    state->ProjectData.MacroRecord[0].Name = "Kino";
    frmEIBEx& d = open();
    toggleExpertMode();
    // The pick writes straight into IrValue[0][4]; only the backup can undo it, and that entry's
    // default is 5.
    pickValue(4, 99);
    ASSERT_EQ(tables().IrValue[0][4], 99);

    prompter.answers = {MsgAnswer::No};
    clickAt(d.Command2);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Abbrechen ?"));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Question);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(tables().IrValue[0][4], 99);

    prompter.answers = {MsgAnswer::Yes};
    clickAt(d.Command2);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Yes replaces the whole ProjectData with ProjectBackup, including the invalid table and the
    // macro name set before opening.
    EXPECT_EQ(state->ProjectData, state->ProjectBackup);
    EXPECT_EQ(tables().IrValue[0][4], 5);
    EXPECT_EQ(tables().DoValue[1][2], 0);
    EXPECT_FALSE(state->ProjectModified);
    EXPECT_EQ(prompter.messages.size(), 2); // no failure box
}

// The close box and Escape ask as Cancel does: changes are either undone or
// the window stays.
TEST_F(KnxEditorClosing, TheCloseBoxAndEscapeAskLikeCancel)
{
    struct Case {
        const char* how;
        std::function<void(frmEIBEx&)> close;
    };
    const Case cases[] = {
        {"close box", [](frmEIBEx& d) { d.windowHandle()->close(); }},
        {"escape", [](frmEIBEx& d) { keyTo(&d, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        frmEIBEx& d = openWithAChange();

        prompter.answers = {MsgAnswer::No};
        c.close(d);
        // texts() lists every message shown; exactly one question means the close asked once and
        // showed nothing else.
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Abbrechen ?")}) << c.how;
        EXPECT_TRUE(d.isVisible()) << c.how;
        EXPECT_EQ(tables().IrValue[0][0], 70) << c.how;

        prompter.answers = {MsgAnswer::Yes};
        c.close(d);
        EXPECT_FALSE(d.isVisible()) << c.how;
        EXPECT_EQ(tables().IrValue[0][0], 1) << c.how;
        EXPECT_FALSE(state->ProjectModified) << c.how;
    }
}

// Escape reaches the window from whichever control the user's last click
// left the focus on.
TEST_F(KnxEditorClosing, EscapeAsksFromEveryControlThatCanHoldTheFocus)
{
    struct Case {
        const char* control;
        // Clicks as a user does; returns the control that should hold the focus.
        std::function<QWidget*(frmEIBEx&)> focus;
    };
    const Case cases[] = {
        {"tab strip",
         [this](frmEIBEx& d) -> QWidget* {
             // Each case returns the widget a user's clicks would leave focused; the ASSERT below
             // checks this before Escape is sent.
             selectTab(3);
             return d.EIBTab1->surfaceWidget();
         }},
        {"expert mode box",
         [this](frmEIBEx& d) -> QWidget* {
             // Toggling twice keeps the expert mode set when the editor opened, but leaves the
             // focus on the check box.
             toggleExpertMode();
             toggleExpertMode();
             return d.chkExpertMode;
         }},
        {"value list",
         [this](frmEIBEx& d) -> QWidget* {
             pickValue(1, 71);
             return d.cmdEIBValue[1];
         }},
        {"address list",
         [this](frmEIBEx& d) -> QWidget* {
             pick(d.cmdEIBAdrLo, 40);
             return d.cmdEIBAdrLo;
         }},
        {"address list text",
         [this](frmEIBEx& d) -> QWidget* {
             selectTab(12);
             clickAt(d.txtEIBList);
             return d.txtEIBList;
         }},
        {"button",
         [this](frmEIBEx& d) -> QWidget* {
             selectTab(12);
             // Reset does nothing on the List tab, so this click only moves the focus.
             clickAt(d.cmdResetValues); // nothing to reset on the List tab
             return d.cmdResetValues;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        frmEIBEx& d = openWithAChange();
        QWidget* focused = c.focus(d);
        ASSERT_EQ(QApplication::focusWidget(), focused);
        // A snapshot after the change shows that No leaves every table as it stood.
        const ProjectData changed = state->ProjectData;

        prompter.answers = {MsgAnswer::No};
        keyTo(&d, Qt::Key_Escape);
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Abbrechen ?")});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(state->ProjectData, changed);

        prompter.answers = {MsgAnswer::Yes};
        keyTo(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(state->ProjectData, state->ProjectBackup);
        // 70 picked on opening goes back to the new project's 1.
        EXPECT_EQ(tables().IrValue[0][0], 1);
    }
}

// The arrow keys still walk the tabs from the strip.
TEST_F(KnxEditorClosing, ArrowKeysOnTheTabStripChangeTheTab)
{
    frmEIBEx& d = open();
    selectTab(3);
    // From tab 3, Right gives 4, and two Lefts give 2; arrow keys on the strip ask nothing.
    keyTo(&d, Qt::Key_Right);
    EXPECT_EQ(d.EIBTab1->CurrentTabIndex(), 4);
    keyTo(&d, Qt::Key_Left);
    keyTo(&d, Qt::Key_Left);
    EXPECT_EQ(d.EIBTab1->CurrentTabIndex(), 2);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(KnxEditorClosing, TheListTabShowsTheAddressListOfTheLiveProject)
{
    // Macro record 2 is named so that it appears as "Macro3 Licht" in the list.
    state->ProjectData.MacroRecord[2].Name = "Licht";
    frmEIBEx& d = open();
    selectTab(12);
    EXPECT_TRUE(shown(d.txtEIBList));
    EXPECT_TRUE(d.txtEIBList->isReadOnly());
    EXPECT_TRUE(shown(d.cmdPrintEIBList));
    EXPECT_TRUE(shown(d.cmdEIBListSave));
    EXPECT_FALSE(shown(d.picEIBHead));
    EXPECT_FALSE(shown(d.picEIBSelect));
    const QByteArray list = d.listText();
    EXPECT_TRUE(list.startsWith("TALVERO Dalvo EIB/KNX Adressen "));
    EXPECT_TRUE(list.contains("10/0/011 Wert =   3  [0x03]  Macro3 Licht\r\n"));
    QString text = d.txtEIBList->toPlainText();
    // The text box holds the list with "\n" line ends, the built list "\r\n", so the box text is
    // converted before comparing.
    EXPECT_EQ(text.replace(u'\n', QStringLiteral("\r\n")), QString::fromLatin1(list));

    // Built anew each time the tab is chosen.
    selectTab(11);
    EXPECT_FALSE(shown(d.txtEIBList));
    EXPECT_FALSE(shown(d.cmdPrintEIBList));
    toggleExpertMode();
    // Setting Macro3 to 40 on tab 11 shows as "40 [0x28]" once the List tab is chosen again and
    // the list is rebuilt.
    pickValue(2, 40);
    selectTab(12);
    EXPECT_TRUE(d.listText().contains("10/0/011 Wert =  40  [0x28]  Macro3 Licht\r\n"));
}

TEST_F(KnxEditorClosing, SavesTheListAndSaysWhetherItWorked)
{
    frmEIBEx& d = open();
    selectTab(12);

    // A path of blanks counts one file dialog but saves nothing and says nothing.
    textPath = QStringLiteral("  ");
    clickAt(d.cmdEIBListSave);
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_TRUE(prompter.messages.isEmpty());

    textPath = files.filePath(QStringLiteral("knx.txt"));
    // The file starts with 100000 bytes, so the equality below shows the save replaced the content
    // instead of writing over its start.
    ASSERT_TRUE(writeFileBytes(textPath, QByteArray(100000, 'x')));
    clickAt(d.cmdEIBListSave);
    EXPECT_EQ(readFileBytes(textPath), d.listText());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Datei gespeichert .\r\n") + textPath);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);

    // A folder that is a file cannot hold the list.
    textPath = files.filePath(QStringLiteral("knx.txt/liste.txt"));
    // The save fails with a critical box naming the path, and the existing knx.txt stays
    // untouched.
    clickAt(d.cmdEIBListSave);
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].text.startsWith(QStringLiteral("Datei konnte nicht gespeichert werden .\r\n") +
                                                     textPath));
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Critical);
    EXPECT_EQ(readFileBytes(files.filePath(QStringLiteral("knx.txt"))), d.listText());
}

TEST_F(KnxEditorClosing, PrintsTheListOnThePrinterAfterTheQuestion)
{
    // Filling every IR slot's function text lengthens the list so that it needs more than one
    // page.
    for (IrCodeSlot& slot : state->ProjectData.IrCodeSlot)
        slot.FunctionText = "Taste";
    frmEIBEx& d = open();
    selectTab(12);
    pdfPath = files.filePath(QStringLiteral("knx.pdf"));

    prompter.answers = {MsgAnswer::No};
    clickAt(d.cmdPrintEIBList);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text,
              QString::fromUtf8("Soll die Übersicht auf dem Standarddrucker ausgedruckt werden ?"));
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Print"));
    EXPECT_EQ(prompter.messages[0].buttons, MsgButtons::YesNo);
    // No opens no printer.
    EXPECT_EQ(printers, 0);

    prompter.answers = {MsgAnswer::Yes};
    clickAt(d.cmdPrintEIBList);
    EXPECT_EQ(printers, 1);
    EXPECT_EQ(prompter.messages.size(), 2);
    const QByteArray pdf = readFileBytes(pdfPath);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Some 460 lines at 8 points do not fit on one page.
    EXPECT_GE(pdfPageCount(pdf), 2);
}

TEST_F(KnxEditorClosing, WithoutAPrinterTheUserIsTold)
{
    // No PDF path is set here, so printing reports "kein Drucker" after the question.
    frmEIBEx& d = open();
    selectTab(12);
    prompter.answers = {MsgAnswer::Yes};
    clickAt(d.cmdPrintEIBList);
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[1].text, QStringLiteral("kein Drucker"));
    EXPECT_EQ(prompter.messages[1].title, QStringLiteral("Printer system"));
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Warning);

    // A PDF path in a folder that does not exist also fails, with a box titled "Printer system";
    // each attempt adds a question and a warning, so four in all.
    pdfPath = files.filePath(QStringLiteral("missing/knx.pdf"));
    prompter.answers = {MsgAnswer::Yes};
    clickAt(d.cmdPrintEIBList);
    ASSERT_EQ(prompter.messages.size(), 4);
    EXPECT_EQ(prompter.messages[3].title, QStringLiteral("Printer system"));
}

TEST_F(KnxEditorClosing, ControlTextsComeFromTheChosenLanguage)
{
    const KeptLanguageTable keptTexts;
    // Language 2 with texts 13, 17 and 910 translates Cancel, the expert-mode box and the value
    // word. Values are formatted width 3 plus two-digit hex, so 1 gives "Value =   1  [0x01]", and
    // list item 7 holds value 7.
    setLanguageId(2);
    languageTable().setText(13, QStringLiteral("Cancel"));
    languageTable().setText(17, QStringLiteral("Expert mode"));
    languageTable().setText(910, QStringLiteral("Value"));
    frmEIBEx& d = open();
    EXPECT_EQ(d.Command2->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(d.chkExpertMode->text(), QStringLiteral("Expert mode"));
    EXPECT_EQ(d.lblEIBValue[0]->text(), QStringLiteral("Value =   1  [0x01]"));
    EXPECT_EQ(d.cmdEIBValue[0]->itemText(7), QStringLiteral("Value =   7  [0x07]"));
}

// From the main window: the button and a double-click on the KNX list.
class KnxEditorOpener : public MainWindowTest {};

TEST_F(KnxEditorOpener, TheMainWindowOpensTheEditorModallyAndRefreshesItsList)
{
    frmMain& w = startedWindow();
    installScreens(w);
    QString caption;
    bool modal = false;
    int tab = 0;
    // Acts once the editor is up; an editor still open afterwards is closed
    // so that the test ends.
    AskedModal<frmEIBEx> asked;
    // The editor opens modally from the double-click, so only a timer running inside its loop can
    // reach it; polling every 20 ms, it stops at the first pass that finds the editor.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = qobject_cast<frmEIBEx*>(QApplication::activeModalWidget());
        if (!d)
            return;
        poll.stop();
        caption = d->windowTitle();
        // Counts as modal only if modal and parented to the main window.
        modal = d->isModal() && d->parentWidget() == &w;
        // Timer1Timer is invoked directly instead of waiting for its timer, and the tab is read
        // after it.
        d->Timer1Timer();
        tab = d->EIBTab1->CurrentTabIndex();
        // x = 8 at half height clicks the box of the check box itself.
        clickAt(d->chkExpertMode, QPoint(8, d->chkExpertMode->height() / 2));
        pickListEntry(d->cmdEIBAdrLo, 29); // COM1 onto 30
        clickAt(d->Command1);
        // If Ok was refused the editor is closed anyway, so the modal loop and the double-click
        // return.
        if (d->isVisible())
            d->done(QDialog::Rejected);
    });
    poll.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Row 4 opens the editor on tab 5 (COM1); choosing address 30 there sets SubAddr[4], and the
    // row text is refreshed to start with "030".
    w.ui.listEIB->scrollToItem(w.ui.listEIB->item(4));
    doubleClickAt(w.ui.listEIB->viewport(), w.ui.listEIB->visualItemRect(w.ui.listEIB->item(4)).center());
    EXPECT_EQ(caption, QStringLiteral("EIB/KNX allocation"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(tab, 5);
    EXPECT_EQ(projectState().ProjectData.KnxValueTables.SubAddr[4], 30);
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_TRUE(w.ui.listEIB->item(4)->text().startsWith(QStringLiteral("030")));
}

} // namespace
