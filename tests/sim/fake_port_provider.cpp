/*
 * Fakes the serial port provider for tests, keyed by upper-cased device names so that names match
 * without regard to case. An open is checked in a fixed order: a refusal, then a missing factory,
 * then a device already open, then the checkOpen hook, and only then the factory. A successful
 * open is remembered through a QPointer that clears when the port is destroyed, which frees the
 * name again, and it counts toward openCount.
 */
#include "sim/fake_port_provider.h"

#include "sim/fake_serial_port.h"

namespace ordel::sim {

void FakePortProvider::addDevice(const QString& deviceName)
{
    addDevice(deviceName, [](const QString& name, const PortConfig& config) {
        return std::make_unique<FakeSerialPort>(name, config);
    });
}

void FakePortProvider::addDevice(const QString& deviceName, Factory factory)
{
    // Registering a device clears any earlier refusal for the same name.
    factories_.insert(deviceName.toUpper(), std::move(factory));
    refusals_.remove(deviceName.toUpper());
}

void FakePortProvider::refuse(const QString& deviceName, PortError error)
{
    refusals_.insert(deviceName.toUpper(), std::move(error));
}

void FakePortProvider::remove(const QString& deviceName)
{
    factories_.remove(deviceName.toUpper());
    refusals_.remove(deviceName.toUpper());
}

std::unique_ptr<SerialPort> FakePortProvider::open(const QString& deviceName, const PortConfig& config,
                                                   PortError& error)
{
    const QString key = deviceName.toUpper();
    if (refusals_.contains(key)) {
        error = refusals_.value(key);
        return nullptr;
    }
    if (!factories_.contains(key)) {
        error = {PortError::Kind::Missing, QStringLiteral("%1 missing").arg(deviceName)};
        return nullptr;
    }
    // A null QPointer means the last port of this name was destroyed, so the name is free.
    if (open_.value(key)) {
        error = {PortError::Kind::Busy, QStringLiteral("%1 busy").arg(deviceName)};
        return nullptr;
    }
    if (checkOpen) {
        PortError refused = checkOpen(deviceName, config);
        if (refused.failed()) {
            error = std::move(refused);
            return nullptr;
        }
    }
    std::unique_ptr<FakeSerialPort> port = factories_.value(key)(deviceName, config);
    if (!port) {
        error = {PortError::Kind::Setup, QStringLiteral("%1 cannot be set up").arg(deviceName)};
        return nullptr;
    }
    // The provider keeps only a weak pointer; the caller owns the port and freeing it ends the
    // busy state.
    open_.insert(key, port.get());
    ++opens_[key];
    if (onOpen)
        onOpen(*port);
    return port;
}

int FakePortProvider::maxBaud(const QString& deviceName)
{
    const QString key = deviceName.toUpper();
    // The result is 0 for any device that could not be opened right now; all others report 115200.
    if (!factories_.contains(key) || refusals_.contains(key) || open_.value(key))
        return 0;
    return 115200;
}

FakeSerialPort* FakePortProvider::openPort(const QString& deviceName) const
{
    return open_.value(deviceName.toUpper());
}

} // namespace ordel::sim
