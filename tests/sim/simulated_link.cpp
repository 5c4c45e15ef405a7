/*
 * Wires the module emulator to fake serial ports. Bytes the program writes to the PC port go to
 * ModuleEmulator::receive, and the module's output comes back through transmit as a delivery on
 * that port. The constructor installs the clock and provider into the link state; the destructor
 * resets that state and detaches the module.
 */
#include "sim/simulated_link.h"

#include "link/link_state.h"

namespace ordel::sim {

SimulatedLink::SimulatedLink(const QString& deviceName)
{
    module.attach(this);
    // Runs each time the program opens the device. port_ is a QPointer, so it turns null once the
    // port is destroyed, and transmit, pcBaud, pcParity and hangUp then do nothing or give
    // nullopt.
    provider.addDevice(deviceName, [this](const QString& name, const PortConfig& config) {
        auto port = std::make_unique<FakeSerialPort>(name, config);
        port->onWrite = [this](QByteArrayView bytes) { module.receive(bytes); };
        port_ = port.get();
        return port;
    });
    linkState().clock = &clock;
    linkState().portProvider = &provider;
}

void SimulatedLink::addBusPort(const QString& deviceName)
{
    provider.addDevice(deviceName, [this](const QString& name, const PortConfig& config) {
        auto port = std::make_unique<FakeSerialPort>(name, config);
        FakeSerialPort* bus = port.get();
        // The bus's answer is delivered on the same port within the write; an empty answer
        // delivers nothing.
        port->onWrite = [this, bus](QByteArrayView bytes) {
            const QByteArray answer = module.receiveBus(bytes);
            if (!answer.isEmpty())
                bus->deliver(answer);
        };
        return port;
    });
}

SimulatedLink::~SimulatedLink()
{
    // Reset first, so the link state no longer refers to this clock and provider when they are
    // destroyed.
    resetLinkState();
    module.attach(nullptr);
}

void SimulatedLink::transmit(QByteArrayView bytes, uint32_t lineErrors)
{
    if (port_)
        port_->deliver(bytes, lineErrors);
}

std::optional<int> SimulatedLink::pcBaud()
{
    return port_ ? std::optional<int>(port_->config().baud) : std::nullopt;
}

std::optional<char> SimulatedLink::pcParity()
{
    return port_ ? std::optional<char>(port_->config().parity) : std::nullopt;
}

} // namespace ordel::sim

namespace ordel::sim {

// The open port is made to fail rather than closed.
void SimulatedLink::hangUp()
{
    if (port_)
        port_->fail();
}

} // namespace ordel::sim
