// The IR code editor's exchange-file commands: export, load into the import
// list, preview, copy one row and all rows.
#include "ir_editor_fixture.h"

#include "core/ir/ir_test_data.h"
#include "ir/ir_code_record.h"
#include "ir/irc_file_format.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

// ORDEL_TESTS_DIR is joined to the relative part as a string literal at compile time.
QString dataFile(const char* name)
{
    return QDir(QStringLiteral(ORDEL_TESTS_DIR "/ui/editors/data")).filePath(QString::fromLatin1(name));
}

// The code of import rows 1 and 3 of codes.irc.
QByteArray otherCode()
{
    // Only byte 7 and bytes 44-45 differ from exampleRecord, so comparing with either record tells
    // the two import codes apart.
    QByteArray code = exampleRecord();
    code[7] = 40;
    code[44] = '1';
    code[45] = '0';
    return code;
}

// load() sets the file the fixture's file dialog returns before clicking Load; dir holds files the
// tests write or expect to be missing.
class IrExchange : public IrEditorTest {
protected:
    // Loads a file of the test data into the import list.
    void load(const char* name)
    {
        chosenFile = dataFile(name);
        clickAt(editor->cmdIRCLoad);
    }
    // The lock time is cast to uint8_t, so values above 255 wrap.
    void named(int k, const char* function, int lockTime = 0)
    {
        slot(k).FunctionText = function;
        slot(k).LockTime = static_cast<uint8_t>(lockTime);
    }

    QTemporaryDir dir;
};

TEST_F(IrExchange, LoadFillsTheImportList)
{
    frmIRControl& w = open();
    load("codes.irc");
    // Load opens one file dialog, recorded as false, while export records true.
    EXPECT_EQ(fileDialogs, QList<bool>({false}));
    const QString path = dataFile("codes.irc");
    EXPECT_EQ(w.tlbIRCFileDataCaption->text(),
              QStringLiteral(" Import IRC-Datei:  '") + path.left(path.size() - 4) + QLatin1Char('\''));
    EXPECT_EQ(w.tlbIRCFileDataInfo->text(),
              QStringLiteral(" TALVERO GmbH Germany Dalvo/Kesto with IRControl (Varnelux)   31.12.2024 IRC"));
    ASSERT_EQ(imports().ListCount(), 4);
    EXPECT_EQ(imports().ListIndex(), 0);
    const char* texts[][3] = {{"IR Command 1", "TV-Model", "Power"},
                              {"IR Command 2", "", "Blank"},
                              {"IR Command 3", "TV-Model", "NoCode"},
                              {"IR Command 4", "Beamer", "Input"}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(imports().Caption(r), QString::fromLatin1(texts[r][0]));
        EXPECT_EQ(imports().Text(r), QString::fromLatin1(texts[r][1]));
        EXPECT_EQ(imports().Text2(r), QString::fromLatin1(texts[r][2]));
        EXPECT_TRUE(imports().TextLocked(r));
        EXPECT_TRUE(imports().Text2Locked(r));
    }
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(w.cmdIRCAddedAll->isEnabled());
}

TEST_F(IrExchange, AForeignFileNamesItsMakerAndSource)
{
    open();
    load("foreign.irc");
    ASSERT_EQ(imports().ListCount(), 2);
    EXPECT_EQ(imports().Text(0), QStringLiteral("ACME Corp RemoteDB Export"));
    EXPECT_EQ(imports().Text2(1), QStringLiteral("Volume Down"));
    EXPECT_EQ(editor->tlbIRCFileDataInfo->text(), QStringLiteral(" ACME Corp RemoteDB Export (Remote)   01.02.2023"));
}

// A missing file gives two messages, the second one critical, and leaves the four rows and the
// caption as they were.
TEST_F(IrExchange, AFailedLoadKeepsTheListItShowed)
{
    frmIRControl& w = open();
    load("codes.irc");
    const QString caption = w.tlbIRCFileDataCaption->text();
    const QString missing = dir.filePath(QStringLiteral("missing.irc"));
    chosenFile = missing;
    clickAt(w.cmdIRCLoad);
    EXPECT_EQ(prompter.texts(), QStringList({QStringLiteral("Datei nicht gefunden !\r\n") + missing,
                                             QStringLiteral("Datei konnte nicht geladen werden !\r\n") + missing}));
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Critical);
    EXPECT_EQ(imports().ListCount(), 4);
    EXPECT_EQ(w.tlbIRCFileDataCaption->text(), caption);

    // Copying after the failure still takes the rows the list shows.
    pickRow(imports(), 3);
    pickRow(rows(), 0);
    clickAt(w.cmdIRCAdded);
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 0), otherCode());

    // A cancelled file dialog does nothing.
    chosenFile.clear();
    clickAt(w.cmdIRCLoad);
    EXPECT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(w.cmdIRCLoad->isEnabled());
}

TEST_F(IrExchange, AClickedImportRowShowsItsWholeCodeField)
{
    frmIRControl& w = open();
    load("codes.irc");
    pickRow(imports(), 0);
    const QStringList lines = w.Text5->toPlainText().split(QLatin1Char('\n'));
    // The field's 230 bytes fill 23 lines of ten, and splitting at the final newline adds one more
    // piece.
    ASSERT_EQ(lines.size(), 24); // 23 lines of ten bytes and the end of the last one
    EXPECT_EQ(lines[0], QStringLiteral("2E 7E 06 00 FF FF 02 26 00 69 "));
    EXPECT_EQ(lines[4], QStringLiteral("00 02 01 1B 30 31 20 20 20 20 "));
    EXPECT_EQ(lines[22], QStringLiteral("20 20 20 20 20 20 20 20 20 20 "));
}

// Copying replaces the code bytes and sets LearnMode to 1, while the slot's lock time and repeat
// stay. Row texts change at once but reach the slot only on OK, and the selection moves on from
// row 10 to 11.
TEST_F(IrExchange, CopyOneRowIntoTheSelectedSlot)
{
    named(10, "Old", 5);
    slot(10).LearnMode = 3;
    slot(10).Repeat = 60;
    frmIRControl& w = open();
    load("codes.irc");
    pickRow(rows(), 10);
    pickRow(imports(), 0);
    clickAt(w.cmdIRCAdded);
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 10), exampleRecord());
    EXPECT_EQ(slot(10).LearnMode, 1);
    EXPECT_EQ(slot(10).LockTime, 5);
    EXPECT_EQ(slot(10).Repeat, 60);
    EXPECT_EQ(rows().Text(10), QStringLiteral("TV-Model"));
    EXPECT_EQ(rows().Text2(10), QStringLiteral("Power"));
    EXPECT_EQ(rows().Caption2(10), QStringLiteral("1 Normal"));
    EXPECT_EQ(rows().PictureID(10), 3);
    EXPECT_EQ(irEditorState().IrIconState[10], 0);
    EXPECT_EQ(rows().ListIndex(), 11);
    EXPECT_TRUE(slot(10).FunctionText.raw().startsWith("Old")) << "texts reach the slot on OK";
    EXPECT_TRUE(prompter.messages.isEmpty());

    // A double-click on an import row copies it into the next row.
    doubleClickAt(cell<QLabel>(imports(), "lblText", 3));
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 11), otherCode());
    EXPECT_EQ(rows().Text2(11), QStringLiteral("Input"));
    EXPECT_EQ(rows().ListIndex(), 12);

    // A record without code copies its texts with an empty code.
    SetIRCodeBytes(project->ProjectData, 12, otherCode());
    pickRow(imports(), 2);
    clickAt(w.cmdIRCAdded);
    EXPECT_EQ(slot(12).CodeLength, 0);
    EXPECT_EQ(rows().Text2(12), QStringLiteral("NoCode"));

    // On the last row the selection stays.
    pickRow(rows(), 95);
    pickRow(imports(), 0);
    clickAt(w.cmdIRCAdded);
    EXPECT_EQ(slot(95).CodeLength, 46);
    EXPECT_EQ(rows().ListIndex(), 95);

    // Quitting writes the row texts into the slot, padded with spaces to 16 bytes.
    clickAt(w.cmdQuit);
    EXPECT_EQ(slot(10).FunctionText.raw(), QByteArray("Power           "));
}

// The import tables still hold the earlier file, but the reopened window's list is empty, so
// copying leaves the slot, text and selection alone.
TEST_F(IrExchange, CopyOneWithAnEmptyImportListChangesNothing)
{
    // The tables still hold a file read earlier; the list of a newly opened
    // window is empty.
    open();
    load("codes.irc");
    editor.reset();
    named(0, "Keep");
    SetIRCodeBytes(project->ProjectData, 0, otherCode());
    const IrCodeSlot before = slot(0);
    frmIRControl& w = open();
    EXPECT_EQ(imports().ListCount(), 0);
    clickAt(w.cmdIRCAdded);
    EXPECT_EQ(slot(0), before);
    EXPECT_EQ(rows().Text2(0), QStringLiteral("Keep"));
    EXPECT_EQ(rows().ListIndex(), 0);
}

// Import row 1 has no model text and row 3 has no code, so rows 0 and 3 fill slots 0 and 1 and the
// selection ends at 2. The named slot 1 asks first, and Yes replaces it.
TEST_F(IrExchange, CopyAllAsksBeforeReplacingANamedRow)
{
    named(1, "Keep");
    frmIRControl& w = open();
    load("codes.irc");
    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.cmdIRCAddedAll);
    // Rows without model text or without code use up no target row.
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 0), exampleRecord());
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 1), otherCode());
    EXPECT_EQ(slot(2).CodeLength, 0);
    EXPECT_EQ(rows().Text2(1), QStringLiteral("Input"));
    EXPECT_EQ(rows().PictureID(1), 3);
    EXPECT_EQ(rows().ListIndex(), 2);
    EXPECT_EQ(prompter.texts(), QStringList({QStringLiteral("Eintrag 'Keep' ersetzen ?")}));
    EXPECT_FALSE(w.cmdIRCStop->isEnabled());
    EXPECT_TRUE(w.cmdQuit->isEnabled());
}

// No ends the copy-all: slot 0 is filled and slot 1 keeps its text and code. Starting on row 95,
// one row is filled and the copy stops there.
TEST_F(IrExchange, CopyAllEndsAtANoAndAtTheLastRow)
{
    named(1, "Keep");
    SetIRCodeBytes(project->ProjectData, 1, exampleRecord());
    frmIRControl& w = open();
    load("codes.irc");
    prompter.answers = {MsgAnswer::No};
    clickAt(w.cmdIRCAddedAll);
    EXPECT_EQ(slot(0).CodeLength, 46);
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 1), exampleRecord());
    EXPECT_EQ(rows().Text2(1), QStringLiteral("Keep"));
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(w.cmdIRCLoad->isEnabled());

    pickRow(rows(), 95);
    clickAt(w.cmdIRCAddedAll);
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 95), exampleRecord());
    EXPECT_EQ(rows().ListIndex(), 95);
    EXPECT_EQ(rows().Text2(95), QStringLiteral("Power")) << "the last row is filled once";
}

TEST_F(IrExchange, StopEndsCopyAllAfterTheCurrentRow)
{
    frmIRControl& w = open();
    load("codes.irc");
    QStringList enabledDuring;
    // The zero-delay timer fires while the copy runs the event loop, so it sees the controls in
    // the middle of the copy and presses Stop.
    QTimer::singleShot(0, &w, [&] {
        enabledDuring = enabledControls();
        clickAt(w.cmdIRCStop);
    });
    clickAt(w.cmdIRCAddedAll);
    EXPECT_EQ(enabledDuring, QStringList({QStringLiteral("cmdIRCStop")}));
    // Stop lets the current row finish, so slot 0 is filled and slot 1 stays empty.
    EXPECT_EQ(slot(0).CodeLength, 46);
    EXPECT_EQ(slot(1).CodeLength, 0);
    EXPECT_EQ(prompter.texts(), QStringList({QStringLiteral("Datentransfer vom Benutzer abgebrochen !")}));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Warning);
}

// Export takes the texts typed into the rows and writes them into the slot's model text before
// saving. Slots 4 and 7 are named, so two records are written.
TEST_F(IrExchange, ExportWritesTheNamedRowsWithTheirTypedTexts)
{
    SetIRCodeBytes(project->ProjectData, 4, exampleRecord());
    const IrCodeSlot before = slot(4);
    frmIRControl& w = open();
    rows().setText(4, QStringLiteral("Living room TV"));
    rows().setText2(4, QStringLiteral("Power"));
    rows().setText2(7, QStringLiteral("Mute"));
    const QString path = dir.filePath(QStringLiteral("out.irc"));
    chosenFile = path;
    clickAt(w.cmdIRCExport);
    EXPECT_EQ(fileDialogs, QList<bool>({true}));
    EXPECT_EQ(prompter.texts(), QStringList({QStringLiteral("Datei wurde gespeichert !\r\n") + path}));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(slot(4).ModelText.raw(), QByteArray("Living room TV  "));

    IrcImportTable table;
    ASSERT_EQ(ParseIrcFile(readFileBytes(path), table), IrcParseError::None);
    EXPECT_EQ(table.IrcReadCount, 2);
    // Records are read from index 1; the name joins the model text cut to 13 characters and the
    // function text, padded to 30.
    EXPECT_EQ(table.IrcRecords[1].CodeName.raw(), QByteArray("Living room T Power").leftJustified(30, ' '));
    EXPECT_EQ(table.IrcRecords[2].CodeSize, ' ');
    EXPECT_TRUE(w.cmdIRCExport->isEnabled());

    // Cancel puts the texts back.
    prompter.answers = {MsgAnswer::Yes};
    // Cancel with Yes restores slot 4 to its state at opening.
    clickAt(w.Command2);
    EXPECT_EQ(slot(4), before);
}

TEST_F(IrExchange, ExportWithoutNamedRowsWritesNothing)
{
    frmIRControl& w = open();
    const QString path = dir.filePath(QStringLiteral("none.irc"));
    chosenFile = path;
    clickAt(w.cmdIRCExport);
    // With no named row, nothing is written and a critical message follows.
    EXPECT_EQ(prompter.texts(), QStringList({QStringLiteral("Datei konnte nicht gespeichert werden !\r\n") + path}));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(QFile::exists(path));

    // A path of spaces counts as cancelled, so no second message appears.
    chosenFile = QStringLiteral("  ");
    clickAt(w.cmdIRCExport);
    EXPECT_EQ(prompter.messages.size(), 1);
}

} // namespace
