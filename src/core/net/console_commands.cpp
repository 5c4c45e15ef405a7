/*
 * Checks the fields of the network module's console settings form and turns them into command
 * lines and a summary text. checkConsoleFields returns the warning of the first field that fails,
 * in form order. Mode 0 selects static IP and TCP server; any other value selects DHCP and the
 * other host mode, which changes both the checks and the commands.
 */
#include "net/console_commands.h"

#include "base/cp1252.h"
#include "net/dotted_address.h"
#include "net/lan_texts.h"
#include "text/language_text.h"

#include <QStringList>

namespace ordel {
namespace {

bool staticIp(const ConsoleFields& f) { return f.ipMode == 0; }

bool tcpServer(const ConsoleFields& f) { return f.hostMode == 0; }

// The title is taken as Latin-1; the message is the language text with that number, with " !"
// appended.
FieldWarning warning(const char* title, int message)
{
    return {QLatin1String(title), LanguageText(message) + QStringLiteral(" !")};
}

// An address as the console gets it: readable, and nothing that would
// split the command.
bool addressToSend(const QString& text) { return IsIPAddress(text) && !holdsBlankOrControl(text); }

// Encodes in Windows-1252 and appends the line end, which is CR unless another is given.
QByteArray line(const QString& text, const char* end = "\r") { return toCp1252(text) + end; }

} // namespace

std::optional<FieldWarning> checkConsoleFields(const ConsoleFields& f, const std::function<void()>& addressesPassed)
{
    if (f.user.isEmpty())
        return warning("Username", 1035);
    if (holdsBlankOrControl(f.user))
        return FieldWarning {QStringLiteral("Username"), userNameNotAllowedText()};
    if (f.password.isEmpty())
        return warning("Password", 1036);
    if (holdsBlankOrControl(f.password))
        return FieldWarning {QStringLiteral("Password"), passwordNotAllowedText()};
    if (f.password2 != f.password)
        return warning("Password", 1037);
    // The three addresses are checked only in static-IP mode; DHCP skips them and the callback.
    if (staticIp(f)) {
        if (!addressToSend(f.address))
            return warning("IPAddress", 1038);
        if (!addressToSend(f.mask))
            return warning("Subnet Mask", 1039);
        if (!addressToSend(f.gateway))
            return warning("Gateway", 1040);
        // Runs once, after all three addresses pass and before the port checks, so a later port
        // warning can still follow it.
        if (addressesPassed)
            addressesPassed();
    }
    if (tcpServer(f)) {
        // The port and the timeout are checked only in server mode; each must be non-empty and all
        // digits.
        if (f.localPort.isEmpty())
            return warning("LocalPort", 1041);
        if (!allDigits(f.localPort))
            return FieldWarning {QStringLiteral("LocalPort"),
                                 digitsOnlyText(QStringLiteral("Localport"), QStringLiteral("Local port"))};
        if (f.inactivity.isEmpty())
            return warning("Inactivity Timeout", 1042);
        if (!allDigits(f.inactivity))
            return FieldWarning {
                QStringLiteral("Inactivity Timeout"),
                digitsOnlyText(QStringLiteral("Inactivity Timeout"), QStringLiteral("Inactivity timeout"))};
    }
    return std::nullopt;
}

QList<ConsoleCommand> consoleSettingsCommands(const ConsoleFields& f)
{
    QList<ConsoleCommand> commands;
    // The list always has four entries in a fixed order: admin, IP, host, save.
    commands.append(
        {line(QStringLiteral("set admin %1 %2 Kesto").arg(f.user, f.password)), QStringLiteral("set admin"), false});
    if (staticIp(f))
        commands.append({line(QStringLiteral("set ip static %1 %2 %3").arg(f.address, f.mask, f.gateway)),
                         QStringLiteral("set ip static"), false});
    else
        commands.append({line(QStringLiteral("set ip dhcp"), "\r\n"), QStringLiteral("set ip dhcp"), false});
    if (tcpServer(f))
        commands.append({line(QStringLiteral("set host tcps %1 %2").arg(f.localPort, f.inactivity)),
                         QStringLiteral("set host tcps"), false});
    else
        commands.append({QByteArray(), QString(), false});
    // Only the save entry has its flag set.
    commands.append({QByteArray("save\r"), QStringLiteral("save"), true});
    return commands;
}

QString consoleSettingsSummary(const ConsoleFields& f)
{
    QStringList lines {QStringLiteral("Username: ") + f.user,
                       QStringLiteral("Password: ") + QString(f.password.size(), u'*')};
    if (staticIp(f))
        lines << QStringLiteral("IP-Mode: Static IP ") + f.address << QStringLiteral("Subnet mask: ") + f.mask
              << QStringLiteral("Gateway: ") + f.gateway;
    else
        lines << QStringLiteral("IP-Mode: DHCP");
    lines << QStringLiteral("Host mode: Server") << QStringLiteral("Listen port: ") + f.localPort
          << QStringLiteral("Inactiv timeout sec: ") + f.inactivity;
    // Lines are joined with CR LF, with no line end after the last one.
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace ordel
