#pragma once

#include "link/port_provider.h"

#include <QHash>
#include <QPointer>
#include <functional>

namespace ordel::sim {

class FakeSerialPort;

// Ports by device name for the tests. Each name gets a factory that makes a
// fresh port for each open; a name already open is busy (as an exclusive
// device is), a name without a factory is missing.
class FakePortProvider final : public PortProvider {
public:
    using Factory = std::function<std::unique_ptr<FakeSerialPort>(const QString& deviceName, const PortConfig& config)>;

    // A plain fake port; the test reaches it through openPort().
    void addDevice(const QString& deviceName);
    void addDevice(const QString& deviceName, Factory factory);
    // The device exists but refuses to open with this error.
    void refuse(const QString& deviceName, PortError error);
    void remove(const QString& deviceName);

    std::unique_ptr<SerialPort> open(const QString& deviceName, const PortConfig& config, PortError& error) override;
    int maxBaud(const QString& deviceName) override;

    // The port of that name while it is open.
    FakeSerialPort* openPort(const QString& deviceName) const;
    // Called with each port right after it was made.
    std::function<void(FakeSerialPort&)> onOpen;
    // Asked before each open of a present, free device: an error refuses
    // the open (a rate the device cannot take, say).
    std::function<PortError(const QString& deviceName, const PortConfig& config)> checkOpen;
    int openCount(const QString& deviceName) const { return opens_.value(deviceName.toUpper()); }

private:
    QHash<QString, Factory> factories_;
    QHash<QString, PortError> refusals_;
    QHash<QString, QPointer<FakeSerialPort>> open_;
    QHash<QString, int> opens_;
};

} // namespace ordel::sim
