#pragma once

#include "net/lan_field_checks.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace ordel {

// The console fields of the network module screen as they stand.
struct ConsoleFields {
    QString user; // txtUserID
    QString password; // txtPassword
    QString password2; // txtPassword2
    int ipMode = 1; // cboIPmode: 0 "Static IP", 1 "DHCP"
    QString address; // cboIPaddress
    QString mask; // cboSubnetmask
    QString gateway; // cboGateway
    int hostMode = 0; // cboHostmode: 0 "TCP Server", 1 "TCP Client", 2 "TCP Server/Client"
    QString localPort; // cboLocalport
    QString inactivity; // cboInactivity
};

// The checks before the settings go to the console, in order: user name
// and password present, without blanks or control characters, the
// repetition equal; with "Static IP" the three addresses; with "TCP Server"
// the listen port and the inactivity time present and digits only. The
// first failure, if any. addressesPassed runs with "Static IP" once the
// addresses have passed, before the host checks.
std::optional<FieldWarning> checkConsoleFields(const ConsoleFields& fields,
                                               const std::function<void()>& addressesPassed = {});

// One command of the settings sequence.
struct ConsoleCommand {
    // The line as sent, with its end; empty for a step that sends nothing.
    QByteArray line;
    // How messages name it: its first words, never a value.
    QString name;
    // The pause after it before its reply is judged.
    bool longPause = false;
};

// The sequence for checked fields, the field texts as they stand: "set
// admin", the IP command ("set ip static ..." or "set ip dhcp" with CR LF),
// the host command with "TCP Server" (another host mode sends nothing in
// its place), "save". "reboot" follows only when all were answered OK.
QList<ConsoleCommand> consoleSettingsCommands(const ConsoleFields& fields);

// What was set, for the information box: one "*" for each character of the
// password, the host mode always "Server".
QString consoleSettingsSummary(const ConsoleFields& fields);

} // namespace ordel
