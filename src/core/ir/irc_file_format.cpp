/*
 * Builds and reads the fixed-record IR code exchange file. ParseIrcFile checks the byte length,
 * the first record's magic and the record count, in that order, and only then decodes every
 * further whole record into the import table. A failed check leaves the table as it was.
 * IrcFileBytes walks the slots in order and encodes one record per named slot with exportRecord.
 * It then puts a header from exportHeader in front, whose code count is the number of records
 * written. The header and the records share the fromLeBytes/toLeBytes field encoding.
 */
#include "ir/irc_file_format.h"

#include "base/byte_io.h"
#include "base/cp1252.h"
#include "ir/ir_code_record.h"
#include "model/project_data.h"
#include "model/text_helpers.h"

#include <QLocale>

namespace ordel {
namespace {

constexpr char kMagic[] = "IRC_";
constexpr char kOwnSourcePrefix[] = "Dalvo";

// Fills the header with fixed texts and the export time. The time appears twice: in the note as
// the system short date plus HH:mm:ss, and in ExportDate as dd.MM.yyyy. codeCount is narrowed to
// 16 bits.
IrcFileHeader exportHeader(int codeCount, const QDateTime& now)
{
    IrcFileHeader h;
    h.Maker = "TALVERO GmbH Germany";
    h.Reserved1 = "";
    h.DeviceType = "Varnelux";
    h.Source = "Dalvo/Kesto with IRControl";
    const QString when = QLocale::system().toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                         + now.toString(QStringLiteral("HH:mm:ss"));
    h.ExportNote = "Data is from ZEV Export " + toCp1252(when) + "\r\nDo not remove this line ZEV EXPORT";
    h.ExportDate = toCp1252(now.toString(QStringLiteral("dd.MM.yyyy"))) + " IRC";
    h.CodeCount = static_cast<int16_t>(codeCount);
    h.Magic = kMagic;
    h.FileName = "DalvKest.irc";
    h.DeviceName = "Varnelux";
    h.Reserved2 = "";
    h.Reserved3 = "";
    return h;
}

// CodeName is laid out as 13 model characters, blank-padded, then one blank, then at most 16
// function characters: 13 + 1 + 16 = 30, the width of CodeName. For model "TV" and function
// "Power", that is "TV", 11 blanks, a blank, then "Power". The model text is cut at its first NUL
// before it is padded.
IrcFileRecord exportRecord(const ProjectData& data, int slot)
{
    const IrCodeSlot& s = data.IrCodeSlot[static_cast<std::size_t>(slot)];
    IrcFileRecord r;
    QByteArray model = TrimAtNul(s.ModelText.raw()).left(kIrcNameModelChars);
    model.append(QByteArray(kIrcNameModelChars - model.size(), ' '));
    r.CodeName = model + ' ' + ShownFieldText(s.FunctionText).left(kIrcNameFunctionChars);
    const QByteArray code = GetIRCodeBytes(data, slot);
    // The size is the stored length: a code copied from a foreign file need
    // not carry its length in its first byte.
    r.CodeSize = code.isEmpty() ? ' ' : static_cast<uint8_t>(code.size());
    // The unused tail of the code field is blank padding; the code must be at most 230 bytes, the
    // size of CodeBytes.
    r.CodeBytes.fill(' ');
    std::copy(code.begin(), code.end(), r.CodeBytes.begin());
    return r;
}

} // namespace

// Example: 829 bytes gives total 829 / 273 = 3. The header is read, file records 2 and 3 go to
// entries 1 and 2, IrcReadCount is 2, and the last 10 bytes are ignored.
IrcParseError ParseIrcFile(QByteArrayView bytes, IrcImportTable& table)
{
    if (bytes.size() < kIrcRecordSize)
        return IrcParseError::TooShort;
    IrcFileHeader header;
    fromLeBytes(bytes.first(kIrcRecordSize), header);
    if (header.Magic.raw() != kMagic)
        return IrcParseError::WrongMagic;
    const qsizetype total = bytes.size() / kIrcRecordSize;
    // 256 records still fit, because the highest entry filled is 255; 257 are refused.
    if (total > kIrcMaxRecords)
        return IrcParseError::TooManyRecords;

    table.IrcHeader = header;
    // Clears entries from an earlier file so that no stale record stays past the new count.
    table.IrcRecords.fill(IrcFileRecord{});
    // Starting at k = 1 skips the header, so entry 0 stays empty.
    for (qsizetype k = 1; k < total; ++k)
        fromLeBytes(bytes.sliced(k * kIrcRecordSize, kIrcRecordSize), table.IrcRecords[static_cast<std::size_t>(k)]);
    table.IrcRecordTotal = static_cast<int16_t>(total);
    table.IrcReadCount = static_cast<int16_t>(total - 1);
    return IrcParseError::None;
}

bool IsOwnIrcFile(const IrcFileHeader& header)
{
    // Leading and trailing blanks are dropped first, so " Dalvo..." still counts as the program's
    // own file.
    return trimBlanks(header.Source.raw()).left(5) == kOwnSourcePrefix;
}

bool IsNamedIrSlot(const ProjectData& data, int slot)
{
    // A slot outside the slot range is treated as unnamed instead of being indexed.
    if (slot < 0 || slot >= kIrSlotCount)
        return false;
    return !ShownFieldText(data.IrCodeSlot[static_cast<std::size_t>(slot)].FunctionText).isEmpty();
}

QByteArray IrcFileBytes(const ProjectData& data, const QDateTime& now)
{
    QByteArray records;
    int count = 0;
    for (int k = 0; k < kIrSlotCount; ++k) {
        if (!IsNamedIrSlot(data, k))
            continue;
        records += toLeBytes(exportRecord(data, k));
        ++count;
    }
    // With no named slot the result is empty, not a header alone.
    if (count == 0)
        return {};
    return toLeBytes(exportHeader(count, now)) + records;
}

} // namespace ordel
