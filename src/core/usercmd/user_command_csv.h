#pragma once

#include "model/project_fwd.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace ordel {

// The user command exchange file: Windows-1252 text, ";" between fields,
// CR LF after every line; a header line, then one line per command:
//     number;description;hex digits;lock time

inline constexpr char kUserCommandCsvHeader[] = "TALVERO UserCommand;Description;UserCommand Hex";
// What a file must begin with to be read.
inline constexpr char kUserCommandCsvMagic[] = "TALVERO UserCommand";

// The longest file an import reads: the 48 commands take a few kilobytes,
// and a file far beyond this is no command list.
inline constexpr qint64 kUserCommandCsvMaxBytes = 1024 * 1024;

// The whole file for the 48 commands.
QByteArray userCommandCsvText(const UserCommand& uc);

// What stops a file from being offered for import; Fine lets it through.
enum class CsvFileCheck { Fine, Empty, UnknownFormat, NoSemicolon, NoCr };
CsvFileCheck checkUserCommandCsv(QByteArrayView fileText);

// The message number for a refused file (0 for Fine and Empty, which show
// nothing).
int csvFileCheckMessage(CsvFileCheck check);

// The file's text as the selection window reads it: every LF removed.
QByteArray csvImportBuffer(QByteArrayView fileText);

// Field n (from 0) of a line: the pieces between ";" with every double quote
// removed; empty for a line without ";" and for n beyond its pieces.
QByteArray GetCsvField(QByteArrayView line, int n);

// A line of the file that holds a command, with its fields as read.
struct CsvImportLine {
    // The line's number in the file, the header being line 1.
    int lineNumber = 0;
    QByteArray description; // field 1
    QByteArray hexText;     // field 2
    QByteArray lockText;    // field 3
};

// The lines worth offering, in file order: lines whose field 2 (without
// surrounding blanks) is hex digits only. The buffer's lines end at CR.
QList<CsvImportLine> offeredCsvLines(QByteArrayView buffer);

// The selection list's text of a line: the first three characters of the
// description, the description in 30 characters, the bytes as characters
// (00 as "|") and the first three characters of the lock field, with single
// blanks between.
QByteArray csvImportEntryText(const CsvImportLine& line);

// The number a text starts with (blanks before and inside it ignored, a
// sign, decimals and an exponent allowed); 0 when it starts with none.
double csvLeadingNumber(QByteArrayView text);

// The outcome of writing chosen lines into the commands.
struct CsvImportResult {
    bool written = false;
    // Why nothing was written.
    QString refusal;
};

// Writes the chosen lines into consecutive commands from insertIndex (0-47)
// on, as long as commands remain: description, hex digits (trimmed, upper
// case), their count, the lock time and the CRC-8; the port enables stay.
// A line that would be written with more than 28 bytes, an odd number of
// digits or a lock time above 60 refuses the whole import, which then
// leaves every command unchanged. A negative or missing lock time is 0.
CsvImportResult importUserCommands(UserCommand& uc, int insertIndex, const QList<CsvImportLine>& chosen);

} // namespace ordel
