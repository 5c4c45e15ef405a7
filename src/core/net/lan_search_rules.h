#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <optional>

namespace ordel {

// The rules of the LAN search screen that need no window: the address range,
// the responders it accepts, its result rows and the six MAC fields.

// The five range fields in the order they are checked: three octets, then
// the first and last value of the fourth.
inline constexpr int kRangeFieldCount = 5;
inline constexpr int kRangeMin = 1;
inline constexpr int kRangeMax = 254;

// The value of a range field: its text without the blanks around it, 1 to 3
// digits, 1 to 254; nothing otherwise. The fields take the keys digitKey
// (net/lan_field_checks.h) lets through.
std::optional<int> rangeFieldValue(const QString& text);

// The message for a range field (0-4) that holds no valid value.
QString rangeFieldMessage(int field);
// The message for an end below the start.
QString rangeOrderMessage();

// The address the sweep asks for n: the three octet texts and n, dotted.
QString sweepAddress(const QString& o1, const QString& o2, const QString& o3, int n);

// Whether a host that answered belongs to the searched range: the address
// it answered from must be o1.o2.o3.n with n from start to end.
bool responderInRange(const QString& responder, int o1, int o2, int o3, int start, int end);

// The row the MAC sweep lists: "IP:" address, eight blanks, "MAC:" mac.
QString macResultRow(const QString& address, const QString& mac);

// What a double-click on a result row hands back: the address of a MAC row
// (characters 4-18) or of a ping row (characters 1-15), trimmed of blanks.
QString handBackAddress(const QString& row);

// The six MAC fields.
inline constexpr int kMacFieldCount = 6;
// Each field's text when it is left empty.
inline constexpr std::array<const char*, kMacFieldCount> kMacFieldDefaults = {"00", "01", "95", "00", "00", "00"};
// The hardware address prefix of the network modules.
inline constexpr char kModuleMacPrefix[] = "00-01-95";

// Keys the MAC fields take: backspace and hex digits.
bool macKeyAllowed(QChar key);

// A field's text as the fields show it after one of them was left: upper
// case, the default when it is empty, a "0" before a single character.
QString normalisedMacField(const QString& text, int field);

// Whether the MAC found for an address is the one wanted (any letter case),
// and whether it carries the module prefix.
bool macMatches(const QString& found, const QString& wanted);
bool macHasModulePrefix(const QString& found);

} // namespace ordel
