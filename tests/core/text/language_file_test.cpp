/*
 * Tests the tab-separated language file and its loader. The pieces are checked one at a time:
 * cutting one field with its quotes removed, the upper-case [CRLF] marker, and the strict
 * text-number parser with half-to-even rounding. The loader tests write bytes into a temporary
 * folder through write() and load them into the fixture's own table. They check which column is
 * chosen and where it falls back to, which lines are counted as skipped, and that every failed
 * load resets languageId to 0 and keeps earlier texts. The last tests use the process-wide table
 * through resetLanguageTable, a program-folder override and LanguageText, and clear the override
 * afterwards.
 */
#include "base/program_files.h"
#include "text/language_file.h"
#include "text/language_text.h"
#include "support/kept_language_table.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

using namespace ordel;
using namespace ordel::test;

namespace {

// Field 0 holds the text number and field 1 the key; language id N reads field N + 1. So language
// 1 reads field 2 (Deutsch), 2 reads field 3 (English) and 3 reads field 4 (Francais). Field 2 is
// the fallback for every language.
const QByteArray kHeader = "Nr\tKey\tDeutsch\tEnglish\tFrancais\tItaliano\tEspanol\r\n";

class LanguageFileTest : public ::testing::Test {
protected:
    // Stops the test before write() can aim at a folder that was never created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A failed write fails the test but still returns the path. The default name is the one the
    // process-wide lookup finds in the program folder.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("Language.dat"))
    {
        const QString path = dir.filePath(name);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(writeFileBytes(path, bytes));
        return path;
    }

    // Held for the whole test next to the fixture's table; the process-wide tests rely on it while
    // they reset the shared table.
    KeptLanguageTable keptTexts;
    // QTemporaryDir removes the folder and everything written into it when the fixture is
    // destroyed.
    QTemporaryDir dir;
    // Each test starts with an empty table of its own, apart from what the test sets itself.
    LanguageTable table;
};

// ---------------------------------------------------------------- GetTabField

struct FieldCase {
    // The line to cut, the zero-based field index, and the field expected after quotes are
    // removed.
    QString line;
    int field;
    QString expected;
};

// A line with no tab has no fields at all, so even field 0 is empty. An index past the last tab or
// below zero also gives an empty field. Every double quote is dropped and blanks stay, so the
// field "q"uo"ted" with its surrounding blanks becomes " quoted ".
TEST(GetTabField, CutsOneFieldAndRemovesQuotes)
{
    const FieldCase cases[] = {
        {QStringLiteral("a\tb"), 0, QStringLiteral("a")},
        {QStringLiteral("a\tb"), 1, QStringLiteral("b")},
        {QStringLiteral("a\tb"), 2, QString()},
        {QStringLiteral("a\tb"), -1, QString()},
        {QStringLiteral("no tab"), 0, QString()},
        {QStringLiteral("no tab"), 1, QString()},
        {QString(), 0, QString()},
        {QStringLiteral("a\t\tc"), 1, QString()},
        {QStringLiteral("a\t\tc"), 2, QStringLiteral("c")},
        {QStringLiteral("a\tb\t"), 2, QString()},
        {QStringLiteral("\"x\"\t \"q\"uo\"ted\" "), 1, QStringLiteral(" quoted ")},
        {QStringLiteral("\"1\"\t"), 0, QStringLiteral("1")},
    };
    // The line and the field index are printed with a failure, since the cases share a single
    // assertion.
    for (const FieldCase& c : cases)
        EXPECT_EQ(GetTabField(c.line, c.field), c.expected) << c.line.toStdString() << " field " << c.field;
}

// Matching is exact and runs left to right. In "[CR[CRLF]LF]" only the inner marker is replaced,
// and the "[CR" and "LF]" left around it are not joined into a new marker.
TEST(ExpandCrLfMarker, OnlyTheUpperCaseMarkerBecomesALineBreak)
{
    EXPECT_EQ(ExpandCrLfMarker(QStringLiteral("a[CRLF]b[CRLF]")), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(ExpandCrLfMarker(QStringLiteral("a[crlf]b[CrLf]")), QStringLiteral("a[crlf]b[CrLf]"));
    EXPECT_EQ(ExpandCrLfMarker(QStringLiteral("[CR[CRLF]LF]")), QStringLiteral("[CR\r\nLF]"));
}

// ------------------------------------------------------------- text numbers

TEST(ParseTextIndex, StrictNumberRoundedHalfToEven)
{
    // One field as read from the file, the kind the parser should report, and the number, which is
    // checked only for Valid.
    struct Case {
        const char* field;
        TextIndex::Kind kind;
        int value;
    };
    // Valid numbers run from 0 to 1300. Exact halves round to the even number: 12.5 gives 12, 13.5
    // gives 14, 1300.5 gives 1300 and -0.5 gives 0. Anything above a half rounds up, however small
    // the excess. The range is checked after rounding, so 1300.6 becomes 1301 and -0.6 becomes -1,
    // and both are out of range. Outer blanks, leading zeros and a single plus sign are accepted.
    const Case cases[] = {
        {"0", TextIndex::Valid, 0},
        {"905", TextIndex::Valid, 905},
        {"  905  ", TextIndex::Valid, 905},
        {"+7", TextIndex::Valid, 7},
        {"0007", TextIndex::Valid, 7},
        {"12.5", TextIndex::Valid, 12},
        {"13.5", TextIndex::Valid, 14},
        {"12.51", TextIndex::Valid, 13},
        {"12.500000000000000000001", TextIndex::Valid, 13},
        {"12.49999", TextIndex::Valid, 12},
        {"1300.5", TextIndex::Valid, 1300},
        {"-0.4", TextIndex::Valid, 0},
        {"-0.5", TextIndex::Valid, 0},
        {"1300.6", TextIndex::OutOfRange, 0},
        {"1301", TextIndex::OutOfRange, 0},
        {"-1", TextIndex::OutOfRange, 0},
        {"-0.6", TextIndex::OutOfRange, 0},
        {"32768", TextIndex::OutOfRange, 0},
        {"99999999999999999999999999", TextIndex::OutOfRange, 0},
        {"", TextIndex::NotANumber, 0},
        {"   ", TextIndex::NotANumber, 0},
        {"abc", TextIndex::NotANumber, 0},
        {"12abc", TextIndex::NotANumber, 0},
        {"1 2", TextIndex::NotANumber, 0},
        {"12.", TextIndex::NotANumber, 0},
        {".5", TextIndex::NotANumber, 0},
        {"1e3", TextIndex::NotANumber, 0},
        {"0x10", TextIndex::NotANumber, 0},
        {"1,5", TextIndex::NotANumber, 0},
        {"+-1", TextIndex::NotANumber, 0},
        {"\xd9\xa1", TextIndex::NotANumber, 0}, // a digit of another script
    };
    // A value is compared only for Valid results, because other kinds promise no particular value.
    for (const Case& c : cases) {
        // fromUtf8 turns the multi-byte sequence into one character, so the parser sees a single
        // non-ASCII digit.
        const TextIndex got = parseTextIndex(QString::fromUtf8(c.field));
        EXPECT_EQ(got.kind, c.kind) << c.field;
        if (c.kind == TextIndex::Valid) {
            EXPECT_EQ(got.value, c.value) << c.field;
        }
    }
}

// --------------------------------------------------------------- the loader

TEST_F(LanguageFileTest, ChosenColumnWithFallbackToTheFirstLanguage)
{
    const QString path = write(kHeader
                               + "5\t\tHallo\t   \tSalut\r\n"
                               + "6\t\tNur Deutsch\r\n"
                               + "7\tx\r\n"
                               + "8\t\t  de  \t  en  \r\n"
                               + "9\t\t\tEnglish only\r\n");
    // After the load, text 7 no longer holds this value, although the file gives no text for it.
    table.setText(7, QStringLiteral("old"));

    LoadLanguageFile(2, path, table);
    EXPECT_EQ(table.languageId, 2);
    EXPECT_EQ(table.text(5), QStringLiteral("Hallo"));       // blank column
    EXPECT_EQ(table.text(6), QStringLiteral("Nur Deutsch")); // column missing
    EXPECT_EQ(table.text(7), QString());                     // field 2 missing too
    EXPECT_EQ(table.text(8), QStringLiteral("  en  "));      // blanks kept
    EXPECT_EQ(table.text(9), QStringLiteral("English only"));

    LoadLanguageFile(3, path, table);
    EXPECT_EQ(table.languageId, 3);
    EXPECT_EQ(table.text(5), QStringLiteral("Salut"));
    EXPECT_EQ(table.text(9), QString()); // fallback field 2 is empty
}

TEST_F(LanguageFileTest, MarkersQuotesAndCodePage)
{
    // The quoted number "12" still counts once its quotes are removed. The text bytes are read as
    // a single-byte code page, not as UTF-8, so each byte above 0x7F becomes one character.
    const QString path = write(kHeader
                               + "10\t\tZeile 1[CRLF]Zeile 2\r\n"
                               + "11\t\tklein [crlf] bleibt\r\n"
                               + "\"12\"\t\t\"Gr\xfc\xdf\"e \"x\"\r\n"
                               + "13\t\t\x80 \x84\x93\xe4\r\n");
    LoadLanguageFile(1, path, table);
    EXPECT_EQ(table.text(10), QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(table.text(11), QStringLiteral("klein [crlf] bleibt"));
    EXPECT_EQ(table.text(12), QStringLiteral("Grüße x"));
    EXPECT_EQ(table.text(13), QStringLiteral("€ „“ä"));
}

TEST_F(LanguageFileTest, NumbersRoundedAndBadLinesLeftOut)
{
    const QString path = write(kHeader
                               + "12.5\t\tzw\xf6lf\r\n"
                               + "13.5\t\tvierzehn\r\n"
                               + "Bemerkung ohne Tab\r\n"
                               + "\r\n"
                               + "abc\t\tkeine Zahl\r\n"
                               + "1301\t\tzu gross\r\n"
                               + "-3\t\tnegativ\r\n"
                               + "70000\t\tzu gross\r\n"
                               + "20\t\tnach den Fehlern\r\n"
                               + "20\t\tsp\xe4ter gewinnt\r\n"
                               + "0\t\tnull\r\n"
                               + "1300\t\tletzte\r\n");
    const LanguageLoadResult r = LoadLanguageFile(2, path, table);
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(table.languageId, 2);
    EXPECT_EQ(table.text(12), QStringLiteral("zwölf"));
    EXPECT_EQ(table.text(14), QStringLiteral("vierzehn"));
    EXPECT_EQ(table.text(13), QString());
    // Lines with a number outside the table are left out and loading goes on.
    EXPECT_EQ(table.text(20), QStringLiteral("später gewinnt"));
    EXPECT_EQ(table.text(0), QStringLiteral("null"));
    EXPECT_EQ(table.text(1300), QStringLiteral("letzte"));
    // Only the three lines whose number is out of range count as skipped.
    EXPECT_EQ(r.skippedLines, 3);
    EXPECT_EQ(r.firstSkippedLine, 7);
    // Six lines are stored: 12.5, 13.5, 0, 1300, and both lines numbered 20. The second line
    // numbered 20 overwrote the first, yet both are counted.
    EXPECT_EQ(r.storedLines, 6);
}

TEST_F(LanguageFileTest, LoneCrEndsALineAndLoneLfIsText)
{
    const QString path = write("h\tx\tA\r"
                               "20\t\teins\r"
                               "21\t\tzwei\nnoch zwei\r\n"
                               "22\t\tohne Zeilenende");
    LoadLanguageFile(1, path, table);
    EXPECT_EQ(table.text(20), QStringLiteral("eins"));
    EXPECT_EQ(table.text(21), QStringLiteral("zwei\nnoch zwei"));
    EXPECT_EQ(table.text(22), QStringLiteral("ohne Zeilenende"));
}

TEST_F(LanguageFileTest, HeaderIsNeverATextLine)
{
    // The first line is always the header, even when it looks like a text line, so number 5 gets
    // no text.
    const QString path = write("5\t\tKopf\tHeader\r\n6\t\tText\r\n");
    LoadLanguageFile(1, path, table);
    EXPECT_EQ(table.text(5), QString());
    EXPECT_EQ(table.text(6), QStringLiteral("Text"));
}

// A file that gives no text at all for the chosen language would blank
// every caption and message: the built-in texts stay in force.
TEST_F(LanguageFileTest, FileWithoutAnyTextFallsBackToGerman)
{
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"header only", kHeader},
        {"junk", "\x7f\x45LF\x02\x01\x01\0\0\0garbage\r\nmore\tgarbage\r\n"},
        {"empty", ""},
        {"numbers without texts", kHeader + "5\t\t\t\r\n6\t\t  \t\r\n"},
        {"only bad numbers", kHeader + "1301\t\tzu gross\r\n"},
    };
    // Each case presets text 5 and language 4. A file that yields no text for the chosen column
    // keeps the table's texts, resets languageId to 0 and reports noText. In the blank-numbers
    // case, language 3 finds no field 4 and its fallback field 2 is empty or blanks only.
    for (const auto& c : cases) {
        table.setText(5, QStringLiteral("kept"));
        table.languageId = 4;
        const LanguageLoadResult r = LoadLanguageFile(3, write(c.file), table);
        EXPECT_FALSE(r.loaded) << c.what;
        EXPECT_TRUE(r.noText) << c.what;
        EXPECT_EQ(table.languageId, 0) << c.what;
        EXPECT_EQ(table.text(5), QStringLiteral("kept")) << c.what;
    }
    // One text is enough for the language.
    const LanguageLoadResult r = LoadLanguageFile(3, write(kHeader + "7\t\t\t\tTexte\r\n"), table);
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(table.languageId, 3);
    EXPECT_EQ(table.text(7), QStringLiteral("Texte"));
}

TEST_F(LanguageFileTest, NoUsableFileFallsBackToGerman)
{
    const QString good = write(kHeader + "5\t\tHallo\tHello\r\n");
    table.setText(5, QStringLiteral("kept"));
    struct Case {
        const char* what;
        int16_t id;
        QString path;
    };
    // A folder named like a language file, to show that only a regular file can be read.
    QDir(dir.path()).mkdir(QStringLiteral("folder.dat"));
    const Case cases[] = {
        {"missing file", 2, dir.filePath(QStringLiteral("missing.dat"))},
        {"no path", 2, QString()},
        {"a folder", 2, dir.filePath(QStringLiteral("folder.dat"))},
        {"language 0", 0, good},
        {"language 6", 6, good},
        {"negative language", -1, good},
        // A regular file whose reading fails at once.
        {"read error", 2, QStringLiteral("/proc/self/mem")},
    };
    // Collects every case into one list, since more are added below: the helper's paths and an
    // oversized file.
    QList<Case> all(std::begin(cases), std::end(cases));
    // Nothing is waited for or read without end.
    for (const test::NoFilePath& p : test::makeNoFilePaths(dir.path()))
        all.append({p.what, 2, p.path});
    // A file far longer than any language file is not read.
    QByteArray huge = kHeader + "5\t\tHallo\tHello\r\n";
    // Pads the file with blanks after its last line so that it is exactly kLanguageFileMaxBytes +
    // 1 bytes long.
    huge.append(kLanguageFileMaxBytes + 1 - huge.size(), ' ');
    const QString hugePath = dir.filePath(QStringLiteral("huge.dat"));
    ASSERT_TRUE(test::writeFileBytes(hugePath, huge));
    all.append({"file over the limit", 2, hugePath});
    // Text 5 was set once before the loop; it must survive every case. Language 4 is set anew
    // before each load, so a reset to 0 is seen every time. Ids 0, 6 and -1 are refused even with
    // a readable file.
    for (const Case& c : all) {
        table.languageId = 4;
        const LanguageLoadResult r = LoadLanguageFile(c.id, c.path, table);
        EXPECT_FALSE(r.loaded) << c.what;
        EXPECT_EQ(table.languageId, 0) << c.what;
        EXPECT_EQ(table.text(5), QStringLiteral("kept")) << c.what;
    }
}

TEST_F(LanguageFileTest, UnreadableFileFallsBackToGerman)
{
    // Permission bits do not stop a process that runs as root, so the test would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop root";
    const QString path = write(kHeader + "5\t\tHallo\r\n");
    // Takes away every permission, so opening the file for reading fails.
    QFile::setPermissions(path, QFileDevice::Permissions());
    LoadLanguageFile(2, path, table);
    EXPECT_EQ(table.languageId, 0);
    EXPECT_EQ(table.text(5), QString());
}

TEST_F(LanguageFileTest, ProcessWideLoadFindsTheFileInTheProgramFolder)
{
    // Empties the shared table, so nothing from an earlier test answers LanguageText.
    resetLanguageTable();
    setProgramFileFolderOverride(dir.path());
    // The overridden folder has no Language.dat yet, so no path is found and the load without a
    // path fails.
    EXPECT_EQ(languageFilePath(), QString());
    EXPECT_EQ(LoadLanguageFile(2).loaded, false);
    EXPECT_EQ(LanguageId(), 0);

    // Written under the default name, which is the file the process-wide lookup searches for.
    write(kHeader + "1131\t\tDaten\xfc\x62\x65rtragung erfolgreich\tTransfer successful\r\n");
    EXPECT_EQ(languageFilePath(), dir.filePath(QStringLiteral("Language.dat")));
    EXPECT_TRUE(LoadLanguageFile(2).loaded);
    EXPECT_EQ(LanguageId(), 2);
    EXPECT_EQ(LanguageText(1131), QStringLiteral("Transfer successful"));
    // Numbers below 0 or above 1300 give an empty text rather than failing.
    EXPECT_EQ(LanguageText(-1), QString());
    EXPECT_EQ(LanguageText(1301), QString());

    // Clears the override so later tests search the real program folders.
    setProgramFileFolderOverride(QString());
}

TEST_F(LanguageFileTest, HeaderLineForTheLanguageMenu)
{
    // A missing file gives no value at all, while an empty file gives an empty header. The header
    // ends at the lone CR, so the following text line is not part of it. The byte 0xE4 is read
    // through the single-byte code page, and GetTabField removes the quotes around Deutsch.
    EXPECT_EQ(readLanguageFileHeader(dir.filePath(QStringLiteral("none.dat"))), std::nullopt);
    EXPECT_EQ(readLanguageFileHeader(write("")), QString());
    const auto header = readLanguageFileHeader(write("a\tb\t\"Deutsch\"\tEnglish\xe4\r1\t\tx\r\n"));
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(GetTabField(*header, 2), QStringLiteral("Deutsch"));
    EXPECT_EQ(GetTabField(*header, 3), QStringLiteral("Englishä"));
    EXPECT_EQ(GetTabField(*header, 4), QString());
}

TEST(ProgramFiles, ExecutableFolderFirstThenDataFolder)
{
    // The folder of the running executable comes first and the build-time data folder
    // ORDEL_DATA_DIR last. If the list has one entry, both checks apply to that entry.
    const QStringList folders = programFileFolders();
    ASSERT_GE(folders.size(), 1);
    EXPECT_EQ(folders.first(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(folders.last(), QStringLiteral(ORDEL_DATA_DIR));
}

} // namespace
