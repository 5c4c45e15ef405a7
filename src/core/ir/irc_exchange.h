#pragma once

#include "ir/irc_file_format.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ordel {

struct ProjectData;

// What the IR code editor does with exchange files: write the named codes,
// read a file into the import tables, show and copy its rows.

// The import tables of the last file read, kept for the whole run.
IrcImportTable& ircImportTable();
// Empties the process-wide import tables. For tests.
void resetIrcImportTable();

// Writes the named slots of data as an exchange file, replacing a file at
// path whole. False when no slot is named (no file is touched) or the file
// could not be written (an "Error" box gives the reason; an existing file is
// then unchanged).
bool ExportIrcFile(const ProjectData& data, const QString& path);

// Checks the file and reads it into table. False after a box that says
// why: missing, shorter than one record, not an exchange file, more records
// than the tables hold or unreadable; table is then unchanged.
bool ImportIrcFile(const QString& path, IrcImportTable& table = ircImportTable());

// The boxes the editor shows after an export or a failed load.
QString IrcExportResultText(bool written, const QString& path);
QString IrcLoadFailedText(const QString& path);

// The import list's captions after a load.
QString IrcFileCaption(const QString& path);
QString IrcInfoCaption(const IrcFileHeader& header);

// Row r (0-based) of the import list.
QString IrcImportRowCaption(int row);
struct IrcRowTexts {
    QByteArray Text;  // model text
    QByteArray Text2; // function text
};
// Empty texts for a row that the tables do not hold.
IrcRowTexts IrcImportRowTexts(const IrcImportTable& table, int row);

// The whole code field of row r as hex lines (padding included); empty for
// a row that the tables do not hold.
QByteArray IrcPreviewText(const IrcImportTable& table, int row);

// The code a record carries: the first CodeSize bytes of its code field (at
// most 230); empty when those are blanks only (a named code without data).
QByteArray IrcRecordCode(const IrcFileRecord& record);

// Copies import row r into slot 0-95: its code (empty for a record without
// code) and learn mode 1. texts receives the row texts for the editor's
// target row. False, with nothing changed, when r is not a row of the
// tables or the slot is outside 0-95.
bool CopyIrcRow(ProjectData& data, const IrcImportTable& table, int row, int slot, IrcRowTexts* texts = nullptr);

// False for the rows that copying all rows passes over: a blank model text,
// or no code.
bool CopyAllTakesIrcRow(const IrcImportTable& table, int row);

// The question before copying all rows replaces a named target row.
QString IrcReplaceQuestion(QByteArrayView targetFunctionText);

} // namespace ordel
