/*
 * Tests frmMacro, the step editor of one macro. Each choice in a step list is written to the
 * project at once, and the list is coloured yellow when its target exists and light red when not.
 * The row's delay label is recomputed on each choice. open() shows the window for
 * SelectedMacroIndex, and prompter records the message boxes and gives the answers set before each
 * click. Further tests cover the name box, deleting steps, the info text, Ok and Cancel, and the
 * macro selector. Ok and Cancel are also checked against CRC-8s recomputed from a built EEPROM
 * image.
 */
#include "macro_editor_fixture.h"

#include "model/crc1632.h"
#include "model/eeprom_builder.h"
#include "model/eeprom_layout.h"

using namespace ordel;
using namespace ordel::test;

namespace {

// Background of a list whose chosen target exists; kRed marks a chosen target that does not exist.
constexpr OleColor kOleYellow = oleRgb(255, 255, 128);
constexpr OleColor kRed = oleRgb(255, 128, 128);

using Editing = MacroEditorTest;

// Checks both colours of a step list; the object name in the failure text tells which list failed.
void expectColours(StepComboBox* l, OleColor fore, OleColor back)
{
    EXPECT_EQ(l->foreColor(), fore) << l->objectName().toStdString();
    EXPECT_EQ(l->backColor(), back) << l->objectName().toStdString();
}

TEST_F(Editing, AChoiceIsStoredAtOnceWithItsTimeAndColour)
{
    // Lock time 2 for the first IR output shows as 00:02 in the delay label of a row that uses
    // IR1.
    data().DeviceInfo.IrLockTime[0] = 2;
    state->SelectedMacroIndex = 6;
    frmMacro& w = open();

    chooseValue(list(StepField::IR1, 2), macrofix::kNamedSlot);
    EXPECT_EQ(macro(6).IR1[2], macrofix::kNamedSlot);
    expectColours(list(StepField::IR1, 2), 0, kOleYellow);
    EXPECT_EQ(w.lblDelay[2]->text(), QStringLiteral("00:02"));

    // A slot with a text but without a code is listed, and shown light red.
    chooseValue(list(StepField::IR1, 2), macrofix::kTextOnlySlot);
    EXPECT_EQ(macro(6).IR1[2], macrofix::kTextOnlySlot);
    expectColours(list(StepField::IR1, 2), 0, kRed);

    // The last wait, 20 minutes, added to the IR output's lock time.
    chooseValue(list(StepField::Wait, 2), 31);
    EXPECT_EQ(macro(6).Wait[2], 31);
    // The 20 minutes of wait code 31 plus IR1's lock time of 2 give 20:02.
    EXPECT_EQ(w.lblDelay[2]->text(), QStringLiteral("20:02"));
    expectColours(list(StepField::Wait, 2), 0, kOleYellow);

    // Choosing 0 empties IR1 and restores the default colours. Without IR1, its lock time drops
    // out and only the 20 minutes remain.
    chooseValue(list(StepField::IR1, 2), 0);
    EXPECT_EQ(macro(6).IR1[2], 0);
    expectColours(list(StepField::IR1, 2), sysColor::WindowText, sysColor::Window);
    EXPECT_EQ(w.lblDelay[2]->text(), QStringLiteral("20:00"));

    // Only that row of that macro changed.
    ProjectData expected = state->ProjectBackup;
    // IR1 went back to 0, so the wait is the only difference from ProjectBackup.
    expected.MacroRecord[6].Wait[2] = 31;
    EXPECT_TRUE(data() == expected);
}

// One case of the colour table: what labels failures, change edits the project before the step is
// stored and may be empty, and back is the background expected on the chosen list.
struct ColourCase {
    const char* what;
    StepField field;
    int value;
    std::function<void(ProjectData&)> change;
    OleColor back;
};

TEST_F(Editing, ColoursTellWhetherTheTargetExists)
{
    // Command numbers count from 1 and the arrays from 0, so command 40 is barred or emptied at
    // index 39.
    const ColourCase cases[] = {
        {"command 40 allowed on COM1", StepField::COM1, 40, {}, kOleYellow},
        {"command 40 not allowed on COM2", StepField::COM2, 40, {}, kRed},
        {"command 40 barred from COM1", StepField::COM1, 40,
         [](ProjectData& d) { d.UserCommand.Com1Enable[39] = kFalse; }, kRed},
        {"command 40 without length", StepField::COM1, 40, [](ProjectData& d) { d.UserCommand.HexLength[39] = 0; },
         kRed},
        {"unnamed slot with a code", StepField::IR4, macrofix::kUnnamedCodeSlot, {}, kOleYellow},
        {"repeat-only slot without a code", StepField::IR2, macrofix::kRepeatSlot, {}, kRed},
        {"digital output", StepField::DO2, 3, {}, kOleYellow},
        {"interlock choice", StepField::Interlock34, 1, {}, kOleYellow},
    };
    for (const ColourCase& c : cases) {
        // Each case starts from a new project state so one case's change cannot leak into the
        // next; the value goes to step 3 of macro 0.
        state = macroProjectState();
        data().DigitalSettings.InterlockMode = {1, 0, 2, 0};
        if (c.change)
            c.change(data());
        storeStepValue(data(), 0, 3, c.field, c.value);
        open();
        EXPECT_EQ(list(c.field, 3)->selectedValue(), c.value) << c.what;
        expectColours(list(c.field, 3), 0, c.back);
        // Every other list of the row shows no choice.
        for (StepField other : kStepFields)
            if (other != c.field)
                expectColours(list(other, 3), sysColor::WindowText, sysColor::Window);
    }
}

TEST_F(Editing, ValuesTheListsCannotNameSurviveChoicesInTheirRow)
{
    // Values without an entry in their list, such as IR 120 or wait 40, show as "-" with default
    // colours, yet the data keeps them.
    macro(0).IR2[1] = 120;
    macro(0).COM1[1] = 8; // a command without description or bytes
    macro(0).Wait[1] = 40;
    macro(0).DO3[1] = 9;
    open();
    for (StepField field : {StepField::IR2, StepField::COM1, StepField::Wait, StepField::DO3}) {
        EXPECT_EQ(list(field, 1)->currentIndex(), 0) << stepFieldName(field);
        expectColours(list(field, 1), sysColor::WindowText, sysColor::Window);
    }

    // Choices in other lists of the same row must not rewrite those hidden values.
    chooseValue(list(StepField::IR1, 1), macrofix::kNamedSlot);
    chooseValue(list(StepField::COM2, 1), 4);
    EXPECT_EQ(macro(0).IR1[1], macrofix::kNamedSlot);
    EXPECT_EQ(macro(0).COM2[1], 4);
    EXPECT_EQ(macro(0).IR2[1], 120);
    EXPECT_EQ(macro(0).COM1[1], 8);
    EXPECT_EQ(macro(0).Wait[1], 40);
    EXPECT_EQ(macro(0).DO3[1], 9);

    // Taking "-" where "-" stands for such a value clears it.
    chooseValue(list(StepField::IR2, 1), 0);
    EXPECT_EQ(macro(0).IR2[1], 0);
    // Only the chosen list's value is cleared; COM1 keeps its hidden 8.
    EXPECT_EQ(macro(0).COM1[1], 8);
}

TEST_F(Editing, TypedNameIsStoredAndRelabelsItsEntry)
{
    state->SelectedMacroIndex = 2;
    frmMacro& w = open();
    clickAt(w.txtMacroName);
    typeTo(w.txtMacroName, QStringLiteral("  Kinoabend"));
    // Leading blanks are dropped in the store and the name is padded with spaces to 20 bytes. The
    // selector counts macros from 1, so index 2 reads Makro03.
    EXPECT_EQ(macro(2).Name.raw(), QByteArray("Kinoabend           "));
    EXPECT_EQ(w.cmbMacroSequence->itemText(2), QStringLiteral("Makro03 - Kinoabend"));
    EXPECT_EQ(w.cmbMacroSequence->currentIndex(), 2);
    EXPECT_EQ(w.cmbMacroSequence->itemText(1), QStringLiteral("Makro02 - "));

    // The box takes 20 characters, the leading blanks included.
    typeTo(w.txtMacroName, QStringLiteral(" im Stadtkino"));
    EXPECT_EQ(w.txtMacroName->text(), QStringLiteral("  Kinoabend im Stadt"));
    // The stored name loses the two leading blanks and gains two trailing ones, since "Kinoabend
    // im Stadt" is 18 characters.
    EXPECT_EQ(macro(2).Name.raw(), QByteArray("Kinoabend im Stadt  "));

    // A name pasted without a key.
    w.txtMacroName->selectAll();
    w.txtMacroName->insert(QStringLiteral("Bar"));
    // insert is no key press, so the test emits textEdited itself; the replaced selection is still
    // stored padded to 20.
    emit w.txtMacroName->textEdited(w.txtMacroName->text());
    EXPECT_EQ(macro(2).Name.raw(), QByteArray("Bar                 "));
}

TEST_F(Editing, DeleteEmptiesTheStepsAfterAYes)
{
    data().DigitalSettings.InterlockMode = {1, 0, 2, 0};
    MacroRecord& m = macro(4);
    m.Name = "Kino";
    m.SRMask = 3;
    m.SRValue = 1;
    m.SRCheckBit = 2;
    m.SRNextStep = 1;
    extension(4).Text = "Notiz";
    // Every field of every step gets 1, so the delete has something to clear in each list.
    for (int s = 0; s < kMacroSteps; ++s)
        for (StepField field : kStepFields)
            storeStepValue(data(), 4, s, field, 1);
    state->SelectedMacroIndex = 4;
    frmMacro& w = open();
    const ProjectData before = data();

    // With No the question is asked, but nothing changes.
    prompter.answers = {MsgAnswer::No};
    clickAt(w.cmdDeleteMacro);
    ASSERT_EQ(prompter.texts(), QStringList{QString::fromUtf8("Makro löschen ?")});
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(prompter.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(data() == before);

    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.cmdDeleteMacro);
    for (int s = 0; s < kMacroSteps; ++s)
        for (StepField field : kStepFields) {
            EXPECT_EQ(stepValue(data(), 4, s, field), 0) << stepFieldName(field) << s;
            EXPECT_EQ(list(field, s)->currentIndex(), 0);
            expectColours(list(field, s), sysColor::WindowText, sysColor::Window);
        }
    // Delete clears the steps only: the name, the SR fields and the extension text stay as they
    // were.
    EXPECT_EQ(m.Name.raw(), before.MacroRecord[4].Name.raw());
    EXPECT_EQ(m.SRMask, 3);
    EXPECT_EQ(m.SRCheckBit, 2);
    EXPECT_EQ(m.SRNextStep, 1);
    EXPECT_EQ(extension(4).Text.raw(), before.MacroExtension[4].Text.raw());
    EXPECT_EQ(w.txtMacroName->text(), QStringLiteral("Kino"));
    // With every step empty, row 0 has neither lock time nor wait, so its delay reads 00:00.
    EXPECT_EQ(w.lblDelay[0]->text(), QStringLiteral("00:00"));
}

TEST_F(Editing, InfoShowsTheNotes)
{
    frmMacro& w = open();
    clickAt(w.cmdInfo);
    ASSERT_EQ(prompter.messages.size(), 1);
    const QString text = prompter.messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Info Makro\r\n\r\nWenn ein Makro")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n...\r\n...")));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 15);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
}

// The CRC-8 the module computes over the macro's block of the image.
uint8_t imageMacroCrc(const EepromImage& image, int m)
{
    // The CRC-8 is seeded with 0xFF and fed one byte at a time over one block. Macro m's block
    // begins at kMacroBlockAddress + m * kMacroBlockSize, so macro 2 starts two blocks past the
    // first.
    uint8_t crc = 0xFF;
    for (int k = 0; k < kMacroBlockSize; ++k)
        crc = CRC1632::crc8_update(image.bytes[static_cast<std::size_t>(kMacroBlockAddress + m * kMacroBlockSize + k)],
                                   crc);
    return crc;
}

void expectChecksumsOfTheImage(ProjectData& d)
{
    // The image is built from a copy so d itself is only read. Every macro's stored Crc8 must then
    // equal the CRC of its block in that image.
    ProjectData copy = d;
    EepromImage image;
    ASSERT_TRUE(BuildEepromImage(copy, image));
    for (int m = 0; m < kMacroCount; ++m)
        EXPECT_EQ(d.MacroRecord[static_cast<std::size_t>(m)].Crc8, imageMacroCrc(image, m)) << m;
}

TEST_F(Editing, OkKeepsTheChangesAndMarksTheProject)
{
    data().DigitalSettings.InterlockMode = {1, 0, 0, 0};
    // Macro 9 is never edited, so its checksum only becomes right if Ok recomputes the checksums
    // of every macro.
    macro(9).Crc8 = 0x11; // stale
    frmMacro& w = open();
    chooseValue(list(StepField::Interlock12, 5), 2);
    chooseValue(list(StepField::COM2, 7), 4);
    ASSERT_TRUE(w.isVisible());
    // cmdQuit is this window's Ok: it hides the dialog as accepted and marks the project.
    clickAt(w.cmdQuit);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(state->ProjectModified);
    EXPECT_EQ(extension(0).Interlock12[5], 2);
    EXPECT_EQ(macro(0).COM2[7], 4);
    expectChecksumsOfTheImage(data());
    EXPECT_EQ(macro(9).Crc8, 0xDD); // an empty macro
}

TEST_F(Editing, OkWithoutChangesStillMarksTheProject)
{
    frmMacro& w = open();
    clickAt(w.cmdQuit);
    EXPECT_TRUE(state->ProjectModified);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(Editing, CancelAsksAndPutsBackEverything)
{
    macro(1).Name = "Alt";
    macro(1).IR3[0] = macrofix::kNamedSlot;
    macro(1).Crc8 = 0x11; // stale
    state->SelectedMacroIndex = 1;
    // original is taken before the edits. The name change, the cleared IR3 and the delete
    // confirmed with Yes must all be undone.
    ProjectData original = data();
    frmMacro& w = open();
    chooseValue(list(StepField::IR3, 0), 0);
    clickAt(w.txtMacroName);
    typeTo(w.txtMacroName, QStringLiteral("Neu"));
    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.cmdDeleteMacro);

    prompter.answers = {MsgAnswer::No};
    // Command2 is the cancel button; a No to its question keeps both the window and the edits.
    clickAt(w.Command2);
    EXPECT_EQ(prompter.messages.last().text, QStringLiteral("Abbrechen ?"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(macro(1).IR3[0], 0);

    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.Command2);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(state->ProjectModified);
    // Cancel restores the data but with fresh checksums, so the stale 0x11 in original is
    // recomputed before the comparison.
    ComputeMacroCRC8s(original);
    EXPECT_TRUE(data() == original);
    expectChecksumsOfTheImage(data());
}

TEST_F(Editing, EscapeAndCloseRequestsLeaveTheWindowOpen)
{
    frmMacro& w = open();
    // Escape and close() are both refused, and without a question like Cancel's.
    keyTo(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(Editing, SelectorShowsTheChosenMacro)
{
    macro(12).Name = "Dreizehn";
    macro(12).DO4[6] = 3;
    // Lock time 4 of the fourth digital output gives 00:04 in row 6, where DO4 is used.
    data().DeviceInfo.DoLockTime[3] = 4;
    frmMacro& w = open();
    pickMacro(12);
    EXPECT_EQ(w.txtMacroName->text(), QStringLiteral("Dreizehn"));
    EXPECT_EQ(list(StepField::DO4, 6)->selectedValue(), 3);
    EXPECT_EQ(w.lblDelay[6]->text(), QStringLiteral("00:04"));
    // After switching, edits go to macro 12 only, and macro 0 keeps its DO1.
    chooseValue(list(StepField::DO1, 0), 1);
    EXPECT_EQ(macro(12).DO1[0], 1);
    EXPECT_EQ(macro(0).DO1[0], 0);
}

} // namespace
