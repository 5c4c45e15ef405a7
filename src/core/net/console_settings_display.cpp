/*
 * Turns a console settings record into the texts the network module screen shows. Each fixed text
 * field goes through shown() to become a QString. Each coded field goes through entryFor() to pick
 * a list entry. Each number is written in decimal by QString::number. The function only reads the
 * record and builds a fresh ConsoleSettingsDisplay, so it can run for any record at any time.
 */
#include "net/console_settings_display.h"

#include "base/cp1252.h"
#include "model/text_helpers.h"

#include <initializer_list>
#include <utility>

namespace ordel {
namespace {

// Decodes a fixed-size field's shown text from code page 1252, so every text on the screen passes
// through the same conversion.
template <std::size_t N>
QString shown(const FixedText<N>& field)
{
    return fromCp1252(ShownFieldText(field));
}

// The entry a field's value names, compared exactly; empty for none.
QString entryFor(const QString& value, std::initializer_list<std::pair<const char*, const char*>> entries)
{
    // The first pair whose code equals the value wins; the comparison is case-sensitive, so "TCPC"
    // matches nothing and gives the empty entry.
    for (const auto& [code, entry] : entries)
        if (value == QLatin1String(code))
            return QString::fromLatin1(entry);
    return {};
}

} // namespace

ConsoleSettingsDisplay consoleSettingsDisplay(const ConsoleSettings& r)
{
    ConsoleSettingsDisplay d;
    d.lblIPaddress = QStringLiteral("IP address: ") + shown(r.CurrentIp);
    d.lblSerialnumber = QStringLiteral("Serial number: ") + shown(r.SerialNo);
    d.lblFirmwareRev = QStringLiteral("Firmware rev.: ") + shown(r.FirmwareRev);
    d.lblEthernetAddress = QStringLiteral("Ethernet add. [MAC]: ") + shown(r.MacAddress);
    d.txtUserID = shown(r.UserName);
    d.txtPassword = shown(r.Password);
    d.txtDevicename = shown(r.DeviceName);
    // For example, HostMode "tcpsc" selects "TCP Server/Client"; any code outside the three leaves
    // the text empty.
    d.cboHostmode =
        entryFor(shown(r.HostMode), {{"tcps", "TCP Server"}, {"tcpc", "TCP Client"}, {"tcpsc", "TCP Server/Client"}});
    d.cboLocalport = QString::number(r.LocalPort);
    d.cboDestIP = shown(r.DestIp);
    d.cboDestport = QString::number(r.DestPort);
    d.cboCyclicCI = QString::number(r.CyclicInterval);
    d.cboInactivity = QString::number(r.Inactivity);
    // A module in PPPoE mode keeps the selection: the list has no entry for it.
    d.cboIPmode = entryFor(shown(r.IpMode), {{"stati", "Static IP"}, {"dhcp", "DHCP"}});
    d.cboIPaddress = shown(r.IpAddress);
    d.cboSubnetmask = shown(r.SubnetMask);
    d.cboGateway = shown(r.Gateway);
    d.cboAllowedIP = shown(r.AllowedIp);
    d.cboAllowedMask = shown(r.AllowedMask);
    d.txtPPPOEUser = shown(r.PppoeUser);
    d.txtPPPOEPassword = shown(r.PppoePassword);
    d.cboBaudrate = shown(r.BaudRate);
    d.cboParity = entryFor(shown(r.Parity), {{"n", "None"}, {"e", "Even"}, {"o", "Odd"}});
    d.cboFlowCntl = entryFor(shown(r.FlowControl), {{"n", "None"}, {"h", "Hardware"}});
    d.cboDTR = entryFor(shown(r.DtrOption), {{"h", "Always HIGH"}, {"l", "Always LOW"}, {"s", "Show TCP"}});
    d.cboDSR = entryFor(shown(r.DsrOption), {{"n", "None"}, {"a", "Accept TCP"}, {"o", "Open/close TCP"}});
    d.cboIntCharTimeout = QString::number(r.InterCharTimeout);
    return d;
}

} // namespace ordel
