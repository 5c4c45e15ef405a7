/*
 * Moves IR codes between projects and IRC exchange files. ExportIrcFile writes IrcFileBytes of the
 * project. ImportIrcFile reads at most one record beyond the table limit and parses into a fresh
 * table, copying it into the caller's table only on success. The row functions map row n to record
 * n + 1 and build captions, texts, hex previews and slot copies from it. A process-wide table sits
 * behind ircImportTable(), and resetIrcImportTable replaces it with a new one.
 */
#include "ir/irc_exchange.h"

#include "base/cp1252.h"
#include "base/prompter.h"
#include "ir/ir_code_record.h"
#include "ir/ir_editor_texts.h"
#include "model/file_utils.h"
#include "model/project_data.h"
#include "model/text_helpers.h"
#include "text/language_text.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace ordel {
namespace {

std::unique_ptr<IrcImportTable>& tableHolder()
{
    static std::unique_ptr<IrcImportTable> table = std::make_unique<IrcImportTable>();
    return table;
}

void fileError(const QString& text)
{
    // File failures use a box titled "Error"; the other refusals use prompter().error with the
    // default title.
    prompter().ask({text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, QStringLiteral("Error")});
}

const IrcFileRecord* rowRecord(const IrcImportTable& table, int row)
{
    // The last check keeps index row + 1 inside the record array even when IrcReadCount is larger
    // than the array.
    if (row < 0 || row >= table.IrcReadCount || row + 1 >= kIrcMaxRecords)
        return nullptr;
    return &table.IrcRecords[static_cast<std::size_t>(row + 1)];
}

QString crLfPath(const QString& path)
{
    return QStringLiteral("\r\n") + path;
}

} // namespace

IrcImportTable& ircImportTable()
{
    return *tableHolder();
}

void resetIrcImportTable()
{
    tableHolder() = std::make_unique<IrcImportTable>();
}

bool ExportIrcFile(const ProjectData& data, const QString& path)
{
    const QByteArray bytes = IrcFileBytes(data, QDateTime::currentDateTime());
    // An empty byte image returns false without showing any box.
    if (bytes.isEmpty())
        return false;
    QString reason;
    // On failure SaveWholeFile fills reason, which becomes the text of the error box.
    if (SaveWholeFile(path, bytes, SaveAccess::AsBefore, &reason))
        return true;
    fileError(reason);
    return false;
}

bool ImportIrcFile(const QString& path, IrcImportTable& table)
{
    if (!QFileInfo::exists(path)) {
        prompter().error(QStringLiteral("Datei nicht gefunden !") + crLfPath(path));
        return false;
    }
    // One record more than the tables hold is enough to refuse a file.
    constexpr qint64 kReadLimit = qint64(kIrcMaxRecords + 1) * kIrcRecordSize;
    QByteArray bytes;
    QString reason;
    if (!ReadFileStart(path, kReadLimit, bytes, &reason)) {
        fileError(FileNotReadText(path, reason));
        return false;
    }
    // Parsing into a separate table leaves the caller's table untouched when the file is refused.
    auto read = std::make_unique<IrcImportTable>();
    switch (ParseIrcFile(bytes, *read)) {
    case IrcParseError::TooShort:
        prompter().error(QString::fromUtf8("Dateigrösse stimmt nicht !") + crLfPath(path));
        return false;
    case IrcParseError::WrongMagic:
        prompter().error(QStringLiteral("DateiType unbekannt!") + crLfPath(path));
        return false;
    case IrcParseError::TooManyRecords:
        fileError(QString::fromUtf8("Die Datei enthält mehr als 255 IR-Befehle !\r\n"
                                    "The file holds more than 255 IR codes !")
                  + crLfPath(path));
        return false;
    case IrcParseError::None:
        break;
    }
    table = *read;
    return true;
}

QString IrcExportResultText(bool written, const QString& path)
{
    return LanguageText(written ? 967 : 968) + QStringLiteral(" !") + crLfPath(path);
}

QString IrcLoadFailedText(const QString& path)
{
    return LanguageText(993) + QStringLiteral(" !") + crLfPath(path);
}

QString IrcFileCaption(const QString& path)
{
    // Drops the last four characters, so "codes.irc" becomes "codes"; a path of four characters or
    // fewer stays whole.
    const QString shown = path.size() > 4 ? path.left(path.size() - 4) : path;
    return QStringLiteral(" Import IRC-Datei:  '") + shown + QLatin1Char('\'');
}

QString IrcInfoCaption(const IrcFileHeader& header)
{
    const QByteArray text = " " + trimBlanks(header.Maker.raw()) + " " + trimBlanks(header.Source.raw()) + " ("
                            + trimBlanks(header.DeviceType.raw()) + ")   " + trimBlanks(header.ExportDate.raw());
    return fromCp1252(text);
}

QString IrcImportRowCaption(int row)
{
    return IrRowCaption(row, false);
}

IrcRowTexts IrcImportRowTexts(const IrcImportTable& table, int row)
{
    const IrcFileRecord* record = rowRecord(table, row);
    if (!record)
        return {};
    const QByteArray name = record->CodeName.raw();
    // Own files keep model and function in one name field: the model takes the first
    // kIrcNameModelChars characters and the function starts one character later. Both lose only
    // their trailing blanks.
    if (IsOwnIrcFile(table.IrcHeader)) {
        const auto rightTrimmed = [](QByteArray t) {
            while (t.endsWith(' '))
                t.chop(1);
            return t;
        };
        return {rightTrimmed(name.left(kIrcNameModelChars)), rightTrimmed(name.mid(kIrcNameModelChars + 1))};
    }
    // Other files build the model text from the header's maker and source, and take the function
    // from the trimmed record name.
    return {trimBlanks(table.IrcHeader.Maker.raw()) + " " + trimBlanks(table.IrcHeader.Source.raw()), trimBlanks(name)};
}

QByteArray IrcPreviewText(const IrcImportTable& table, int row)
{
    const IrcFileRecord* record = rowRecord(table, row);
    if (!record)
        return {};
    // The preview shows the whole CodeBytes array, not only CodeSize bytes.
    return IrHexViewText(
        QByteArrayView(reinterpret_cast<const char*>(record->CodeBytes.data()), qsizetype(record->CodeBytes.size())));
}

QByteArray IrcRecordCode(const IrcFileRecord& record)
{
    const int length = std::min<int>(record.CodeSize, kIrCodeBytes);
    const QByteArray code(reinterpret_cast<const char*>(record.CodeBytes.data()), length);
    // A code that is empty after trimBlanks counts as none, so copying it empties the slot.
    return trimBlanks(code).isEmpty() ? QByteArray() : code;
}

bool CopyIrcRow(ProjectData& data, const IrcImportTable& table, int row, int slot, IrcRowTexts* texts)
{
    const IrcFileRecord* record = rowRecord(table, row);
    if (!record || slot < 0 || slot >= kIrSlotCount)
        return false;
    // The result can be ignored here: the slot was range-checked above, and IrcRecordCode yields
    // at most 230 bytes.
    SetIRCodeBytes(data, slot, IrcRecordCode(*record));
    // Every imported code is marked as learn mode 1.
    data.IrCodeSlot[static_cast<std::size_t>(slot)].LearnMode = 1;
    if (texts)
        *texts = IrcImportRowTexts(table, row);
    return true;
}

bool CopyAllTakesIrcRow(const IrcImportTable& table, int row)
{
    const IrcFileRecord* record = rowRecord(table, row);
    // A row qualifies only when it has both a function text and a code.
    return record && !trimBlanks(IrcImportRowTexts(table, row).Text).isEmpty() && !IrcRecordCode(*record).isEmpty();
}

QString IrcReplaceQuestion(QByteArrayView targetFunctionText)
{
    return LanguageText(964) + QStringLiteral(" '") + fromCp1252(trimBlanks(targetFunctionText)) + QStringLiteral("' ")
           + LanguageText(965) + QStringLiteral(" ?");
}

} // namespace ordel
