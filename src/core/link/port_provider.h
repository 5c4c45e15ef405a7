#pragma once

#include "link/port_settings.h"
#include "link/serial_port.h"

#include <QString>
#include <memory>

namespace ordel {

// Opens PC ports by their device name ("COM1"). The system's provider binds
// the names to serial devices (port_binding.h) and opens them with termios;
// tests install fakes and simulated modules through the link state.
class PortProvider {
public:
    virtual ~PortProvider() = default;
    // The open, configured and purged port, or nullptr with the reason in error.
    virtual std::unique_ptr<SerialPort> open(const QString& deviceName, const PortConfig& config, PortError& error) = 0;
    // A positive number when the device exists, is a serial port and can be
    // opened right now; 0 otherwise.
    virtual int maxBaud(const QString& deviceName) = 0;
};

PortProvider& systemPortProvider();

} // namespace ordel
