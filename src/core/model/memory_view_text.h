#pragma once

#include "model/project_fwd.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace ordel {

// The texts of the hardware memory view: one page of a module memory image
// as hex lines, and the identity of the loaded project file and its module.

// The first page of each section of the memory image, in the order of the
// view's section buttons.
inline constexpr std::array<int, 7> kMemorySectionPages{0, 96, 102, 110, 112, 118, 124};

// "AddressHi:0x" and the page number as two hex digits.
QString memoryPageLabel(int page);

// Page 0-127 as 16 lines of 16 bytes, each "0x" + page (two hex digits) +
// line (one hex digit) + "0: " + the bytes as 32 hex digits + " " + the
// bytes as characters (below 32 shown as "|") + CR LF. Empty for any other
// page.
QByteArray memoryPageText(const EepromImage& image, int page);

// The file information: version, save time and CRC-32 of the project file
// header, the device block of the project file loaded last, the I2C flags
// and the internal memory bytes of the project's device information. Numbers
// in hex are upper case without leading zeros; every line ends with CR LF.
// The serial number's date is in the system's short date and time format.
QString fileInfoText(const ProjectHeader& header, const DeviceInfo& fileDevice, const DeviceInfo& projectDevice);

} // namespace ordel
