#pragma once

#include "net/lan_field_checks.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace ordel {

struct NetworkSettings;

// The network module's factory values, set through the module's serial link
// with the "PA" commands. Texts are bytes (Windows-1252). Nothing here keeps,
// logs or shows the password: it only goes out inside its "PAAP" command.

// Sends the seven values, one checked command each, 500 ms apart (a plain
// sleep): "PAIP", "PASM", "PADG" with the dotted addresses (NormalizeIpAddress),
// "PALP" with the 4-character port, "PAMS" (ipMode 0) or "PAMD" (1), "PAAU"
// and "PAAP" with the trimmed user and password cut to 10 characters.
// True when all were accepted. Stops at the first refusal with failedField
// naming the value ("IP Address", "Subnet mask", "Gateway", "Listenport",
// "IP mode", "Username", "Password"); an empty user or password names its
// field without sending, a negative ipMode gives "DHCP/Static"; an address
// that is no dotted quad, a port text that is not 4 characters long and an
// ipMode above 1 stop with failedField empty. A port text holding a blank is
// read as a number and sent as 4 digits ("6001" for 0); other 4-character
// port texts are sent as they are. A port text, user name or password that
// would go out with a blank or a control character in it is not sent: the
// call stops there, naming its field.
bool WriteLanSettings(QByteArrayView ip, QByteArrayView mask, QByteArrayView gateway, QByteArrayView port,
                      int16_t ipMode, QByteArrayView user, QByteArrayView password, QString& failedField);

// The same with the project's factory fields, as their blank-padded texts.
bool WriteLanSettings(const NetworkSettings& settings, QString& failedField);

// The first of the project's factory values that must not go to the module
// as WriteLanSettings above would send it: the texts it would send judged by
// the network module screen's checks (CheckLanFactoryFields), then the IP
// mode (0 or 1, else "DHCP/Static" with an empty text). Nothing when every
// value can go out.
std::optional<FieldWarning> unsendableLanSettings(const NetworkSettings& settings);

// "PAFA": the network module takes on the factory values. The reply is read
// 14 s after sending; true when it holds "OK" (any case).
bool LanFactoryCommand();

} // namespace ordel
