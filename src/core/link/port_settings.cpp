/*
 * Converts between the module's one-character baud codes and rates, checks parity letters, and
 * composes and parses settings texts such as "COM1:9600,N,8,1". parsePortSettings is the strict
 * reader. It takes the device from before the first colon, requires exactly four comma fields and
 * checks each against fixed rules: a listed rate, one parity letter, 8 data bits and 1 stop bit.
 * On the first failure it stops and gives a reason in German and English. portSettingsText
 * composes the same form from the panel's list texts.
 */
#include "link/port_settings.h"

#include <QStringList>

namespace ordel {
namespace {

// One row of the module's code table; lookups in either direction scan the rows in order and take
// the first match.
struct BaudCode {
    char code;
    int baud;
};
constexpr BaudCode kBaudCodes[] = {{'9', 9600}, {'1', 19200}, {'3', 38400}, {'5', 57600}, {'4', 4800}};

// Rates the port layer can set; the module itself uses 4800-57600 only, the
// test terminal may use the others.
constexpr int kRates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Linear scan of kRates: 115200 passes, but 14400 is refused even though it is a valid number.
bool isSupportedRate(int baud)
{
    for (int r : kRates)
        if (r == baud)
            return true;
    return false;
}

} // namespace

int baudForCode(char code)
{
    for (const BaudCode& b : kBaudCodes)
        if (b.code == code)
            return b.baud;
    return 0;
}

char codeForBaud(int baud)
{
    for (const BaudCode& b : kBaudCodes)
        if (b.baud == baud)
            return b.code;
    // Rates the port layer can set but the module has no code for, such as 115200, give 0.
    return 0;
}

bool isParityLetter(char letter)
{
    return letter == 'N' || letter == 'O' || letter == 'E' || letter == 'M' || letter == 'S';
}

bool normaliseParity(QString& parityText)
{
    if (parityText.isEmpty())
        return false;
    // The text is cut to one character even when the check then fails: "even" becomes "E" and
    // passes, "x" becomes "X" and is refused.
    parityText = parityText.left(1).toUpper();
    const QChar c = parityText.at(0);
    // Non-ASCII characters are refused before narrowing to char; otherwise U+0145 would narrow to
    // 0x45, 'E', and pass.
    return c.unicode() < 0x80 && isParityLetter(static_cast<char>(c.unicode()));
}

QString portSettingsText(const QString& portText, const QString& baudText, QChar parityLetter)
{
    // No separator is added between port and baud, because the port text carries its own colon:
    // "COM1:" + " 9600 " + 'N' gives "COM1:9600,N,8,1".
    return portText.trimmed() + baudText.trimmed() + QLatin1Char(',') + parityLetter + QStringLiteral(",8,1");
}

QString deviceNameOf(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.left(colon);
}

std::optional<PortConfig> parsePortSettings(const QString& settingsText, QString* deviceName, QString* reason)
{
    auto refuse = [&](const QString& why) -> std::optional<PortConfig> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    const qsizetype colon = settingsText.indexOf(QLatin1Char(':'));
    // Without a colon the device is empty and the text is refused. The device name is still handed
    // out even when a later field fails.
    const QString device = (colon < 0 ? QString() : settingsText.left(colon)).trimmed();
    if (deviceName)
        *deviceName = device;
    if (device.isEmpty())
        return refuse(QStringLiteral("Keine Schnittstelle angegeben: \"%1\"\r\nNo port given: \"%1\"").arg(settingsText));

    // With "COM12:19200,N,8,1" the part after the colon splits into "19200", "N", "8" and "1"; a
    // missing or extra comma changes the count and is refused.
    const QStringList fields = settingsText.mid(colon + 1).split(QLatin1Char(','));
    if (fields.size() != 4)
        return refuse(QStringLiteral("Ungültige Schnittstellenparameter: \"%1\"\r\nInvalid port settings: \"%1\"")
                          .arg(settingsText));
    PortConfig cfg;
    bool ok = false;
    cfg.baud = fields[0].trimmed().toInt(&ok);
    if (!ok || !isSupportedRate(cfg.baud))
        return refuse(QStringLiteral("Baudrate nicht möglich: \"%1\"\r\nUnsupported baud rate: \"%1\"").arg(fields[0]));
    const QString parity = fields[1].trimmed().toUpper();
    // Stricter than normaliseParity: after trimming the field must be exactly one character, so
    // "n" is taken as 'N' but "None" is refused.
    if (parity.size() != 1 || parity.at(0).unicode() >= 0x80 || !isParityLetter(static_cast<char>(parity.at(0).unicode())))
        return refuse(QStringLiteral("Parität nicht möglich: \"%1\"\r\nUnsupported parity: \"%1\"").arg(fields[1]));
    cfg.parity = static_cast<char>(parity.at(0).unicode());
    cfg.dataBits = fields[2].trimmed().toInt(&ok);
    if (!ok || cfg.dataBits != 8)
        return refuse(QStringLiteral("Nur 8 Datenbits möglich: \"%1\"\r\nOnly 8 data bits are supported: \"%1\"")
                          .arg(fields[2]));
    cfg.stopBits = fields[3].trimmed().toInt(&ok);
    if (!ok || cfg.stopBits != 1)
        return refuse(QStringLiteral("Nur 1 Stoppbit möglich: \"%1\"\r\nOnly 1 stop bit is supported: \"%1\"")
                          .arg(fields[3]));
    return cfg;
}

} // namespace ordel
