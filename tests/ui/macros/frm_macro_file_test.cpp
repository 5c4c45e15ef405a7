/*
 * Exercises the frmMacro editor's export and import of a single macro as a .dkm file.
 * openWithFiles replaces the two file dialogs with lambdas that count their calls and return
 * exportPath or importPath, so tests choose paths without a real dialog. A version 2 file as
 * checked here is 281 bytes: the magic TDKM, a two-byte little-endian version, a CRC16 of
 * everything after byte 8 stored low byte first at bytes 6 and 7, then the macro record and its
 * extension. Imports are tested against each kind of refusal, against a declined prompt and
 * against Cancel.
 */
#include "macro_editor_fixture.h"

#include "base/byte_io.h"
#include "macro/macro_file.h"
#include "model/crc1632.h"
#include "model/eeprom_builder.h"

#include <QDir>
#include <QTemporaryDir>

using namespace ordel;
using namespace ordel::test;

namespace {

class MacroFiles : public MacroEditorTest {
protected:
    void SetUp() override
    {
        MacroEditorTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    // Builds a path inside the temporary directory, which SetUp checks was created.
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }

    frmMacro& openWithFiles()
    {
        frmMacro& w = open();
        // Each dialog call is counted. A blank or empty returned path acts as a cancelled dialog
        // (see CancelledDialogsShowNothing).
        w.chooseExportPath = [this] {
            ++dialogs;
            return exportPath;
        };
        w.chooseImportPath = [this] {
            ++dialogs;
            return importPath;
        };
        return w;
    }

    // Fills macro 4 (index 3) in every part a file carries: status fields, steps, CRC8 and
    // extension. Interlock mode 1 for outputs 1 and 2 brings the Interlock12 list into use.
    void fillMacro4()
    {
        data().DigitalSettings.InterlockMode = {1, 0, 0, 0};
        MacroRecord& m = macro(3);
        m.Name = "Kino";
        m.SRMask = 6;
        m.SRValue = 2;
        m.SRCheckBit = 5;
        m.SRMacroIfClear = 6;
        m.SRMacroIfSet = 7;
        m.SRNextStep = 3;
        m.IR1[0] = macrofix::kNamedSlot;
        m.COM1[2] = 40;
        m.Wait[7] = 12;
        m.Crc8 = 0x77;
        extension(3).Interlock12[1] = 3;
        extension(3).Text = "Beamer und Leinwand";
    }

    QTemporaryDir dir;
    QString exportPath;
    QString importPath;
    int dialogs = 0;
};

TEST_F(MacroFiles, ExportOfTheFourthIntoTheEleventh)
{
    fillMacro4();
    macro(10).Name = "Elf";
    state->SelectedMacroIndex = 3;
    frmMacro& w = openWithFiles();
    exportPath = path("kino.dkm");
    clickAt(w.cmdExport);
    // Export reports the 1-based macro number and the path in a single information message.
    ASSERT_EQ(prompter.texts(), QStringList{QStringLiteral("Makro 4 gespeichert\r\n") + exportPath});
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
    const QByteArray file = readFileBytes(exportPath);
    ASSERT_EQ(file.size(), 281);
    EXPECT_TRUE(file.startsWith(QByteArray("TDKM\x02\x00", 6)));
    EXPECT_EQ(static_cast<uint8_t>(file[6]) | (static_cast<uint8_t>(file[7]) << 8),
              static_cast<uint16_t>(CRC1632::CRC16(file.mid(8))));

    // Importing into macro 11 asks before replacing, then copies the record and the extension
    // whole, name included.
    pickMacro(10);
    importPath = exportPath;
    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.cmdImport);
    ASSERT_EQ(prompter.texts(), QStringList{QStringLiteral("Aktuelles Makro ersetzen ?")});
    EXPECT_TRUE(macro(10) == macro(3));
    EXPECT_TRUE(extension(10) == extension(3));
    // The grid and the name box show the imported macro; its selector entry
    // keeps its text until the name is edited.
    EXPECT_EQ(w.txtMacroName->text(), QStringLiteral("Kino"));
    EXPECT_EQ(list(StepField::IR1, 0)->selectedValue(), macrofix::kNamedSlot);
    EXPECT_EQ(list(StepField::Interlock12, 1)->selectedValue(), 3);
    EXPECT_EQ(list(StepField::Wait, 7)->selectedValue(), 12);
    EXPECT_EQ(w.cmbMacroSequence->itemText(10), QStringLiteral("Makro11 - Elf"));
    // The import does not set the modified flag.
    EXPECT_FALSE(state->ProjectModified);
}

TEST_F(MacroFiles, ExportFailureIsReportedAsSuch)
{
    frmMacro& w = openWithFiles();
    exportPath = path("missing/kino.dkm");
    clickAt(w.cmdExport);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(
        QStringLiteral("Makro 1 konnte nicht gespeichert werden !\r\nMacro 1 could not be saved !\r\n") +
        exportPath))
        << prompter.messages[0].text.toStdString();
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(QFile::exists(exportPath));
}

TEST_F(MacroFiles, VersionOneFileLeavesTheInterlocks)
{
    fillMacro4();
    // A hand-built version 1 file: header, CRC16 of the raw record, then the record, with no
    // extension.
    QByteArray file("TDKM\x01\x00", 6);
    const QByteArray record = toLeBytes(macro(3));
    LeWriter w16(file);
    w16(CRC1632::CRC16(record));
    file += record;
    importPath = path("alt.dkm");
    ASSERT_TRUE(writeFileBytes(importPath, file));

    // Macro 21's extension is made distinct so the test can prove that a version 1 import leaves
    // it as it was.
    extension(20).Interlock12[1] = 1;
    extension(20).Text = "bleibt";
    const MacroExtension kept = extension(20);
    state->SelectedMacroIndex = 20;
    frmMacro& w = openWithFiles();
    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.cmdImport);
    EXPECT_TRUE(macro(20) == macro(3));
    EXPECT_TRUE(extension(20) == kept);
}

TEST_F(MacroFiles, RefusedAndDeclinedImportsChangeNothing)
{
    fillMacro4();
    const QByteArray good = encodeMacroFile(macro(3), extension(3));
    // Each damaged copy trips one check. The copies are: version byte 3; one payload bit flipped
    // at byte 100, so the CRC fails; a valid header and CRC over only 129 payload bytes, 137 in
    // all; and IR4 of step 6 set to 200.
    QByteArray version3 = good;
    version3[4] = 3;
    QByteArray changed = good;
    changed[100] = static_cast<char>(changed[100] ^ 4);
    QByteArray shortened("TDKM\x02\x00", 6);
    LeWriter w16(shortened);
    w16(CRC1632::CRC16(good.mid(8, 129)));
    shortened += good.mid(8, 129);
    MacroRecord bad = macro(3);
    bad.IR4[5] = 200;

    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } refused[] = {
        {"foreign.dkm", QByteArray("RIFF") + good.mid(4), QStringLiteral("Datei unbekannt !")},
        {"v3.dkm", version3, QStringLiteral("Dateiversion unbekannt !")},
        {"changed.dkm", changed, QStringLiteral("Datei-Checksume simmt nicht !")},
        {"short.dkm", shortened,
         QString::fromUtf8("Dateilänge stimmt nicht (137 statt 281 Byte) !\r\n"
                           "File length does not match (137 instead of 281 bytes) !")},
        {"range.dkm", encodeMacroFile(bad, extension(3)),
         QString::fromUtf8("Ungültiger Wert in der Datei: IR4 (6.) = 200 !\r\nInvalid value in the file: IR4 (6.) = 200 !")},
    };
    frmMacro& w = openWithFiles();
    // An unsaved choice in the grid; every refusal must keep it as well as the project.
    chooseValue(list(StepField::COM1, 4), 2);
    const ProjectData before = data();
    for (const auto& r : refused) {
        importPath = path(r.name);
        ASSERT_TRUE(writeFileBytes(importPath, r.bytes));
        prompter.messages.clear();
        clickAt(w.cmdImport);
        // Each refusal shows one message: its text, then CRLF and the path.
        ASSERT_EQ(prompter.texts(), QStringList{r.text + QStringLiteral("\r\n") + importPath}) << r.name;
        EXPECT_TRUE(data() == before) << r.name;
        EXPECT_EQ(list(StepField::COM1, 4)->selectedValue(), 2) << r.name;
    }

    importPath = path("good.dkm");
    ASSERT_TRUE(writeFileBytes(importPath, good));
    prompter.messages.clear();
    // For a valid file whose replace prompt is answered No, the prompt is the only message.
    prompter.answers = {MsgAnswer::No};
    clickAt(w.cmdImport);
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(data() == before);
}

TEST_F(MacroFiles, CancelledDialogsShowNothing)
{
    frmMacro& w = openWithFiles();
    const ProjectData before = data();
    // A blank export path and an empty import path both count as cancelled. Both dialogs ran, yet
    // no message appears and no file is written.
    exportPath = QStringLiteral("  ");
    importPath.clear();
    clickAt(w.cmdExport);
    clickAt(w.cmdImport);
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(data() == before);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(MacroFiles, AnImportIsUndoneByCancel)
{
    fillMacro4();
    const QByteArray good = encodeMacroFile(macro(3), extension(3));
    importPath = path("kino.dkm");
    ASSERT_TRUE(writeFileBytes(importPath, good));
    ProjectData original = data();
    frmMacro& w = openWithFiles();
    // The first Yes confirms the import and the second confirms Cancel. Cancel then restores the
    // state from before opening, with recomputed CRC8s.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    clickAt(w.cmdImport);
    EXPECT_TRUE(macro(0) == macro(3));
    clickAt(w.Command2);
    ComputeMacroCRC8s(original);
    EXPECT_TRUE(data() == original);
}

} // namespace
