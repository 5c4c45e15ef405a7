/*
 * Tests the exchange of IR codes through .irc files made of fixed 273-byte records: one header
 * record, then one record per code. Export builds the bytes from the project's IR slots, and only
 * slots with a non-blank function text get a record. Import reads a file into an IrcImportTable,
 * and a failed import leaves the table as it was. From that table, rows give texts, previews and
 * codes that CopyIrcRow writes into a slot. The ImportIrcFile overload without a table uses a
 * process-wide table that resetIrcImportTable empties.
 */
#include "base/byte_io.h"
#include "support/fake_prompter.h"
#include "support/kept_language_table.h"
#include "ir/ir_code_record.h"
#include "ir/irc_exchange.h"
#include "ir_test_data.h"
#include "model/project_data.h"
#include "support/test_files.h"
#include "text/message_texts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace ordel;
using ordel::test::exampleRecord;
using ordel::test::FakePrompter;
using ordel::test::hexBytes;
using ordel::test::makeNoFilePaths;
using ordel::test::NoFilePath;
using ordel::test::readFileBytes;
using ordel::test::writeFileBytes;

namespace {

// A fixed time of export, so the date and time written into the header can be compared exactly.
const QDateTime kWhen(QDate(2024, 12, 31), QTime(23, 59, 58));

class IrcFile : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultMessages(true); }
    test::KeptLanguageTable keptTexts;

    // Slot index k is cast to size_t to index the slot array.
    IrCodeSlot& slot(int k) { return data->IrCodeSlot[static_cast<std::size_t>(k)]; }
    void name(int k, const char* model, const char* function)
    {
        slot(k).ModelText = model;
        slot(k).FunctionText = function;
    }
    QString path(const char* file) const { return dir.filePath(QString::fromLatin1(file)); }
    static QByteArray record(const QByteArray& file, int n)
    {
        // Record n counts from 1, and record 1 is the header.
        return file.mid((n - 1) * kIrcRecordSize, kIrcRecordSize);
    }

    // A file of the given header followed by the given records.
    static QByteArray fileOf(const IrcFileHeader& header, const QList<IrcFileRecord>& records)
    {
        // Record 1 of the file is the header.
        QByteArray out = toLeBytes(header);
        for (const IrcFileRecord& r : records)
            out += toLeBytes(r);
        return out;
    }
    static IrcFileHeader foreignHeader(const char* source)
    {
        IrcFileHeader h;
        h.Maker = "  Other Maker ";
        h.Source = source;
        h.DeviceType = "Box";
        h.ExportDate = "01.02.2023";
        h.Magic = "IRC_";
        return h;
    }
    // A size of -1 writes the code's own length; any other value is written as given, even when it
    // does not match the code (250, or a blank 0x20).
    static IrcFileRecord codeRecord(const char* codeName, const QByteArray& code, int size = -1)
    {
        IrcFileRecord r;
        r.CodeName = codeName;
        r.CodeSize = static_cast<uint8_t>(size < 0 ? code.size() : size);
        // The field is filled with blanks first, so the bytes behind the code stay blank, as
        // export pads them.
        r.CodeBytes.fill(' ');
        std::copy(code.begin(), code.end(), r.CodeBytes.begin());
        return r;
    }

    std::unique_ptr<ProjectData> data = std::make_unique<ProjectData>();
    std::unique_ptr<IrcImportTable> table = std::make_unique<IrcImportTable>();
    FakePrompter prompts;
    QTemporaryDir dir;
};

TEST_F(IrcFile, ExportWritesHeaderAndOneRecordPerNamedSlot)
{
    // Only slots 0 and 5 have a function text, so the file holds the header and two records; slot
    // 1 is passed over.
    name(0, "TV-Model", "Power");
    SetIRCodeBytes(*data, 0, exampleRecord());
    name(1, "Model only", "");
    SetIRCodeBytes(*data, 1, exampleRecord());
    name(5, "", "  Mute  ");

    const QByteArray file = IrcFileBytes(*data, kWhen);
    ASSERT_EQ(file.size(), 3 * kIrcRecordSize);

    const QByteArray header = record(file, 1);
    // Header layout: maker in 0..29, blanks, device type in 33..62, source in 63..92, an 80-byte
    // note, a 20-byte date field, a two-byte value, magic, file name, a 20-byte device field and
    // 42 blanks up to byte 273.
    EXPECT_EQ(header.mid(0, 30), QByteArray("TALVERO GmbH Germany").leftJustified(30, ' '));
    EXPECT_EQ(header.mid(30, 3), QByteArray("   "));
    EXPECT_EQ(header.mid(33, 30), QByteArray("Varnelux").leftJustified(30, ' '));
    EXPECT_EQ(header.mid(63, 30), QByteArray("Dalvo/Kesto with IRControl").leftJustified(30, ' '));
    EXPECT_TRUE(header.mid(93, 80).startsWith("Data is from ZEV Export "));
    EXPECT_TRUE(header.mid(93, 80).contains("23:59:58\r\nDo not remove this line ZEV EXPORT"));
    EXPECT_EQ(header.mid(173, 20), QByteArray("31.12.2024 IRC").leftJustified(20, ' '));
    EXPECT_EQ(header.mid(193, 2), hexBytes("02 00"));
    EXPECT_EQ(header.mid(195, 4), QByteArray("IRC_"));
    EXPECT_EQ(header.mid(199, 12), QByteArray("DalvKest.irc"));
    EXPECT_EQ(header.mid(211, 20), QByteArray("Varnelux").leftJustified(20, ' '));
    EXPECT_EQ(header.mid(231, 42), QByteArray(42, ' '));

    const QByteArray power = record(file, 2);
    // A record starts with 30 bytes of code name: model text padded to 14 and function text to 16.
    // Two zero bytes and the code size byte (46 here) follow.
    EXPECT_EQ(power.left(33), QByteArray("TV-Model      Power").leftJustified(30, ' ') + hexBytes("00 00 2E"));
    EXPECT_EQ(power.mid(33, 46), exampleRecord());
    EXPECT_EQ(power.mid(79, 184), QByteArray(184, ' '));
    // After the 33 name and size bytes come 230 blank-padded code bytes and 10 zero bytes, 273 in
    // all.
    EXPECT_EQ(power.mid(263), QByteArray(10, '\0'));

    // A named slot without a code: blank size and blank code bytes.
    const QByteArray mute = record(file, 3);
    // The function text is trimmed before padding, and a slot without code gets a blank (0x20) as
    // its size.
    EXPECT_EQ(mute.left(33), QByteArray(14, ' ') + QByteArray("Mute").leftJustified(16, ' ') + hexBytes("00 00 20"));
    EXPECT_EQ(mute.mid(33, 230), QByteArray(230, ' '));
}

TEST_F(IrcFile, ExportWritesTheStoredCodeLength)
{
    // A code taken from a foreign file need not start with its own length.
    QByteArray code = exampleRecord() + "ABCD";
    name(2, "M", "F");
    SetIRCodeBytes(*data, 2, code);
    name(3, "M", "Damaged");
    slot(3).Code.fill(0x44);
    // A CodeLength of 240 is above the 230-byte field, so export writes 230 as the size.
    slot(3).CodeLength = 240;

    const QByteArray file = IrcFileBytes(*data, kWhen);
    EXPECT_EQ(static_cast<uint8_t>(record(file, 2)[32]), 50);
    EXPECT_EQ(record(file, 2).mid(33, 50), code);
    EXPECT_EQ(static_cast<uint8_t>(record(file, 3)[32]), 230);
    EXPECT_EQ(record(file, 3).mid(33, 230), QByteArray(230, 0x44));
}

TEST_F(IrcFile, NothingNamedWritesNoFile)
{
    // A function text of only blanks counts as unnamed, so no slot qualifies.
    name(0, "Model", "   ");
    SetIRCodeBytes(*data, 0, exampleRecord());
    EXPECT_TRUE(IrcFileBytes(*data, kWhen).isEmpty());

    const QString target = path("keep.irc");
    ASSERT_TRUE(writeFileBytes(target, "old contents"));
    // With nothing to export, the old file is left as it was, no new file is made and no message
    // is shown.
    EXPECT_FALSE(ExportIrcFile(*data, target));
    EXPECT_EQ(readFileBytes(target), QByteArray("old contents"));
    EXPECT_FALSE(ExportIrcFile(*data, path("new.irc")));
    EXPECT_FALSE(QFile::exists(path("new.irc")));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(IrcFile, ExportReplacesALongerFileWhole)
{
    const QString target = path("codes.irc");
    // Ten records of junk; the export has to truncate the file, not write over its front.
    ASSERT_TRUE(writeFileBytes(target, QByteArray(10 * kIrcRecordSize, 'x')));
    name(9, "A", "B");
    ASSERT_TRUE(ExportIrcFile(*data, target));
    EXPECT_EQ(readFileBytes(target).size(), 2 * kIrcRecordSize);
    ASSERT_TRUE(ImportIrcFile(target, *table));
    EXPECT_EQ(table->IrcReadCount, 1);
}

TEST_F(IrcFile, ExportFailureIsReported)
{
    name(0, "A", "B");
    // Writing into a folder that does not exist fails with one critical message titled Error.
    EXPECT_FALSE(ExportIrcFile(*data, path("missing-folder/codes.irc")));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Error"));
    EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(prompts.messages[0].text.isEmpty());
}

TEST_F(IrcFile, OwnFileRoundTrip)
{
    name(0, "A Long Model Name", "Volume Up Fast 1");
    SetIRCodeBytes(*data, 0, exampleRecord());
    name(40, "", "Power");
    QByteArray full;
    // All 230 code bytes are used, each i*7 cut to a byte, so every position of the field is
    // checked.
    for (int i = 0; i < kIrCodeBytes; ++i)
        full.append(static_cast<char>(i * 7));
    SetIRCodeBytes(*data, 40, full);
    name(95, "Amp", "NoCode");

    const QString file = path("round.irc");
    ASSERT_TRUE(ExportIrcFile(*data, file));
    ASSERT_TRUE(ImportIrcFile(file, *table));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_TRUE(IsOwnIrcFile(table->IrcHeader));
    ASSERT_EQ(table->IrcReadCount, 3);
    // The total counts the header too: three records plus the header make 4.
    EXPECT_EQ(table->IrcRecordTotal, 4);

    const IrcRowTexts first = IrcImportRowTexts(*table, 0);
    EXPECT_EQ(first.Text, QByteArray("A Long Model")); // cut to 13 by the format
    EXPECT_EQ(first.Text2, QByteArray("Volume Up Fast 1"));
    EXPECT_EQ(IrcImportRowTexts(*table, 1).Text, QByteArray());
    EXPECT_EQ(IrcImportRowTexts(*table, 1).Text2, QByteArray("Power"));

    auto copy = std::make_unique<ProjectData>();
    // Row 2 is the slot without code and gives an empty code.
    for (int row = 0; row < 3; ++row)
        ASSERT_TRUE(CopyIrcRow(*copy, *table, row, row));
    EXPECT_EQ(GetIRCodeBytes(*copy, 0), exampleRecord());
    EXPECT_EQ(GetIRCodeBytes(*copy, 1), full);
    EXPECT_EQ(GetIRCodeBytes(*copy, 2), QByteArray());
}

TEST_F(IrcFile, HeaderOnlyFileGivesAnEmptyList)
{
    name(0, "A", "B");
    // The first record of an export is a header that alone is a valid file.
    const QByteArray header = IrcFileBytes(*data, kWhen).left(kIrcRecordSize);
    ASSERT_EQ(ParseIrcFile(header, *table), IrcParseError::None);
    EXPECT_EQ(table->IrcReadCount, 0);
    // A file of just the header holds no code rows but still counts one record.
    EXPECT_EQ(table->IrcRecordTotal, 1);
    EXPECT_EQ(IrcInfoCaption(table->IrcHeader),
              QStringLiteral(" TALVERO GmbH Germany Dalvo/Kesto with IRControl (Varnelux)   31.12.2024 IRC"));
}

TEST_F(IrcFile, RecordCountLimitAndPartialRecord)
{
    const IrcFileHeader header = foreignHeader("Remote DB");
    QList<IrcFileRecord> records;
    for (int i = 0; i < 255; ++i)
        records << codeRecord(QByteArray::number(i).constData(), exampleRecord());
    QByteArray bytes = fileOf(header, records);

    // 272 bytes behind the 255 records are one short of a record and are ignored.
    ASSERT_EQ(ParseIrcFile(bytes + QByteArray(272, 'p'), *table), IrcParseError::None);
    EXPECT_EQ(table->IrcReadCount, 255);
    EXPECT_EQ(IrcImportRowTexts(*table, 254).Text2, QByteArray("254"));

    // One record more does not fit; the tables keep the file read before.
    const QString file = path("too-many.irc");
    // A 256th record exceeds the 255 rows the table takes, so the import fails.
    ASSERT_TRUE(writeFileBytes(file, bytes + toLeBytes(codeRecord("256", exampleRecord()))));
    EXPECT_FALSE(ImportIrcFile(file, *table));
    // The failed import kept the 255 rows read before, not a partial list.
    EXPECT_EQ(table->IrcReadCount, 255);
    EXPECT_EQ(IrcImportRowTexts(*table, 0).Text2, QByteArray("0"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Error"));
    // The error message ends with CR LF and the file path.
    EXPECT_TRUE(prompts.messages[0].text.endsWith(QStringLiteral("\r\n") + file));
}

TEST_F(IrcFile, PartialTrailingRecordIsIgnored)
{
    const QByteArray bytes = fileOf(foreignHeader("X"), {codeRecord("One", exampleRecord())});
    ASSERT_EQ(ParseIrcFile(bytes + QByteArray(100, 'z'), *table), IrcParseError::None);
    EXPECT_EQ(table->IrcReadCount, 1);
    // An entry past the one read record stays default after the 100 trailing bytes.
    EXPECT_EQ(table->IrcRecords[2], IrcFileRecord{});
}

struct LoadFailureCase {
    const char* name;
    QByteArray contents; // empty: no file at all
    QString message;
};

// Each case first fills the table with one row named Old, then imports a file that fails.
class IrcLoadFailure : public IrcFile, public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(IrcLoadFailure, ReportsAndKeepsTheTables)
{
    const QString file = path("in.irc");
    // An empty contents field writes no file, so the path does not exist.
    if (!GetParam().contents.isEmpty()) {
        ASSERT_TRUE(writeFileBytes(file, GetParam().contents));
    }
    ASSERT_EQ(ParseIrcFile(fileOf(foreignHeader("Kept"), {codeRecord("Old", "x")}), *table), IrcParseError::None);

    EXPECT_FALSE(ImportIrcFile(file, *table));
    ASSERT_EQ(prompts.messages.size(), 1);
    // The message is the case's reason, then CR LF and the path.
    EXPECT_EQ(prompts.messages[0].text, GetParam().message + QStringLiteral("\r\n") + file);
    EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(IrcImportRowTexts(*table, 0).Text2, QByteArray("Old"));
    // IrcLoadFailedText gives the general load failure text followed by the path.
    EXPECT_EQ(IrcLoadFailedText(file), QStringLiteral("Datei konnte nicht geladen werden !\r\n") + file);
}

TEST_F(IrcFile, AnythingButAFileIsRefusedWithItsReason)
{
    ASSERT_EQ(ParseIrcFile(fileOf(foreignHeader("Kept"), {codeRecord("Old", "x")}), *table), IrcParseError::None);
    // makeNoFilePaths gives paths that are not readable regular files; each has a name in what and
    // an expected reason.
    for (const NoFilePath& p : makeNoFilePaths(dir.path())) {
        prompts.messages.clear();
        EXPECT_FALSE(ImportIrcFile(p.path, *table)) << p.what;
        ASSERT_EQ(prompts.messages.size(), 1) << p.what;
        // A dangling link counts as a missing file; every other case gets the two-language read
        // failure, the path and the reason.
        if (std::string(p.what) == "dangling link")
            EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Datei nicht gefunden !\r\n") + p.path);
        else
            EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Datei kann nicht gelesen werden !\r\n"
                                                               "The file cannot be read !\r\n") +
                                                    p.path + QStringLiteral("\r\n") + p.reason)
                << p.what;
        EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Critical) << p.what;
    }
    EXPECT_EQ(IrcImportRowTexts(*table, 0).Text2, QByteArray("Old"));
}

IrcFileHeader wrongMagic()
{
    IrcFileHeader h;
    h.Magic = "IRC-";
    return h;
}

INSTANTIATE_TEST_SUITE_P(
    Table, IrcLoadFailure,
    ::testing::Values(LoadFailureCase{"missing", QByteArray(), QStringLiteral("Datei nicht gefunden !")},
                      LoadFailureCase{"one byte short", QByteArray(272, ' '),
                                      QString::fromUtf8("Dateigrösse stimmt nicht !")},
                      LoadFailureCase{"wrong magic", toLeBytes(wrongMagic()), QStringLiteral("DateiType unbekannt!")}));

TEST_F(IrcFile, ForeignFileRowsNameMakerAndSource)
{
    const QByteArray bytes =
        fileOf(foreignHeader(" dalvo remote set"), {codeRecord("  Channel Up  ", exampleRecord())});
    ASSERT_EQ(ParseIrcFile(bytes, *table), IrcParseError::None);
    EXPECT_FALSE(IsOwnIrcFile(table->IrcHeader));
    const IrcRowTexts texts = IrcImportRowTexts(*table, 0);
    // Maker and source are trimmed and joined with one blank; the code name is trimmed too.
    EXPECT_EQ(texts.Text, QByteArray("Other Maker dalvo remote set"));
    EXPECT_EQ(texts.Text2, QByteArray("Channel Up"));
    // The caption is maker, source, the device type in parentheses, then the date field after
    // three blanks.
    EXPECT_EQ(IrcInfoCaption(table->IrcHeader), QStringLiteral(" Other Maker dalvo remote set (Box)   01.02.2023"));

    // The header source decides whether a file is own: the source above is foreign, while this
    // blank-led one is own.
    IrcFileHeader own = foreignHeader("  Dalvo-compatible");
    EXPECT_TRUE(IsOwnIrcFile(own));
}

TEST_F(IrcFile, CaptionsAndPreview)
{
    EXPECT_EQ(IrcFileCaption(QStringLiteral("/home/u/codes.irc")),
              QStringLiteral(" Import IRC-Datei:  '/home/u/codes'"));
    EXPECT_EQ(IrcFileCaption(QStringLiteral("a.ir")), QStringLiteral(" Import IRC-Datei:  'a.ir'"));
    // Row captions count from 1.
    EXPECT_EQ(IrcImportRowCaption(0), QStringLiteral("IR Command 1"));
    EXPECT_EQ(IrcExportResultText(true, QStringLiteral("/x.irc")),
              QStringLiteral("Datei wurde gespeichert !\r\n/x.irc"));
    EXPECT_EQ(IrcExportResultText(false, QStringLiteral("/x.irc")),
              QStringLiteral("Datei konnte nicht gespeichert werden !\r\n/x.irc"));
    EXPECT_EQ(IrcReplaceQuestion("  Power  "), QStringLiteral("Eintrag 'Power' ersetzen ?"));

    ASSERT_EQ(ParseIrcFile(fileOf(foreignHeader("X"), {codeRecord("A", hexBytes("2E 7E 06"))}), *table),
              IrcParseError::None);
    const QByteArray preview = IrcPreviewText(*table, 0);
    // The preview shows each of the 230 code bytes as hex and a blank, ten to a line with CR LF.
    // The three-byte code is followed by the blank padding (20).
    EXPECT_TRUE(preview.startsWith("2E 7E 06 20 20 20 20 20 20 20 \r\n20 "));
    EXPECT_EQ(preview.count("\r\n"), 23); // 230 bytes, ten a line
    // There is no row 1, so its preview is empty.
    EXPECT_TRUE(IrcPreviewText(*table, 1).isEmpty());
}

TEST_F(IrcFile, CopyRules)
{
    QByteArray big(kIrCodeBytes, 'q');
    const QByteArray bytes = fileOf(foreignHeader("Set"), {codeRecord("Power", exampleRecord()),
                                                           codeRecord("NoCode", QByteArray(), ' '),
                                                           codeRecord("Big", big, 250)});
    ASSERT_EQ(ParseIrcFile(bytes, *table), IrcParseError::None);

    name(10, "Old", "Old");
    SetIRCodeBytes(*data, 10, QByteArray(60, 'o'));
    slot(10).LearnMode = 4;
    slot(10).LockTime = 7;
    slot(10).Repeat = 60;

    IrcRowTexts texts;
    ASSERT_TRUE(CopyIrcRow(*data, *table, 0, 10, &texts));
    EXPECT_EQ(GetIRCodeBytes(*data, 10), exampleRecord());
    // Copying sets LearnMode to 1 but keeps LockTime and Repeat from the slot.
    EXPECT_EQ(slot(10).LearnMode, 1);
    EXPECT_EQ(slot(10).LockTime, 7);
    EXPECT_EQ(slot(10).Repeat, 60);
    EXPECT_EQ(texts.Text, QByteArray("Other Maker Set"));
    EXPECT_EQ(texts.Text2, QByteArray("Power"));
    EXPECT_EQ(slot(10).FunctionText.trimmedRight(), QByteArray("Old")); // texts reach the slot through the row

    // A record without code gives its texts and an empty code, never the blanks.
    ASSERT_TRUE(CopyIrcRow(*data, *table, 1, 10, &texts));
    // A blank size byte is read as no code, so CodeLength becomes 0 and not 32.
    EXPECT_EQ(slot(10).CodeLength, 0);
    EXPECT_EQ(texts.Text2, QByteArray("NoCode"));

    // A size above the field copies the whole field.
    ASSERT_TRUE(CopyIrcRow(*data, *table, 2, 11));
    EXPECT_EQ(GetIRCodeBytes(*data, 11), big);

    // Rows the tables do not hold change nothing.
    const ProjectData before = *data;
    // Rows -1 and 3 are outside the three rows read, and slot 96 is past the last slot.
    EXPECT_FALSE(CopyIrcRow(*data, *table, -1, 10, &texts));
    EXPECT_FALSE(CopyIrcRow(*data, *table, 3, 10, &texts));
    EXPECT_FALSE(CopyIrcRow(*data, *table, 0, 96, &texts));
    auto empty = std::make_unique<IrcImportTable>();
    EXPECT_FALSE(CopyIrcRow(*data, *empty, 0, 10, &texts));
    EXPECT_TRUE(*data == before);

    // Copy-all takes only rows that hold a code.
    EXPECT_TRUE(CopyAllTakesIrcRow(*table, 0));
    EXPECT_FALSE(CopyAllTakesIrcRow(*table, 1)); // no code
    EXPECT_FALSE(CopyAllTakesIrcRow(*table, 3));
}

TEST_F(IrcFile, CopyAllPassesOverRowsWithoutModelText)
{
    // In an own file the model text is the front of the code name.
    IrcFileHeader own = foreignHeader("Dalvo/Kesto with IRControl");
    ASSERT_EQ(ParseIrcFile(fileOf(own, {codeRecord("              Power", exampleRecord()),
                                        codeRecord("TV            Power", exampleRecord())}),
                           *table),
              IrcParseError::None);
    // The first record's first 14 bytes are blank, so it has no model text and copy-all skips it.
    EXPECT_FALSE(CopyAllTakesIrcRow(*table, 0));
    EXPECT_TRUE(CopyAllTakesIrcRow(*table, 1));
}

TEST_F(IrcFile, ProcessWideTablesStartEmpty)
{
    // Empties the process-wide table so that the test does not depend on earlier tests.
    resetIrcImportTable();
    EXPECT_EQ(ircImportTable().IrcReadCount, 0);
    const QString file = path("p.irc");
    ASSERT_TRUE(writeFileBytes(file, fileOf(foreignHeader("X"), {codeRecord("A", exampleRecord())})));
    // This overload reads into the process-wide table returned by ircImportTable.
    ASSERT_TRUE(ImportIrcFile(file));
    EXPECT_EQ(ircImportTable().IrcReadCount, 1);
    resetIrcImportTable();
    EXPECT_EQ(ircImportTable().IrcReadCount, 0);
}

} // namespace
