/*
 * Checks the CSV exchange of the 48 user commands: userCommandCsvText writes a header and one line
 * per command, and checkUserCommandCsv judges a file before import. csvImportBuffer and
 * offeredCsvLines pick the lines worth offering, and importUserCommands writes the chosen lines
 * into the commands from an insert position on. Fields are split with GetCsvField and lock times
 * are read with csvLeadingNumber. Import is all or nothing: one bad line among those that would be
 * written refuses the whole import. A round trip through a fixture file must give back the same
 * commands.
 */
#include "usercmd/user_command_csv.h"

#include "model/crc1632.h"
#include "model/hex_text.h"
#include "support/test_files.h"
#include "usercmd/user_command_row.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

namespace {

const QByteArray kHeader = "TALVERO UserCommand;Description;UserCommand Hex\r\n";

QByteArray fixture(const char* name)
{
    // Fixture files are read from the data folder under the tests directory set at build time.
    return readFileBytes(QDir(QStringLiteral(ORDEL_TESTS_DIR "/core/usercmd/data")).filePath(QString::fromLatin1(name)));
}

QList<QByteArray> csvLines(const QByteArray& text)
{
    // Splitting at LF leaves an empty last element when the text ends with a line break, and each
    // line keeps its CR, which is checked and then cut off.
    QList<QByteArray> lines = text.split('\n');
    EXPECT_TRUE(lines.last().isEmpty()) << "the last line ends with CR LF";
    lines.removeLast();
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r')) << line.constData();
        line.chop(1);
    }
    return lines;
}

CsvImportLine line(int number, const char* description, const char* hex, const char* lock)
{
    return {number, description, hex, lock};
}

TEST(UserCommandCsvExport, NewProjectGivesHeaderAndFortyEightEmptyLines)
{
    const auto s = newProjectState();
    const QByteArray text = userCommandCsvText(s->ProjectData.UserCommand);
    const QList<QByteArray> lines = csvLines(text);
    // The header plus 48 command lines; the commands of a new project export as number, two empty
    // fields and lock time 0.
    ASSERT_EQ(lines.size(), 49);
    EXPECT_EQ(lines[0], QByteArray("TALVERO UserCommand;Description;UserCommand Hex"));
    for (int n = 1; n <= 48; ++n)
        EXPECT_EQ(lines[n], QByteArray::number(n) + ";;;0");
    EXPECT_TRUE(offeredCsvLines(csvImportBuffer(text)).isEmpty());
}

TEST(UserCommandCsvExport, WritesTrimmedFieldsWithCommaForSemicolon)
{
    UserCommand uc; // never assigned: NUL texts export as empty fields
    storeUserCommand(uc, 0, {" Licht; an ", "48 65 6c", 5, true, true});
    uc.LockTime[47] = 75;
    const QList<QByteArray> lines = csvLines(userCommandCsvText(uc));
    // The description is trimmed and its semicolon becomes a comma, so it cannot split the field;
    // the hex digits are written compact and in upper case.
    EXPECT_EQ(lines[1], QByteArray("1;Licht, an;48656C;5"));
    EXPECT_EQ(lines[2], QByteArray("2;;;0"));
    EXPECT_EQ(lines[48], QByteArray("48;;;75"));
    // Unassigned text fields hold NUL bytes, and none of them may reach the file.
    EXPECT_FALSE(userCommandCsvText(uc).contains('\0'));
}

struct CheckCase {
    QByteArray text;
    CsvFileCheck expected;
    int message;
};

class CsvFileCheckTable : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CsvFileCheckTable, ChecksHeaderSemicolonAndCr)
{
    const CheckCase& c = GetParam();
    EXPECT_EQ(checkUserCommandCsv(c.text), c.expected) << c.text.constData();
    // csvFileCheckMessage maps Empty and Fine to 0 and each refusal to its own message number.
    EXPECT_EQ(csvFileCheckMessage(c.expected), c.message);
}

// The header must start the file byte for byte, case included, so a byte order mark or a leading
// blank refuses it. A single CR after the header is enough, and a file with LF alone or with
// commas instead of semicolons is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFileCheckTable,
    ::testing::Values(CheckCase{"", CsvFileCheck::Empty, 0},
                      CheckCase{kHeader + "1;A;41;0\r\n", CsvFileCheck::Fine, 0},
                      CheckCase{"TALVERO UserCommand;x\r", CsvFileCheck::Fine, 0},
                      CheckCase{"talvero UserCommand;x\r\n", CsvFileCheck::UnknownFormat, 1201},
                      CheckCase{"\xEF\xBB\xBFTALVERO UserCommand;x\r\n", CsvFileCheck::UnknownFormat, 1201},
                      CheckCase{" TALVERO UserCommand;x\r\n", CsvFileCheck::UnknownFormat, 1201},
                      CheckCase{"TALVERO UserComman", CsvFileCheck::UnknownFormat, 1201},
                      CheckCase{"TALVERO UserCommand,a,b\r\n", CsvFileCheck::NoSemicolon, 1202},
                      CheckCase{"TALVERO UserCommand;a;b\n1;A;41;0\n", CsvFileCheck::NoCr, 1203}));

struct FieldCase {
    const char* line;
    int n;
    const char* expected;
};

class GetCsvFieldTable : public ::testing::TestWithParam<FieldCase> {};

TEST_P(GetCsvFieldTable, SplitsAtSemicolonsAndDropsQuotes)
{
    const FieldCase& c = GetParam();
    // Fields count from 0 and are split at semicolons; quotes are dropped wherever they stand and
    // blanks are kept. A line without any semicolon, or a field number out of range, gives an
    // empty field.
    EXPECT_EQ(GetCsvField(c.line, c.n), QByteArray(c.expected)) << c.line << " / " << c.n;
}

INSTANTIATE_TEST_SUITE_P(Cases, GetCsvFieldTable,
                         ::testing::Values(FieldCase{"1;Licht;41;5", 1, "Licht"},
                                           FieldCase{"1;Licht;41;5", 3, "5"},
                                           FieldCase{"1;Licht;41;5", 4, ""},
                                           FieldCase{"1;Licht;41;5", -1, ""},
                                           FieldCase{"no separator", 0, ""},
                                           FieldCase{"", 0, ""},
                                           FieldCase{"1; Licht ;41", 1, " Licht "},
                                           FieldCase{"1;\"Licht\";\"41\"", 2, "41"},
                                           FieldCase{"1;Zoll \"12\" breit;41", 1, "Zoll 12 breit"},
                                           FieldCase{"1;;41", 1, ""}));

TEST(UserCommandCsvImport, OffersLinesWithHexDigitsOnly)
{
    const QByteArray file = kHeader +
                            "1;Licht;41 42;5\r\n"      // blank inside the digits
                            "2;Ton;4g;5\r\n"           // not hex
                            "\r\n"
                            "   \r\n"
                            "3;\"Quoted\"; \"0d0a\" ;7\r" // CR alone ends a line too
                            "4;Leer;;0\r\n"
                            "5;Kurz;414\r\n"
                            "no fields at all\r\n";
    ASSERT_EQ(checkUserCommandCsv(file), CsvFileCheck::Fine);
    const QList<CsvImportLine> offered = offeredCsvLines(csvImportBuffer(file));
    // Only lines whose hex field, blanks around it aside, holds nothing but hex digits are
    // offered; a blank inside the digits, a non-hex letter, an empty field or a line without
    // fields is passed over.
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].lineNumber, 6);
    EXPECT_EQ(offered[0].description, QByteArray("Quoted"));
    EXPECT_EQ(offered[0].hexText, QByteArray(" 0d0a "));
    EXPECT_EQ(offered[0].lockText, QByteArray("7"));
    EXPECT_EQ(offered[1].lineNumber, 8);
    // An odd number of digits is still offered here; import refuses it later.
    EXPECT_EQ(offered[1].hexText, QByteArray("414"));
    EXPECT_EQ(offered[1].lockText, QByteArray());
}

TEST(UserCommandCsvImport, EntryTextRepeatsTheDescription)
{
    // The entry shows the start of the description, then the description again in a fixed-width
    // column, then the bytes as characters with 00 shown as "|" (48 00 6C gives H|l), and then the
    // lock text.
    EXPECT_EQ(csvImportEntryText(line(2, "Hello", "48006C", "125")),
              QByteArray("Hel Hello                          H|l 125"));
    EXPECT_EQ(csvImportEntryText(line(2, "A", "41", "7")),
              QByteArray("A   A                              A 7"));
}

struct NumberCase {
    const char* text;
    double expected;
};

class LeadingNumberTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberTable, ReadsTheNumberTheTextStartsWith)
{
    EXPECT_DOUBLE_EQ(csvLeadingNumber(GetParam().text), GetParam().expected) << GetParam().text;
}

// Leading blanks and blanks between digits are skipped ("1 2" gives 12), and reading stops at the
// first character that cannot continue the number. An exponent without digits is ignored, and a
// text without digits gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, LeadingNumberTable,
                         ::testing::Values(NumberCase{"60", 60}, NumberCase{"121", 121}, NumberCase{"-5", -5},
                                           NumberCase{"abc", 0}, NumberCase{"", 0}, NumberCase{"12.5", 12.5},
                                           NumberCase{" 7 sek", 7}, NumberCase{"1 2", 12}, NumberCase{".5", 0.5},
                                           NumberCase{"1e1", 10}, NumberCase{"2e", 2}, NumberCase{"+", 0},
                                           NumberCase{"-", 0}, NumberCase{"5;6", 5}));

TEST(UserCommandCsvImport, WritesFromTheInsertPositionOnAndStopsAfterCommand48)
{
    const auto s = newProjectState();
    UserCommand& uc = s->ProjectData.UserCommand;
    storeUserCommand(uc, 45, {"bleibt", "01 02", 3, false, false});
    const UserCommand before = uc;
    const QList<CsvImportLine> chosen{line(2, "Eins", " 0d0a ", "12.5"), line(3, "Zwei", "41", "13.5"),
                                      line(4, "Drei", "42", "x"), line(5, "Vier", "43", "-5"),
                                      line(6, "Fünf", "zz", "999")};
    // Insert position 46 leaves room for two commands, so only the first two chosen lines are
    // written; the rest are neither written nor checked, which is why "zz" and 999 do not refuse
    // the import.
    const CsvImportResult result = importUserCommands(uc, 46, chosen);
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(result.refusal.isEmpty());
    // The hex field is trimmed and stored compact and upper case as four digits, with the CRC-8 of
    // the bytes 0D 0A.
    EXPECT_EQ(uc.HexData[46].trimmedRight(), QByteArray("0D0A"));
    EXPECT_EQ(uc.HexLength[46], 4);
    EXPECT_EQ(uc.Crc8[46], 0x08);
    // Lock times round half to even: 12.5 gives 12 and 13.5 gives 14.
    EXPECT_EQ(uc.LockTime[46], 12);
    EXPECT_EQ(uc.Description[46].trimmedRight(), QByteArray("Eins"));
    EXPECT_EQ(uc.HexData[47].trimmedRight(), QByteArray("41"));
    EXPECT_EQ(uc.LockTime[47], 14);
    EXPECT_EQ(uc.Com1Enable[46], before.Com1Enable[46]) << "port enables are left to the editor";
    for (int k = 0; k < 46; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_EQ(uc.HexData[i], before.HexData[i]) << k;
        EXPECT_EQ(uc.Description[i], before.Description[i]) << k;
    }
}

TEST(UserCommandCsvImport, LockTimesOfZeroToSixty)
{
    UserCommand uc;
    const QList<CsvImportLine> chosen{line(2, "a", "41", "60"),   line(3, "b", "41", "60.5"),
                                      line(4, "c", "41", "-5"),   line(5, "d", "41", "abc"),
                                      line(6, "e", "41", "0.4"),  line(7, "f", "41", "")};
    ASSERT_TRUE(importUserCommands(uc, 0, chosen).written);
    // After rounding, times are held to 0 to 60: 60.5 still gives 60, while -5, 0.4, text and an
    // empty field all give 0.
    const int expected[] = {60, 60, 0, 0, 0, 0};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(uc.LockTime[static_cast<std::size_t>(k)], expected[k]) << k;
}

TEST(UserCommandCsvImport, TwentyEightBytesFit)
{
    UserCommand uc;
    const QByteArray digits = QByteArray("A5").repeated(28);
    ASSERT_TRUE(importUserCommands(uc, 0, {line(2, "voll", digits.constData(), "1")}).written);
    EXPECT_EQ(uc.HexLength[0], 56);
    EXPECT_EQ(uc.HexData[0].trimmedRight(), digits);
}

struct RefusalCase {
    const char* hex;
    const char* lock;
    const char* german;
    const char* english;
};

class ImportRefusalTable : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ImportRefusalTable, RefusesTheWholeImportNamingTheLine)
{
    const RefusalCase& c = GetParam();
    const auto s = newProjectState();
    UserCommand& uc = s->ProjectData.UserCommand;
    const UserCommand before = uc;
    const QList<CsvImportLine> chosen{line(2, "gut", "41", "1"), line(9, "schlecht", c.hex, c.lock)};
    const CsvImportResult result = importUserCommands(uc, 0, chosen);
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.refusal.startsWith(QStringLiteral("Zeile 9: ") + QString::fromUtf8(c.german)))
        << result.refusal.toStdString();
    EXPECT_TRUE(result.refusal.contains(QStringLiteral("Line 9: ") + QString::fromUtf8(c.english)))
        << result.refusal.toStdString();
    EXPECT_EQ(uc, before) << "nothing is written, not even the good line";
}

// Twenty-nine bytes, three digits and lock times above 60 are refused. 1e99999 is beyond what a
// double holds, and it is refused as a lock time as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRefusalTable,
    ::testing::Values(RefusalCase{"A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5", "1",
                                  "Befehl länger als 28 Byte", "command longer than 28 bytes"},
                      RefusalCase{"414", "1", "ungerade Anzahl Hex-Zeichen", "odd number of hex digits"},
                      RefusalCase{"41", "61", "Sperrzeit 61 sek grösser als 60 sek", "lock time 61 s greater"},
                      RefusalCase{"41", "121", "Sperrzeit 121 sek", "lock time 121 s"},
                      RefusalCase{"41", "1e99999", "Sperrzeit", "lock time"}));

TEST(UserCommandCsvImport, LinesBeyondCommand48AreNotChecked)
{
    UserCommand uc;
    // Starting at index 47 only one line fits; the second line, with odd digits and lock time 999,
    // is skipped unchecked.
    const CsvImportResult result =
        importUserCommands(uc, 47, {line(2, "letzter", "41", "1"), line(3, "zu viel", "414", "999")});
    EXPECT_TRUE(result.written);
    EXPECT_EQ(uc.HexData[47].trimmedRight(), QByteArray("41"));
}

TEST(UserCommandCsvImport, NothingChosenWritesNothing)
{
    UserCommand uc;
    const UserCommand before = uc;
    // An empty choice, or an insert position outside 0 to 47, writes nothing and reports nothing
    // written.
    EXPECT_FALSE(importUserCommands(uc, 0, {}).written);
    EXPECT_FALSE(importUserCommands(uc, 48, {line(2, "x", "41", "1")}).written);
    EXPECT_FALSE(importUserCommands(uc, -1, {line(2, "x", "41", "1")}).written);
    EXPECT_EQ(uc, before);
}

TEST(UserCommandCsvRoundTrip, ThreeLineFileComesBackAsWritten)
{
    const QByteArray file = fixture("three_commands.csv");
    ASSERT_EQ(checkUserCommandCsv(file), CsvFileCheck::Fine);
    const QList<CsvImportLine> offered = offeredCsvLines(csvImportBuffer(file));
    ASSERT_EQ(offered.size(), 3);

    const auto s = newProjectState();
    UserCommand& uc = s->ProjectData.UserCommand;
    ASSERT_TRUE(importUserCommands(uc, 0, offered).written);
    // The CRC-8 of the third command is taken over its bytes, here "Ton" and a trailing zero byte.
    EXPECT_EQ(uc.Crc8[2], CRC1632::CRC8(QByteArray("Ton\0", 4)));

    const QByteArray exported = userCommandCsvText(uc);
    EXPECT_TRUE(exported.startsWith(file)) << exported.left(200).constData();
    const QList<QByteArray> lines = csvLines(exported);
    ASSERT_EQ(lines.size(), 49);
    EXPECT_EQ(lines[4], QByteArray("4;;;0"));

    // Read back into a second project: the same commands.
    const auto again = newProjectState();
    // Importing the export into a fresh project must give equal commands, so nothing is lost or
    // changed in either direction.
    ASSERT_TRUE(importUserCommands(again->ProjectData.UserCommand, 0, offeredCsvLines(csvImportBuffer(exported)))
                    .written);
    EXPECT_EQ(again->ProjectData.UserCommand, uc);
}

} // namespace
