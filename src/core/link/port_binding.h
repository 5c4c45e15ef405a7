#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace ordel {

// The PC ports keep the names COM1, COM2, ... Each name is bound to a device
// path, from these sources:
//  - the environment variable ORDEL_PORTS ("COM1=/dev/pts/7,COM3=/dev/ttyUSB0"):
//    when it is set, it alone binds the names (tests and the emulator use it);
//  - otherwise the settings, section "Ports", key "COMn", for an explicit path,
//  - and the serial devices present for the names left: /dev/ttyUSB*, then
//    /dev/ttyACM*, then the /dev/ttyS* that are real UARTs, in that order,
//    each device once.

inline constexpr const char* kPortsEnvVar = "ORDEL_PORTS";

// The number n of a device name "COMn" (any letter case); 0 for any other name.
int comPortNumber(const QString& deviceName);

struct PortBindingSources {
    std::optional<QString> environment; // the ORDEL_PORTS value, when set
    QMap<int, QString> configured;      // port number -> path, from the settings
    QStringList present;                // serial devices present, in binding order
};

// Port number -> device path for ports 1..count; unbound numbers are absent.
QMap<int, QString> bindPorts(const PortBindingSources& sources, int count);

// Reads ORDEL_PORTS, the settings and the devices present.
PortBindingSources systemPortBindingSources();

// The serial devices present, in binding order.
QStringList presentSerialDevices();

// The device path bound to a name ("COM3"), or an empty text.
QString comPortPath(const QString& deviceName);

// What the port list shows for port n: "COMn" and its path, e.g.
// "COM1 (/dev/ttyUSB0)"; just "COMn" when unbound.
QString comPortLabel(int n);

} // namespace ordel
