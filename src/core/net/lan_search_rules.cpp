/*
 * Checks and formatting for the LAN search screen that need no window: range field values and
 * their messages, sweep addresses, responder filtering, result rows and the MAC fields. The
 * functions keep no state; the range bounds, MAC defaults and module prefix come from the header,
 * and digit and dotted-address parsing from other helpers.
 */
#include "net/lan_search_rules.h"

#include "net/blank_trim.h"
#include "net/dotted_address.h"
#include "net/lan_field_checks.h"
#include "text/language_text.h"

namespace ordel {
namespace {

// Indexed by range field number 0-4; rangeFieldMessage puts the ordinal between language texts
// 1180 and 1181.
constexpr std::array<const char*, kRangeFieldCount> kOrdinals = {"erste", "zweite", "dritte", "vierte (start)",
                                                                  "vierte (end)"};

} // namespace

std::optional<int> rangeFieldValue(const QString& text)
{
    const QStringView digits = trimBlanks(text);
    // The length limit applies to the trimmed digits, so "0001" is refused although its value is
    // 1, while " 12 " gives 12.
    if (digits.isEmpty() || digits.size() > 3 || !allDigits(digits))
        return std::nullopt;
    const int value = digits.toInt();
    if (value < kRangeMin || value > kRangeMax)
        return std::nullopt;
    return value;
}

QString rangeFieldMessage(int field)
{
    // A field number outside 0-4 gives an empty ordinal instead of reading past the array.
    const char* ordinal = field >= 0 && field < kRangeFieldCount ? kOrdinals[static_cast<std::size_t>(field)] : "";
    return LanguageText(1180) + QLatin1String(ordinal) + LanguageText(1181) + QStringLiteral("\r\n") +
           LanguageText(1182) + QString::number(kRangeMin) + QStringLiteral("-") + QString::number(kRangeMax);
}

QString rangeOrderMessage()
{
    return QString::fromUtf8("Der IP-Adresse Startwert ist grösser als der Endwert !");
}

QString sweepAddress(const QString& o1, const QString& o2, const QString& o3, int n)
{
    return o1 + u'.' + o2 + u'.' + o3 + u'.' + QString::number(n);
}

bool responderInRange(const QString& responder, int o1, int o2, int o3, int start, int end)
{
    const auto address = parseDottedQuad(responder);
    if (!address)
        return false;
    const int last = int(*address & 0xFF);
    return int(*address >> 24) == o1 && int((*address >> 16) & 0xFF) == o2 && int((*address >> 8) & 0xFF) == o3 &&
           last >= start && last <= end;
}

QString macResultRow(const QString& address, const QString& mac)
{
    return QStringLiteral("IP:") + address + QString(8, u' ') + QStringLiteral("MAC:") + mac;
}

QString handBackAddress(const QString& row)
{
    // A MAC row begins with "IP:", so its address starts at index 3; 15 characters is the length
    // of the longest dotted quad.
    if (row.startsWith(QLatin1String("IP")))
        return trimBlanks(QStringView(row).mid(3, 15)).toString();
    return trimBlanks(QStringView(row).left(15)).toString();
}

bool macKeyAllowed(QChar key)
{
    return key == QChar(8) || (key >= u'0' && key <= u'9') || (key >= u'A' && key <= u'F') ||
           (key >= u'a' && key <= u'f');
}

QString normalisedMacField(const QString& text, int field)
{
    const QString upper = text.toUpper();
    if (trimBlanks(upper).isEmpty())
        return field >= 0 && field < kMacFieldCount
                   ? QLatin1String(kMacFieldDefaults[static_cast<std::size_t>(field)])
                   : QString();
    // A single character gets a leading zero: "a" becomes "0A".
    if (upper.size() == 1)
        return QStringLiteral("0") + upper;
    return upper;
}

bool macMatches(const QString& found, const QString& wanted)
{
    return found.toUpper() == wanted.toUpper();
}

bool macHasModulePrefix(const QString& found)
{
    return found.left(8).toUpper() == QLatin1String(kModuleMacPrefix);
}

} // namespace ordel
