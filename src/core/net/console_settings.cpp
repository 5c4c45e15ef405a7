/*
 * Turns the console's "get" listing into the fixed-width ConsoleSettings record and holds one such
 * record for the process. ParseSettingsListing cuts the text at CR LF, and readLine picks each
 * line's store function by the line's first nine characters from a table. Numeric values pass
 * readDecimal, then wholeNumber's rounding and range check, and storeNumber writes them only on
 * success, so a bad value leaves its field as it was. readConsoleListing fills the shared record
 * and sets its read flag; resetConsoleSettings empties both.
 */
#include "net/console_settings.h"

#include "model/text_helpers.h"

#include <QByteArray>
#include <cmath>
#include <limits>
#include <optional>

namespace ordel {
namespace {

// A decimal number as the console writes it: an optional sign, digits and an
// optional fraction ("300", "-5", "12.5"); nothing else.
std::optional<double> readDecimal(QByteArrayView text)
{
    // A sign may lead only once; "1.2.3", "." and "1e5" are refused, and "" is refused for having
    // no digits.
    qsizetype i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    qsizetype digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // Longer digit runs cannot be in range of any field; they are refused
    // before they could lose precision.
    if (digits == 0 || digits > 40)
        return std::nullopt;
    bool ok = false;
    const double value = text.toByteArray().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The value taken to the nearest whole number (halves to even) when that
// lies in [low, high].
std::optional<int64_t> wholeNumber(QByteArrayView text, int64_t low, int64_t high)
{
    const std::optional<double> value = readDecimal(text);
    if (!value)
        return std::nullopt;
    // nearbyint follows the current rounding mode, by default halves to even: "2.5" gives 2 and
    // "3.5" gives 4. Range comes after rounding, so for a port "65535.4" is 65535 and kept, while
    // "65535.5" becomes 65536 and is refused.
    const double whole = std::nearbyint(*value);
    if (whole < static_cast<double>(low) || whole > static_cast<double>(high))
        return std::nullopt;
    return static_cast<int64_t>(whole);
}

template <class T>
void storeNumber(QByteArrayView value, T& field, int64_t low, int64_t high)
{
    // On failure the field keeps its value.
    if (const std::optional<int64_t> n = wholeNumber(value, low, high))
        field = static_cast<T>(*n);
}

template <class T>
void storeNumber(QByteArrayView value, T& field)
{
    // The range is the field's own type, so an int16_t field takes -32768 to 32767.
    storeNumber(value, field, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
}

// The first character in lower case; a blank for an empty value.
QByteArray firstLetter(QByteArrayView value)
{
    // "8" gives "8", "None" gives "n".
    return value.isEmpty() ? QByteArray(" ") : value.first(1).toByteArray().toLower();
}

void storeIpMode(QByteArrayView value, FixedText<5>& field)
{
    // Only the first three letters count, in any case: "Static" stores "static", which the
    // five-character field holds as "stati". Any other start, or an empty value, leaves the field.
    const QByteArray start = value.first(std::min<qsizetype>(3, value.size())).toByteArray().toLower();
    if (start == "sta")
        field = "static";
    else if (start == "dhc")
        field = "dhcp";
    else if (start == "ppp")
        field = "pppoe";
}

void storeDtrOption(QByteArrayView value, FixedText<1>& field)
{
    const QByteArray lower = value.toByteArray().toLower();
    // "high" is tested first, so a value holding both words stores "h".
    if (lower.contains("high"))
        field = "h";
    else if (lower.contains("low"))
        field = "l";
    else if (lower.contains("show"))
        field = "s";
}

void readLine(QByteArray line, ConsoleSettings& r)
{
    if (line.toLower().contains("allowed "))
        line.replace("Allowed ", "Allowed_");
    const QByteArray key = line.left(9);
    const qsizetype blank = line.indexOf(' ');
    // The value starts at the first blank and is trimmed: "IP_mode: static" gives key "IP_mode: "
    // and value "static". A line without a blank gives an empty value, which a text field takes
    // and a number refuses.
    const QByteArray value = blank < 0 ? QByteArray() : trimBlanks(QByteArrayView(line).sliced(blank));

    struct TextKey {
        const char* key;
        void (*store)(ConsoleSettings&, QByteArrayView);
    };
    static const TextKey texts[] = {
        {"IP_addres", [](ConsoleSettings& s, QByteArrayView v) { s.IpAddress = v; }},
        {"Subnet_ma", [](ConsoleSettings& s, QByteArrayView v) { s.SubnetMask = v; }},
        {"Gateway: ", [](ConsoleSettings& s, QByteArrayView v) { s.Gateway = v; }},
        {"Allowed_I", [](ConsoleSettings& s, QByteArrayView v) { s.AllowedIp = v; }},
        {"Allowed_S", [](ConsoleSettings& s, QByteArrayView v) { s.AllowedMask = v; }},
        {"Serial_no", [](ConsoleSettings& s, QByteArrayView v) { s.SerialNo = v; }},
        {"MAC_addre", [](ConsoleSettings& s, QByteArrayView v) { s.MacAddress = v; }},
        {"F/W_REV.:", [](ConsoleSettings& s, QByteArrayView v) { s.FirmwareRev = v; }},
        {"Current_I", [](ConsoleSettings& s, QByteArrayView v) { s.CurrentIp = v; }},
        {"Username:", [](ConsoleSettings& s, QByteArrayView v) { s.UserName = v; }},
        {"Password:", [](ConsoleSettings& s, QByteArrayView v) { s.Password = v; }},
        {"Devicenam", [](ConsoleSettings& s, QByteArrayView v) { s.DeviceName = v; }},
        {"Host_mode", [](ConsoleSettings& s, QByteArrayView v) { s.HostMode = v; }},
        {"Baudrate:", [](ConsoleSettings& s, QByteArrayView v) { s.BaudRate = v; }},
        {"IP_mode: ", [](ConsoleSettings& s, QByteArrayView v) { storeIpMode(v, s.IpMode); }},
        {"Local_por", [](ConsoleSettings& s, QByteArrayView v) { storeNumber(v, s.LocalPort, 0, 65535); }},
        {"Inactivit", [](ConsoleSettings& s, QByteArrayView v) { storeNumber(v, s.Inactivity); }},
        {"Interchar", [](ConsoleSettings& s, QByteArrayView v) { storeNumber(v, s.InterCharTimeout); }},
        {"Data_bits", [](ConsoleSettings& s, QByteArrayView v) { s.DataBits = firstLetter(v); }},
        {"Stop_bits", [](ConsoleSettings& s, QByteArrayView v) { s.StopBits = firstLetter(v); }},
        {"Flow_cont", [](ConsoleSettings& s, QByteArrayView v) { s.FlowControl = firstLetter(v); }},
        {"DSR_optio", [](ConsoleSettings& s, QByteArrayView v) { s.DsrOption = firstLetter(v); }},
        {"DTR_optio", [](ConsoleSettings& s, QByteArrayView v) { storeDtrOption(v, s.DtrOption); }},
    };
    // The first matching key stores and ends the line.
    for (const TextKey& k : texts) {
        if (key == k.key) {
            k.store(r, value);
            return;
        }
    }
    // The parity key has eight characters, so it is matched outside the table.
    if (key.left(8) == "Parity: ")
        r.Parity = firstLetter(value);
}

struct ConsoleSettingsStore {
    ConsoleSettings record;
    bool read = false;
};

ConsoleSettingsStore& store()
{
    // Built on first use and shared for the whole process.
    static ConsoleSettingsStore s;
    return s;
}

} // namespace

void ParseSettingsListing(QByteArrayView text, ConsoleSettings& record)
{
    qsizetype start = 0;
    while (start < text.size()) {
        // Only CR LF ends a line; after the last one start equals the size and the loop ends, so
        // empty text reads nothing and a final line without CR LF is still read.
        qsizetype end = text.indexOf(QByteArrayView("\r\n"), start);
        if (end < 0)
            end = text.size();
        readLine(text.sliced(start, end - start).toByteArray(), record);
        start = end + 2;
    }
}

ConsoleSettings& consoleSettings() { return store().record; }

bool consoleListingRead() { return store().read; }

void readConsoleListing(QByteArrayView text)
{
    // The record is updated in place, so fields the listing does not name keep earlier values.
    ParseSettingsListing(text, store().record);
    store().read = true;
}

// A default store: empty texts, zero numbers, the read flag false.
void resetConsoleSettings() { store() = ConsoleSettingsStore(); }

} // namespace ordel
