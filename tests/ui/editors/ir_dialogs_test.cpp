// The IR code editor's dialogs: the decoded info view and the Pronto entry.
#include "ir_editor_fixture.h"

#include "core/ir/ir_test_data.h"
#include "editors/frm_ccf_add.h"
#include "editors/frm_ir_info.h"
#include "ir/ir_code_record.h"
#include "support/gui/modal_window_guard.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

// Fixture for the IR editor's dialogs; its helper lets a test act inside a modal dialog, because
// the call that opens one blocks until the dialog closes.
class IrDialogs : public IrEditorTest {
protected:
    // Runs fn on the modal dialog of type D once it is shown (the timer
    // runs inside the dialog's own event loop), then closes it.
    template <class D>
    void whenShown(std::function<void(D&)> fn)
    {
        // The timer is parented to the editor, so it is deleted with the editor even if no dialog
        // of type D ever comes up.
        auto* poll = new QTimer(editor.get());
        // Fires every millisecond until a matching dialog is found; the dialog's own event loop
        // keeps dispatching it while exec blocks the test.
        poll->setInterval(1);
        QObject::connect(poll, &QTimer::timeout, editor.get(),
                         [poll, fn, owner = editor.get(), asked = std::make_shared<AskedModal<D>>()] {
            // qobject_cast gives null while no modal is up or a modal of another type is active,
            // so the poll simply tries again on the next tick.
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before fn runs, since the clicks in fn process events and a still-running
            // timer could run fn a second time on the same dialog.
            poll->stop();
            poll->deleteLater();
            // The dialog must be parented to the editor window, not to the main window or to
            // nothing.
            EXPECT_EQ(dialog->parentWidget(), owner);
            fn(*dialog);
            // If fn ended with the dialog still open (for example after a failed expectation
            // before its OK click), rejecting it lets the blocked call in the test return instead
            // of hanging.
            if (dialog->isVisible())
                dialog->reject();
        });
        // Started before the test triggers the dialog; the trigger does not return until the
        // dialog is closed.
        poll->start();
    }
};

TEST_F(IrDialogs, ADoubleClickOnARowPictureShowsItsCodeDecoded)
{
    // Slot index 4 is shown as ID "5", one higher than the index.
    SetIRCodeBytes(project->ProjectData, 4, exampleRecord());
    // The leading space is not shown: the view reads "TV-Model".
    slot(4).ModelText = " TV-Model";
    slot(4).FunctionText = "Power";
    open();
    QStringList shown;
    std::array<QString, 8> pauses, pulses;
    bool repeatsShown = false;
    // The fields are copied into locals here and checked after the double click returns, once the
    // dialog has closed.
    whenShown<frmIRInfo>([&](frmIRInfo& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("IR Info..."));
        shown = {d.txtIRID->text(), d.txtIRText1->text(), d.txtIRText2->text(), d.IRC_Frequenz->text(),
                 d.IRC_Sende_mode->text(), d.IRC_Repeatings->text(), d.IRC_Gesamtlaenge->text(),
                 d.Triggerstring_Laenge->text(), d.Repeating_Pause->text(), d.Timingpaar_Menge->text(),
                 d.IRC_SendeString->toPlainText(), d.IRC_TriggerString->toPlainText()};
        // isVisibleTo asks relative to the dialog, so the answer does not depend on whether the
        // dialog window itself is on screen.
        repeatsShown = d.IRC_Repeatings->isVisibleTo(&d) && d.Label5->isVisibleTo(&d);
        // Only the first pause and the first two pulses carry values for this record; the
        // remaining boxes read "0".
        for (std::size_t a = 0; a < 8; ++a) {
            pauses[a] = d.Pausen[a]->text();
            pulses[a] = d.Impulse[a]->text();
        }
        EXPECT_EQ(d.Label4[25]->text(), QStringLiteral("S"));
        EXPECT_EQ(d.Label4[13]->text(), QStringLiteral("6"));
        EXPECT_EQ(d.Label4[12]->text(), QStringLiteral("7"));
        clickAt(d.CmdOK);
    });
    // Blocks in the dialog's event loop until the lambda clicks OK.
    doubleClickAt(cell<QLabel>(rows(), "picImage", 4));

    // The editor records the 0-based slot it opened the view for.
    EXPECT_EQ(irEditorState().IrExchangeIndex, 4);
    ASSERT_EQ(shown.size(), 12);
    EXPECT_EQ(shown.mid(0, 10), QStringList({"5", "TV-Model", "Power", "38", "0", "1", "46", "2", "27", "2"}));
    // The send string is the whole stored record as upper-case hex with no separators.
    EXPECT_EQ(shown[10], QString::fromLatin1(exampleRecord().toHex().toUpper()));
    EXPECT_TRUE(shown[11].startsWith(QStringLiteral("022600690000")));
    EXPECT_TRUE(repeatsShown);
    EXPECT_EQ(pauses[0], QStringLiteral("840"));
    EXPECT_EQ(pauses[1], QStringLiteral("0"));
    EXPECT_EQ(pulses[0], QStringLiteral("424"));
    EXPECT_EQ(pulses[1], QStringLiteral("424"));
    EXPECT_EQ(pulses[2], QStringLiteral("0"));
    // The length stays 46, so opening the view writes nothing back to the slot.
    EXPECT_EQ(slot(4).CodeLength, 46) << "the view changes nothing";
}

TEST_F(IrDialogs, InfoViewOfAnOpaqueModeAndOfAnEmptySlot)
{
    QByteArray record = exampleRecord();
    // Replacing byte 8 turns the mode field into the two hex digits "1A"; the dialog then hides
    // the repeat count and its label and leaves the decoded fields blank, while the total length
    // still shows.
    record[8] = 0x1A;
    SetIRCodeBytes(project->ProjectData, 2, record);
    irEditorState().IrExchangeIndex = 2;
    // Built without showing it; the constructor alone fills the fields from the slot named by
    // IrExchangeIndex.
    frmIRInfo opaque(project->ProjectData);
    EXPECT_EQ(opaque.IRC_Sende_mode->text(), QStringLiteral("1A"));
    EXPECT_FALSE(opaque.IRC_Repeatings->isVisibleTo(&opaque));
    EXPECT_FALSE(opaque.Label5->isVisibleTo(&opaque));
    EXPECT_EQ(opaque.IRC_Gesamtlaenge->text(), QStringLiteral("46"));
    EXPECT_EQ(opaque.Repeating_Pause->text(), QString());
    EXPECT_EQ(opaque.Pausen[0]->text(), QString());
    EXPECT_EQ(opaque.IRC_TriggerString->toPlainText(), QString());

    // Slot 3 holds no code, only a function text: the ID and texts are shown, but every code field
    // stays empty.
    slot(3).FunctionText = "Empty";
    irEditorState().IrExchangeIndex = 3;
    frmIRInfo empty(project->ProjectData);
    EXPECT_EQ(empty.txtIRID->text(), QStringLiteral("4"));
    EXPECT_EQ(empty.txtIRText2->text(), QStringLiteral("Empty"));
    EXPECT_EQ(empty.IRC_Frequenz->text(), QString());
    EXPECT_EQ(empty.IRC_Sende_mode->text(), QString());
    EXPECT_EQ(empty.IRC_SendeString->toPlainText(), QString());
}

TEST_F(IrDialogs, ProntoEntryStoresAConvertedCodeInTheChosenSlot)
{
    slot(2).FunctionText = "Power";
    // After the store, LearnMode is reset to 0, while the row's mode caption keeps its old text.
    slot(2).LearnMode = 4;
    open();
    // Row 2 is selected, so the dialog offers number "3"; the model text is set in the list only,
    // and the dialog takes it from there.
    pickRow(rows(), 2);
    rows().setText(2, QStringLiteral("TV"));
    QString number, typed;
    whenShown<frmCCFAdd>([&](frmCCFAdd& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pronto .CCF Data Format (Hex Raw)"));
        EXPECT_EQ(d.txtIRText1->text(), QStringLiteral("TV"));
        EXPECT_EQ(d.txtIRText2->text(), QStringLiteral("Power"));
        number = d.txtAdrArea->text();
        clickAt(d.txtCCFData);
        // The stray "gz" and the lower-case digits test the field's filter: it drops non-hex
        // letters and upper-cases the rest, as the expected text below shows.
        QTest::keyClicks(d.txtCCFData, QStringLiteral("0000 006d 0000 0002 0010 0020 0010 0400gz"));
        typed = d.txtCCFData->toPlainText();
        // A function text changed in the dialog is carried back to the row.
        d.txtIRText2->setText(QStringLiteral("Power on"));
        clickAt(d.CmdOK);
    });
    editor->cmdAddCCFDataClick();

    EXPECT_EQ(number, QStringLiteral("3"));
    EXPECT_EQ(typed, QStringLiteral("0000 006D 0000 0002 0010 0020 0010 0400"));
    // The converted Pronto text yields exactly the same record that the info-view test decodes.
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 2), exampleRecord());
    EXPECT_EQ(slot(2).LearnMode, 0);
    EXPECT_EQ(rows().Text2(2), QStringLiteral("Power on"));
    EXPECT_EQ(rows().Caption2(2), QStringLiteral("4 Schwierig wiederholt")) << "the row's mode text stays";
    // The selection moves on to the row after the stored slot, here from 2 to 3.
    EXPECT_EQ(rows().ListIndex(), 3);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(IrDialogs, ProntoSlotChooserRaisesTheNumberUpwards)
{
    open();
    pickRow(rows(), 5);
    whenShown<frmCCFAdd>([&](frmCCFAdd& d) {
        // The scroll bar's upper arrow.
        clickAt(d.VSAdrArea, QPoint(d.VSAdrArea->width() / 2, 3));
        // The selected row 5 is offered as number 6, and one step up gives 7.
        EXPECT_EQ(d.txtAdrArea->text(), QStringLiteral("7"));
        d.txtCCFData->setPlainText(QString::fromLatin1(test::kExampleCcf));
        clickAt(d.CmdOK);
    });
    editor->cmdAddCCFDataClick();
    // Number 7 minus one: the code goes to slot index 6, not to the selected slot.
    EXPECT_EQ(irEditorState().IrExchangeIndex, 6);
    EXPECT_EQ(slot(6).CodeLength, 46);
    EXPECT_EQ(slot(5).CodeLength, 0);
    EXPECT_EQ(rows().ListIndex(), 6) << "the row below the one selected before";
}

TEST_F(IrDialogs, ProntoErrorsKeepTheDialogOpenAndCancelChangesNothing)
{
    open();
    // 187 pairs of words are appended after the four header words, which makes the text longer
    // than the dialog accepts.
    QByteArray tooLong = "0000 006D 0000 00BB";
    for (int i = 0; i < 187; ++i)
        tooLong += " 0010 0020";
    QStringList errors;
    bool openAfterErrors = false;
    whenShown<frmCCFAdd>([&](frmCCFAdd& d) {
        // The first OK with an empty field produces the first error.
        clickAt(d.CmdOK);
        d.txtCCFData->setPlainText(QString::fromLatin1(tooLong));
        clickAt(d.CmdOK);
        errors = prompter.texts();
        // Read while still inside the dialog: neither error closed it.
        openAfterErrors = d.isVisible();
        clickAt(d.cmdCancel);
    });
    editor->cmdAddCCFDataClick();
    EXPECT_EQ(errors, QStringList({QStringLiteral("Keine Daten eingegeben !"), QStringLiteral("Daten zugross !")}));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(openAfterErrors);
    // After Cancel no slot was chosen, so the index stays -1, slot 0 stays empty and the selection
    // is unchanged.
    EXPECT_EQ(irEditorState().IrExchangeIndex, -1);
    EXPECT_EQ(slot(0).CodeLength, 0);
    EXPECT_EQ(rows().ListIndex(), 0);
}

} // namespace
