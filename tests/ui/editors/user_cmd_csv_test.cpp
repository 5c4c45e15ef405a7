/*
 * Tests how the user command list goes to and from CSV files. Export writes a header line, then
 * one semicolon-separated line per command (number, description, hex, lock time), and reports the
 * saved path; a failed write leaves any earlier file untouched. Import refuses unknown headers,
 * separators and line ends, as well as paths that are no regular file or are too large, each with
 * a reason. Otherwise it hands the text, without its line feeds, to runImport, which in the real
 * editor opens the frmImport selection. The ImportSelection tests drive that window directly:
 * ticked lines are written from an insert position set only by its scroll bar.
 */
#include "user_cmd_fixture.h"

#include "editors/frm_import.h"
#include "support/file_size_limit.h"
#include "usercmd/user_command_csv.h"

#include <QAccessible>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <unistd.h>

using namespace ordel;
using namespace ordel::test;

namespace {

// Every export begins with this CRLF-ended line, and import requires it byte for byte at the very
// start.
const QByteArray kHeader = "TALVERO UserCommand;Description;UserCommand Hex\r\n";

// Adds paths inside the fixture's temporary folder and a recorder for what import would hand on.
class UserCmdCsv : public UserCmdTest {
protected:
    QString path(const char* name) const { return QDir(files.path()).filePath(QString::fromLatin1(name)); }

    // Opens the editor with the import selection replaced by a recorder.
    frmUserCmdList& openRecordingImports()
    {
        frmUserCmdList& e = open();
        // Import stops after reading and checking; each buffer it would pass to the selection
        // window is kept in order.
        e.runImport = [this](const QByteArray& buffer) { imported << buffer; };
        return e;
    }

    QList<QByteArray> imported;
};

TEST_F(UserCmdCsv, ExportWritesAllCommandsAndSaysSo)
{
    // The semicolon in the description is written as a comma, since semicolons separate the
    // fields; an empty command is written as "2;;;0".
    setCommand(0, "Beamer; an", "42 5F", 5);
    exportPath = path("befehle.csv");
    frmUserCmdList& e = open();
    clickAt(e.cmdExport);
    const QByteArray written = readFileBytes(exportPath);
    EXPECT_TRUE(written.startsWith(kHeader + "1;Beamer, an;425F;5\r\n2;;;0\r\n")) << written.left(120).constData();
    // The whole file equals userCommandCsvText, so the editor adds nothing of its own.
    EXPECT_EQ(written, userCommandCsvText(commands()));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Datei gespeichert\r\n") + exportPath);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
}

TEST_F(UserCmdCsv, CancelledFileDialogsDoNothing)
{
    frmUserCmdList& e = openRecordingImports();
    // A path of spaces only counts as a cancelled dialog: export writes nothing and shows no
    // message.
    exportPath = QStringLiteral("  ");
    clickAt(e.cmdExport);
    clickAt(e.cmdImport);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(imported.isEmpty());
}

TEST_F(UserCmdCsv, ExportIntoAMissingFolderReportsFailure)
{
    // The folder does not exist; the two-language failure message names the path, and no file is
    // created.
    exportPath = path("fehlt/befehle.csv");
    frmUserCmdList& e = open();
    clickAt(e.cmdExport);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(
        QStringLiteral("Datei konnte nicht gespeichert werden !\r\nThe file could not be saved !\r\n") + exportPath))
        << prompter.messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(exportPath));
}

TEST_F(UserCmdCsv, FailedWriteKeepsThePreviousFile)
{
    exportPath = path("befehle.csv");
    ASSERT_TRUE(writeFileBytes(exportPath, "vorher"));
    setCommand(0, "x", "41", 0);
    frmUserCmdList& e = open();
    {
        // Writes are limited while full is in scope, so the export fails partway; the limit ends
        // at the closing brace, before the checks.
        FileSizeLimit full(100);
        clickAt(e.cmdExport);
    }
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(prompter.messages[0].text.contains(QStringLiteral("Datei gespeichert")));
    EXPECT_EQ(readFileBytes(exportPath), QByteArray("vorher"));
    // Hidden files are listed too, so a left-over temporary file would show up here.
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("befehle.csv")})
        << "no temporary file left";
}

TEST_F(UserCmdCsv, ReadOnlyFolderKeepsThePreviousFile)
{
    // Folder permissions do not stop the superuser, so the write would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    exportPath = path("befehle.csv");
    ASSERT_TRUE(writeFileBytes(exportPath, "vorher"));
    frmUserCmdList& e = open();
    // The old file itself stays writable; only new entries in the folder are blocked.
    QFile::setPermissions(files.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    clickAt(e.cmdExport);
    // Restored before any assertion can return early, so the temporary folder can still be
    // removed.
    QFile::setPermissions(files.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(readFileBytes(exportPath), QByteArray("vorher"));
}

// One refused file content, with the message expected before " !\r\n" and the path.
struct RefusedFileCase {
    QByteArray content;
    const char* message;
};

class ImportRefusedFile : public UserCmdCsv, public ::testing::WithParamInterface<RefusedFileCase> {};

TEST_P(ImportRefusedFile, ShowsWhyAndImportsNothing)
{
    importPath = path("fremd.csv");
    ASSERT_TRUE(writeFileBytes(importPath, GetParam().content));
    frmUserCmdList& e = openRecordingImports();
    clickAt(e.cmdImport);
    EXPECT_TRUE(imported.isEmpty());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, QString::fromUtf8(GetParam().message) + QStringLiteral(" !\r\n") + importPath);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
}

// A lower-case header, a header behind a UTF-8 byte order mark, commas instead of semicolons, and
// lines ended by LF alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRefusedFile,
    ::testing::Values(RefusedFileCase{"talvero UserCommand;a\r\n", "Datei im unbekannten Format"},
                      RefusedFileCase{"\xEF\xBB\xBFTALVERO UserCommand;a\r\n", "Datei im unbekannten Format"},
                      RefusedFileCase{"TALVERO UserCommand,a\r\n", "Daten sind nicht mit Semikolon getrennt"},
                      RefusedFileCase{"TALVERO UserCommand;a\n1;x;41;0\n", "Daten Zeilen sind nicht mit CR getrennt"}));

// An empty file is skipped without a message, while a missing one reports a read failure.
TEST_F(UserCmdCsv, EmptyOrMissingFile)
{
    importPath = path("leer.csv");
    ASSERT_TRUE(writeFileBytes(importPath, QByteArray()));
    frmUserCmdList& e = openRecordingImports();
    clickAt(e.cmdImport);
    EXPECT_TRUE(prompter.messages.isEmpty()) << "an empty file is passed over silently";
    EXPECT_TRUE(imported.isEmpty());

    importPath = path("weg.csv");
    clickAt(e.cmdImport);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("Datei konnte nicht gelesen werden !")));
    EXPECT_TRUE(imported.isEmpty());
}

// Nothing the user may choose holds the window: what is no regular file, or
// far longer than a command list, is refused unread with the reason.
TEST_F(UserCmdCsv, ImportRefusesWhatIsNoCommandFileAtOnce)
{
    QList<NoFilePath> paths = makeNoFilePaths(files.path());
    const QString huge = path("gross.csv");
    QByteArray text = kHeader + "1;a;41;0\r\n";
    // Padding with spaces makes the file exactly kUserCommandCsvMaxBytes + 1 bytes, the smallest
    // size refused.
    text.append(kUserCommandCsvMaxBytes + 1 - text.size(), ' ');
    ASSERT_TRUE(writeFileBytes(huge, text));
    paths.append({"file over the limit", huge,
                  QString::fromUtf8("Die Datei ist grösser als 1048576 Byte / The file is larger than 1048576 bytes")});
    frmUserCmdList& e = openRecordingImports();
    for (const NoFilePath& p : paths) {
        prompter.messages.clear();
        importPath = p.path;
        clickAt(e.cmdImport);
        ASSERT_EQ(prompter.messages.size(), 1) << p.what;
        // The two-language failure text, then the path, then the reason, each on its own CRLF
        // line.
        EXPECT_EQ(prompter.messages[0].text, QString::fromUtf8("Datei konnte nicht gelesen werden !\r\n"
                                                               "The file could not be read !\r\n") +
                                                 p.path + QStringLiteral("\r\n") + p.reason)
            << p.what;
        EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical) << p.what;
    }
    EXPECT_TRUE(imported.isEmpty());

    // One byte less is read.
    text.chop(1);
    ASSERT_TRUE(writeFileBytes(huge, text));
    prompter.messages.clear();
    importPath = huge;
    clickAt(e.cmdImport);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(imported.size(), 1);
}

TEST_F(UserCmdCsv, ImportHandsTheTextWithoutLineFeedsAndShowsTheResult)
{
    importPath = path("neu.csv");
    ASSERT_TRUE(writeFileBytes(importPath, kHeader + "1;Licht;4C;3\r\n"));
    frmUserCmdList& e = open();
    clickAt(e.chkDesc); // descriptions as stored
    e.runImport = [this](const QByteArray& buffer) {
        imported << buffer;
        storeUserCommand(commands(), 0, {"Licht", "4C", 3, true, true}); // as the selection would
    };
    clickAt(e.cmdImport);
    ASSERT_EQ(imported.size(), 1);
    // Each CRLF becomes CR: the LF bytes are removed and every CR is kept, including the last one.
    EXPECT_EQ(imported[0], QByteArray("TALVERO UserCommand;Description;UserCommand Hex\r1;Licht;4C;3\r"));
    EXPECT_EQ(e.txtInfo[0]->text(), QStringLiteral("Licht")) << "the page is shown again";
    EXPECT_EQ(e.txtUserHEX[0]->text(), QStringLiteral("4C"));
}

TEST_F(UserCmdCsv, ExportedCommandsComeBackThroughTheSelection)
{
    setCommand(0, "Eins", "01", 1);
    setCommand(1, "Zwei", "02 02", 2);
    setCommand(2, "Drei", "03 03 03", 3);
    exportPath = importPath = path("runde.csv");
    // The editor's own selection window, as the user works it.
    auto e = std::make_unique<frmUserCmdList>(*state);
    e->chooseExportPath = [this] { return exportPath; };
    e->chooseImportPath = [this] { return importPath; };
    e->show();
    (void)QTest::qWaitForWindowExposed(e.get());
    clickAt(e->cmdExport);

    clickAt(e->chkDesc); // descriptions as stored
    clickAt(e->imgUpDownList[1]);
    // Although the export holds every command, the selection offers only the three that have
    // bytes.
    const bool seen = whileModal<frmImport>([&] { clickAt(e->cmdImport); },
                                            [](frmImport& selection) {
                                                ASSERT_EQ(selection.listImport->count(), 3);
                                                // Selecting none and then all ticks every entry
                                                // again.
                                                clickAt(selection.cmdSelNothing);
                                                clickAt(selection.cmdSelAll);
                                                for (int n = 0; n < 9; ++n)
                                                    clickAt(selection.VSAdrArea, QPoint(8, 4)); // upper arrow
                                                // Nine clicks on the upper arrow raise the position
                                                // from 1 to 10, so the entries go to indexes 9 to
                                                // 11.
                                                EXPECT_EQ(selection.txtAdrArea->text(), QStringLiteral("10"));
                                                clickAt(selection.cmdOK);
                                            });
    ASSERT_TRUE(seen);
    // Page 1 is still shown: its first row is command 9, so Eins appears in row 1, the delay 2 in
    // row 2 and "03 03 03" in row 3.
    EXPECT_EQ(e->lblNumber[0]->text(), QStringLiteral("9"));
    EXPECT_EQ(e->txtInfo[1]->text(), QStringLiteral("Eins"));
    EXPECT_EQ(e->txtUserHEX[3]->text(), QStringLiteral("03 03 03"));
    EXPECT_EQ(e->cmbDelay[2]->currentIndex(), 2);
    EXPECT_EQ(storedHex(10), QByteArray("0202"));
    EXPECT_TRUE(state->ProjectModified);
}

// The fill option is on here, yet the file's descriptions survive the import and the later OK.
TEST_F(UserCmdCsv, ImportKeepsTheFilesDescriptions)
{
    setCommand(1, "alt", "41", 0);
    importPath = path("texte.csv");
    ASSERT_TRUE(writeFileBytes(importPath, kHeader + "1;Licht an;4C49;3\r\n2;Ton;00FF;0\r\n"));
    frmUserCmdList& e = open();
    ASSERT_TRUE(e.chkDesc->isChecked()) << "the descriptions would follow an edit of the bytes";
    const bool seen = whileModal<frmImport>([&] { clickAt(e.cmdImport); },
                                            [](frmImport& selection) { clickAt(selection.cmdOK); });
    ASSERT_TRUE(seen);
    EXPECT_EQ(e.txtInfo[0]->text(), QStringLiteral("Licht an"));
    EXPECT_EQ(e.txtInfo[1]->text(), QStringLiteral("Ton"));
    // The ASCII box shows the imported bytes 4C 49 as characters.
    EXPECT_EQ(e.txtUserASC[0]->text(), QStringLiteral("LI"));
    EXPECT_EQ(commands().Description[0].trimmedRight(), QByteArray("Licht an"));
    EXPECT_EQ(commands().Description[1].trimmedRight(), QByteArray("Ton"));
    clickAt(e.cmdOK);
    EXPECT_EQ(commands().Description[0].trimmedRight(), QByteArray("Licht an"));
    EXPECT_EQ(storedHex(1), QByteArray("00FF"));
}

// Runs frmImport on its own, on a buffer that csvImportBuffer builds from the file text.
class ImportSelection : public UserCmdTest {
protected:
    std::unique_ptr<frmImport> selection(const QByteArray& fileText)
    {
        auto s = std::make_unique<frmImport>(*state, csvImportBuffer(fileText));
        s->show();
        (void)QTest::qWaitForWindowExposed(s.get());
        return s;
    }

    // Selects the entry with the mouse and unticks it with the space bar.
    static void untick(frmImport& s, int row)
    {
        QListWidget* list = s.listImport;
        const QRect r = list->visualItemRect(list->item(row));
        // The click lands near the row's right end, away from the check indicator, so it only
        // selects; Space then toggles the tick.
        clickAt(list->viewport(), QPoint(r.right() - 20, r.center().y()));
        keyTo(list, Qt::Key_Space);
    }

    static const QByteArray fiveLines;
};

const QByteArray ImportSelection::fiveLines = kHeader +
                                              "1;Eins;01;1\r\n"
                                              "2;Zwei;0202;2\r\n"
                                              "3;Leer;;0\r\n"
                                              "4;Drei;030303;3\r\n"
                                              "5;Vier;04;4\r\n"
                                              "6;Fünf;05;5\r\n";

TEST_F(ImportSelection, OffersEveryCommandLineTicked)
{
    auto s = selection(fiveLines);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Import (insert/replace)"));
    ASSERT_EQ(s->listImport->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s->listImport->item(i)->checkState(), Qt::Checked) << i;
    EXPECT_EQ(s->listImport->currentRow(), 0);
    // The description is padded to 30 characters in the entry text.
    EXPECT_EQ(s->listImport->item(0)->text(),
              QStringLiteral("Ein ") + QStringLiteral("Eins").leftJustified(30) + QStringLiteral(" \x01 1"));
    EXPECT_EQ(s->txtAdrArea->text(), QStringLiteral("1"));
    // The box shows the position 1-based while insertIndex is 0-based.
    EXPECT_EQ(s->insertIndex(), 0);
    EXPECT_TRUE(s->txtAdrArea->isReadOnly());
}

TEST_F(ImportSelection, WritesTickedLinesFromTheInsertPosition)
{
    setCommand(2, "bleibt", "AA", 0);
    setCommand(47, "ersetzt", "BB", 0);
    auto s = selection(fiveLines);
    untick(*s, 0);
    ASSERT_EQ(s->listImport->item(0)->checkState(), Qt::Unchecked);
    // Eins is unticked, so Zwei goes to index 45, Drei to 46 and Vier to 47; Fünf would be command
    // 49 and is dropped.
    s->setInsertPosition(46);
    EXPECT_EQ(s->txtAdrArea->text(), QStringLiteral("46"));
    clickAt(s->cmdOK);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(storedHex(45), QByteArray("0202"));
    EXPECT_EQ(storedHex(46), QByteArray("030303"));
    EXPECT_EQ(storedHex(47), QByteArray("04")) << "lines beyond command 48 are left out";
    EXPECT_EQ(commands().LockTime[47], 4);
    EXPECT_EQ(storedHex(2), QByteArray("AA"));
    EXPECT_TRUE(state->ProjectModified);
}

// Even with nothing written, OK marks the project as modified.
TEST_F(ImportSelection, NothingTickedStillMarksTheProject)
{
    const ProjectData before = state->ProjectData;
    auto s = selection(fiveLines);
    clickAt(s->cmdSelNothing);
    clickAt(s->cmdOK);
    EXPECT_TRUE(state->ProjectData == before);
    EXPECT_TRUE(state->ProjectModified);
}

TEST_F(ImportSelection, CancelWritesNothing)
{
    const ProjectData before = state->ProjectData;
    auto s = selection(fiveLines);
    clickAt(s->cmdCancel);
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(state->ProjectData == before);
    EXPECT_FALSE(state->ProjectModified);
}

TEST_F(ImportSelection, ARefusedLineNamesItselfAndCanBeUnticked)
{
    const ProjectData before = state->ProjectData;
    auto s = selection(kHeader + "1;Gut;41;1\r\n2;Lang;41;75\r\n3;Auch gut;42;2\r\n");
    // The refusal is all or nothing: the window stays open and no command is written.
    clickAt(s->cmdOK);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QString::fromUtf8("Zeile 3: Sperrzeit 75 sek grösser als 60 sek")))
        << prompter.messages[0].text.toStdString();
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(state->ProjectData == before);
    EXPECT_FALSE(state->ProjectModified);

    // With that entry unticked, the other two are written to consecutive indexes 0 and 1.
    untick(*s, 1);
    clickAt(s->cmdOK);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(storedHex(0), QByteArray("41"));
    EXPECT_EQ(storedHex(1), QByteArray("42"));
}

// The insert position is set with its scroll bar only: assistive technology
// hears a read-only box named after its label, and text handed to it that
// way changes neither the box nor where the lines go.
TEST_F(ImportSelection, ThePositionBoxIsReadOnlyForAssistiveTechnologyToo)
{
    auto s = selection(fiveLines);
    s->setInsertPosition(10);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(s->txtAdrArea);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name).trimmed(), QString::fromUtf8("Einfüge Position"));
    EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("10"));
    EXPECT_TRUE(box->state().readOnly);
    EXPECT_FALSE(box->state().editable);
    // If the interface is offered, the insert is tried; either way the box keeps "10".
    if (QAccessibleEditableTextInterface* editable = box->editableTextInterface())
        editable->insertText(0, QStringLiteral("3"));
    box->setText(QAccessible::Value, QStringLiteral("30"));
    EXPECT_EQ(s->txtAdrArea->text(), QStringLiteral("10"));

    clickAt(s->cmdOK);
    // Position 10 means index 9, which receives the first entry, "01".
    EXPECT_EQ(storedHex(9), QByteArray("01"));
}

// A screen reader reads the insert position as the box's value, in the range
// of the commands, as the scroll bar sets it.
TEST_F(ImportSelection, ThePositionIsTheBoxsValue)
{
    auto s = selection(fiveLines);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(s->txtAdrArea);
    ASSERT_NE(box, nullptr);
    QAccessibleValueInterface* value = box->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue(), QVariant(1));
    EXPECT_EQ(value->minimumValue(), QVariant(1));
    EXPECT_EQ(value->maximumValue(), QVariant(48));

    // The scroll bar's upper arrow.
    clickAt(s->VSAdrArea, QPoint(s->VSAdrArea->width() / 2, 3));
    ASSERT_EQ(s->txtAdrArea->text(), QStringLiteral("2"));
    EXPECT_EQ(value->currentValue(), QVariant(2));

    // Only the scroll bar sets it.
    value->setCurrentValue(30);
    EXPECT_EQ(s->txtAdrArea->text(), QStringLiteral("2"));
    clickAt(s->cmdOK);
    EXPECT_EQ(storedHex(1), QByteArray("01"));
}

TEST_F(ImportSelection, AFileWithoutCommandsOffersNothing)
{
    // The fixture's command list as text: none of its lines is offered, and OK still marks the
    // project as modified.
    auto s = selection(userCommandCsvText(commands()));
    EXPECT_EQ(s->listImport->count(), 0);
    clickAt(s->cmdOK);
    EXPECT_TRUE(state->ProjectModified);
}

} // namespace
