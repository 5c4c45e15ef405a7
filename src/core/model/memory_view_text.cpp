/*
 * Formats the hardware memory view as text. memoryPageText dumps one image page as hex and
 * characters, and memoryPageLabel names the page. fileInfoText lists header and device fields as
 * CR LF lines, taking the hardware block from the file's device info but the I2C flags and
 * internal memory from the project's.
 */
#include "model/memory_view_text.h"

#include "base/cp1252.h"
#include "link/command_args.h"
#include "model/eeprom_image.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/project_header.h"
#include "model/text_helpers.h"
#include "model/time_values.h"

#include <QLocale>

namespace ordel {
namespace {

constexpr int kBytesPerLine = 16;

QString hexNumber(uint32_t value)
{
    // No padding: 10 gives "A", and a serial of -1 cast to uint32_t gives "FFFFFFFF".
    return QString::number(value, 16).toUpper();
}

// A fixed-length field as it stands, up to its first NUL.
QString fieldText(QByteArrayView field)
{
    return fromCp1252(TrimAtNul(field));
}

} // namespace

QString memoryPageLabel(int page)
{
    // Masked to one byte and padded to two digits, so page 6 gives "AddressHi:0x06".
    return QStringLiteral("AddressHi:0x") + QString::number(page & 0xFF, 16).toUpper().rightJustified(2, u'0');
}

QByteArray memoryPageText(const EepromImage& image, int page)
{
    if (page < 0 || page >= kEepromPageCount)
        return {};
    const QByteArrayView bytes = image.pageView(page);
    const QByteArray pageHex = Hex2(static_cast<uint8_t>(page));
    QByteArray text;
    text.reserve(16 * 60);
    for (int line = 0; line < kEepromPageSize / kBytesPerLine; ++line) {
        const QByteArrayView row = bytes.sliced(line * kBytesPerLine, kBytesPerLine);
        text += "0x" + pageHex + QByteArray::number(line, 16).toUpper() + "0: ";
        text += AsciiToHex(row, true);
        text += ' ';
        for (char c : row)
            text += static_cast<uint8_t>(c) < 32 ? '|' : c;
        text += "\r\n";
    }
    return text;
}

QString fileInfoText(const ProjectHeader& header, const DeviceInfo& fileDevice, const DeviceInfo& projectDevice)
{
    const QString crLf = QStringLiteral("\r\n");
    QString text;
    text += QStringLiteral("FileVersion:") + hexNumber(static_cast<uint32_t>(header.Version)) + crLf;
    text += QStringLiteral("FileDate:") + fieldText(header.SaveTime.raw()) + crLf;
    text += QStringLiteral("FileCRC32:") + hexNumber(static_cast<uint32_t>(header.Crc32)) + crLf;
    text += QStringLiteral("Hardware") + crLf;
    text += QStringLiteral("COMID:") + hexNumber(fileDevice.ModulePort) + crLf;
    text += QStringLiteral("FirmwareDate:") + fieldText(fileDevice.FirmwareDate.raw()) + crLf;
    const QDateTime made = HardwareSerialToDate(fileDevice.HardwareSerial);
    text += QStringLiteral("HardwareSerial:") + hexNumber(static_cast<uint32_t>(fileDevice.HardwareSerial)) + u' ' +
            QLocale::system().toString(made, QLocale::ShortFormat) + crLf;
    text += QStringLiteral("IRVersion:") + fieldText(fileDevice.IrVersion.raw()) + crLf;
    text += QStringLiteral("I2CBus:");
    for (Flag flag : projectDevice.I2cFlags)
        text += flag != 0 ? u'1' : u'0';
    text += crLf;
    text += QStringLiteral("Intern EEPROM:") + crLf;
    for (std::size_t i = 0; i < projectDevice.InternalEeprom.size(); ++i) {
        text += hexNumber(projectDevice.InternalEeprom[i]) + u' ';
        // Every byte is followed by a space, and a CR LF comes after every 16th byte (i = 15, 31,
        // ...), so each line ends in a space before CR LF.
        if (i % kBytesPerLine == kBytesPerLine - 1)
            text += crLf;
    }
    return text;
}

} // namespace ordel
