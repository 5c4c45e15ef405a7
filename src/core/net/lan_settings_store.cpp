/*
 * Copies the screen's factory and console fields into the project's NetworkSettings as Cp1252
 * bytes. Each factory value has its own check, and an unsound field leaves the project's old value
 * in place. Console values are copied only when the caller says they are known, and the hardware
 * details only when consoleListingRead reports a listing.
 */
#include "net/lan_settings_store.h"

#include "base/cp1252.h"
#include "model/project_data.h"
#include "model/text_helpers.h"
#include "net/blank_trim.h"
#include "net/console_settings.h"
#include "net/dotted_address.h"

namespace ordel {
namespace {

QByteArray bytes(QStringView text) { return toCp1252(text.toString()); }

// A user name or password that could be sent: present, no blank or control
// character once the blanks around it are gone.
bool sendableLogin(QStringView trimmed) { return !trimmed.isEmpty() && !holdsBlankOrControl(trimmed); }

bool storableAddress(const QString& text) { return text.size() <= 15 && IsIPAddress(text); }

bool storablePort(const QString& text)
{
    const QStringView digits = trimBlanks(text);
    // The length is taken before trimming, so surrounding blanks count toward the four characters.
    if (text.size() > 4 || !allDigits(digits))
        return false;
    const int value = digits.toInt();
    // Compared as a number, so "0023" and "23" are both refused, as are "0" and "0000".
    return value != 0 && value != 23;
}

} // namespace

void StoreLanSettings(NetworkSettings& n, const LanFactoryFields& f, const ConsoleFields& c, bool consoleValuesKnown)
{
    const QStringView user = trimBlanks(f.user);
    if (sendableLogin(user))
        n.FactoryUser = bytes(user);
    const QStringView password = trimBlanks(f.password);
    // The repetition is compared with the untrimmed password, while the value stored is the
    // trimmed one.
    if (sendableLogin(password) && f.password == f.password2)
        n.FactoryPassword = bytes(password);
    if (storableAddress(f.ip))
        n.FactoryIp = bytes(f.ip);
    if (storableAddress(f.mask))
        n.FactoryMask = bytes(f.mask);
    if (storableAddress(f.gateway))
        n.FactoryGateway = bytes(f.gateway);
    if (storablePort(f.port))
        n.FactoryPort = bytes(f.port);
    if (f.ipMode == 0 || f.ipMode == 1)
        n.FactoryIpMode = static_cast<int16_t>(f.ipMode);

    if (consoleValuesKnown) {
        // Console values go in without checks; only the user name and password are trimmed.
        n.ConsoleUser = bytes(trimBlanks(c.user));
        n.ConsolePassword = bytes(trimBlanks(c.password));
        n.ConsoleIp = bytes(c.address);
        n.ConsoleMask = bytes(c.mask);
        n.ConsoleGateway = bytes(c.gateway);
        n.ConsoleLocalPort = bytes(c.localPort);
        n.ConsoleInactivity = bytes(c.inactivity);
        if (c.ipMode == 0 || c.ipMode == 1)
            n.ConsoleIpMode = static_cast<int16_t>(c.ipMode);
    }

    if (consoleListingRead()) {
        const ConsoleSettings& r = consoleSettings();
        n.MacAddress = ShownFieldText(r.MacAddress);
        n.CurrentIp = ShownFieldText(r.CurrentIp);
        n.FirmwareRev = ShownFieldText(r.FirmwareRev);
        n.SerialNo = ShownFieldText(r.SerialNo);
    }
}

} // namespace ordel
