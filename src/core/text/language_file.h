#pragma once

#include "text/language_text.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace ordel {

// "Language.dat": Windows-1252 text, lines ending in CR LF or a lone CR (a lone
// LF is an ordinary character), TAB-separated fields with every double quote
// removed. Line 1 names languages 1-5 in fields 2-6; every further line holds
// a text number in field 0 and the texts of languages 1-5 in fields 2-6. A
// blank text falls back to field 2; "[CRLF]" stands for a line break.
inline constexpr const char* kLanguageFileName = "Language.dat";
// A longer file is no language file and is not read: 1301 texts in five
// languages take well under a megabyte.
inline constexpr qint64 kLanguageFileMaxBytes = 8 * 1024 * 1024;

// Field fieldIndex (from 0) of a TAB-separated line with every double quote
// removed; the empty text when the line is empty, holds no TAB or has no such
// field.
QString GetTabField(QStringView line, int fieldIndex);

// Every "[CRLF]" (exactly so, upper case) becomes CR LF.
QString ExpandCrLfMarker(QString text);

// Field 0 of a text line read as a text number: blanks around an optional
// sign, digits and an optional fraction of digits; a fraction is rounded half
// to even (12.5 gives 12, 13.5 gives 14).
struct TextIndex {
    enum Kind { NotANumber, OutOfRange, Valid };
    Kind kind = NotANumber;
    int value = 0; // 0-1300 when Valid
};
TextIndex parseTextIndex(QStringView field);

struct LanguageLoadResult {
    // The file was found and read; the table holds its texts.
    bool loaded = false;
    int storedLines = 0;
    // Stored texts that are not empty or blank.
    int texts = 0;
    // The file was read but gave no text for the language.
    bool noText = false;
    // Lines with a number outside 0-1300: left out, loading goes on.
    int skippedLines = 0;
    int firstSkippedLine = 0; // counted from 1
};

// Stores the texts of language languageId (1-5) from the bytes of a language
// file into table; any other language stores nothing. The header line is never
// a text line; lines whose field 0 is no number are passed over. Does not
// change table.languageId.
LanguageLoadResult loadLanguageText(QByteArrayView file, int languageId, LanguageTable& table);

// Loads language languageId from the language file at path into table and sets
// table.languageId: languageId when the file was read, else 0 (a language
// outside 1-5, no such file, a file that cannot be read, or one that gives
// no text at all for the language, such as a header alone or junk: the
// table keeps its texts and the built-in German texts apply; loaded is
// false then). A file longer than kLanguageFileMaxBytes cannot be read.
LanguageLoadResult LoadLanguageFile(int16_t languageId, const QString& path, LanguageTable& table);

// The same for the process-wide table and the language file in the program's
// folders (findProgramFile). Called once at start, before any form applies its
// texts; a fault in the file is logged, never shown.
LanguageLoadResult LoadLanguageFile(int16_t languageId);

// The path of the language file in the program's folders, or empty.
QString languageFilePath();

// Line 1 of the language file at path (whose fields 2-6 name languages 1-5):
// nullopt when there is no such file, the empty text when it cannot be read.
std::optional<QString> readLanguageFileHeader(const QString& path);

} // namespace ordel
