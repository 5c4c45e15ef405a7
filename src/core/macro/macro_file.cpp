/*
 * Writes and checks the single-macro file, and builds the message boxes about it. readMacroFile
 * reads at most one byte past the limit and hands the bytes and the file's length to decode.
 * decode runs the tests in the order of MacroFileStatus, and the first failing test sets the
 * status and stops. encodeMacroFile always writes version 2, serializing the body first so that
 * the header's CRC covers exactly the bytes after it. applyMacroFile copies only from an ok
 * result, and the Message builders turn a status into a box that ends with the path.
 */
#include "macro/macro_file.h"

#include "base/byte_io.h"
#include "macro/macro_steps.h"
#include "model/crc1632.h"
#include "model/file_utils.h"
#include "text/language_text.h"

#include <QFileInfo>
#include <algorithm>

namespace ordel {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Far more than any macro file; a longer file is refused by its length
// without being read to its end.
constexpr qint64 kReadLimit = 64 * 1024;

int16_t bodyCrc(QByteArrayView file)
{
    // A file of 8 bytes or less has no body; its CRC is taken over an empty view.
    return CRC1632::CRC16(file.size() > kMacroFileHeaderSize ? file.sliced(kMacroFileHeaderSize) : QByteArrayView());
}

// bytes holds the file from its start; fileSize is the whole file's length
// (larger when only a part was read, and then the checksum cannot be tested).
MacroFileContents decode(QByteArrayView bytes, qint64 fileSize)
{
    MacroFileContents out;
    MacroFileHeader header;
    // The min keeps first() within the view when the file is shorter than a header.
    LeReader headerReader(bytes.first(std::min<qsizetype>(bytes.size(), kMacroFileHeaderSize)));
    headerReader(header);
    // The version is kept even on later failures, because the WrongLength box picks its expected
    // length from it.
    out.version = header.Version;
    if (header.Magic != kMacroFileMagic)
        return out;
    if (header.Version != 1 && header.Version != 2) {
        out.status = MacroFileStatus::UnknownVersion;
        return out;
    }
    // The checksum is tested only when the whole file was read. For a 100000-byte file only 65537
    // bytes arrive, so this test is skipped and the length test refuses it with detail "100000".
    if (fileSize == bytes.size() && bodyCrc(bytes) != header.Crc16) {
        out.status = MacroFileStatus::BadChecksum;
        return out;
    }
    const int expected = header.Version == 1 ? kMacroFileSizeV1 : kMacroFileSizeV2;
    if (fileSize != expected) {
        out.status = MacroFileStatus::WrongLength;
        out.detail = QString::number(fileSize);
        return out;
    }
    // This is reached only when fileSize is 137 or 281, far under the read limit, so bytes holds
    // the whole file here.
    LeReader body(bytes.sliced(kMacroFileHeaderSize));
    body(out.record);
    if (header.Version == 2)
        body(out.extension);
    // The extension is checked only for version 2. An empty problem text means every value is
    // allowed.
    out.detail = macroValueProblem(out.record, header.Version == 2 ? &out.extension : nullptr);
    out.status = out.detail.isEmpty() ? MacroFileStatus::Ok : MacroFileStatus::BadValue;
    return out;
}

} // namespace

QByteArray encodeMacroFile(const MacroRecord& record, const MacroExtension& extension)
{
    QByteArray body;
    LeWriter bodyWriter(body);
    bodyWriter(record);
    bodyWriter(extension);
    QByteArray file;
    LeWriter fileWriter(file);
    // The header carries version 2 and the CRC of the body written just before it.
    fileWriter(MacroFileHeader{kMacroFileMagic, kMacroFileVersion, CRC1632::CRC16(body)});
    return file + body;
}

MacroFileContents decodeMacroFile(QByteArrayView bytes)
{
    return decode(bytes, bytes.size());
}

MacroFileContents readMacroFile(const QString& path)
{
    QByteArray bytes;
    QString reason;
    // Reading one byte more than the limit is how an overlong file shows itself: bytes.size() then
    // exceeds kReadLimit.
    if (!ReadFileStart(path, kReadLimit + 1, bytes, &reason)) {
        MacroFileContents out;
        out.status = MacroFileStatus::Unreadable;
        out.detail = reason;
        return out;
    }
    // For an overlong file the length comes from QFileInfo, with a floor of kReadLimit + 1. A stat
    // result of 0 therefore still differs from bytes.size(), which skips the checksum test and
    // fails the length test.
    const qint64 size = bytes.size() > kReadLimit ? std::max(QFileInfo(path).size(), kReadLimit + 1) : bytes.size();
    return decode(bytes, size);
}

bool writeMacroFile(const QString& path, const MacroRecord& record, const MacroExtension& extension,
                    QString* errorText)
{
    return SaveWholeFile(path, encodeMacroFile(record, extension), SaveAccess::AsBefore, errorText);
}

void applyMacroFile(const MacroFileContents& file, MacroRecord& record, MacroExtension& extension)
{
    // A refused file leaves both the record and the extension untouched.
    if (!file.ok())
        return;
    record = file.record;
    // A version 1 file has no extension, so the project keeps its own.
    if (file.version >= 2)
        extension = file.extension;
}

Message macroFileRefusal(const MacroFileContents& file, const QString& path)
{
    // This default box has no icon. Only UnknownFile and Unreadable set Critical; the other
    // refusals keep None.
    Message box{{}, MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok, {}};
    switch (file.status) {
    case MacroFileStatus::Ok:
        return {};
    case MacroFileStatus::Unreadable:
        // This case returns at once, so the path line added at the end is not appended to it.
        return {FileNotReadText(path, file.detail), MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, {}};
    case MacroFileStatus::UnknownFile:
        box.text = LanguageText(1052) + QStringLiteral(" !");
        box.icon = MsgIcon::Critical;
        break;
    case MacroFileStatus::UnknownVersion:
        box.text = LanguageText(1053) + QStringLiteral(" !");
        break;
    case MacroFileStatus::BadChecksum:
        box.text = LanguageText(1054) + QStringLiteral(" !");
        break;
    case MacroFileStatus::WrongLength: {
        const int expected = file.version == 1 ? kMacroFileSizeV1 : kMacroFileSizeV2;
        box.text = QString::fromUtf8("Dateilänge stimmt nicht (%1 statt %2 Byte) !\r\n"
                                     "File length does not match (%1 instead of %2 bytes) !")
                       .arg(file.detail)
                       .arg(expected);
        break;
    }
    case MacroFileStatus::BadValue:
        box.text = QString::fromUtf8("Ungültiger Wert in der Datei: %1 !\r\nInvalid value in the file: %1 !")
                       .arg(file.detail);
        break;
    }
    // Every refusal except Unreadable ends with CR LF and the path.
    box.text += kCrLf + path;
    return box;
}

Message macroFileSaved(int macro, const QString& path)
{
    // Macros are counted from 0 but shown from 1: macro 0 gives "... 1 gespeichert".
    return {LanguageText(1051) + QStringLiteral(" %1 gespeichert").arg(macro + 1) + kCrLf + path,
            MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, {}};
}

Message macroFileNotSaved(int macro, const QString& path, const QString& reason)
{
    QString text = QStringLiteral("Makro %1 konnte nicht gespeichert werden !\r\nMacro %1 could not be saved !")
                       .arg(macro + 1) +
                   kCrLf + path;
    // The reason line is added only when there is a reason.
    if (!reason.isEmpty())
        text += kCrLf + reason;
    return {text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, {}};
}

} // namespace ordel
