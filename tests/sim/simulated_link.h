#pragma once

#include "sim/fake_port_provider.h"
#include "sim/fake_serial_port.h"
#include "sim/module_emulator.h"
#include "sim/virtual_clock.h"

#include <QPointer>

namespace ordel::sim {

// The emulated module on virtual time, reachable as a PC port (COM1 unless
// told otherwise) through the link's port provider. While it exists the link
// state uses its clock and its ports; its destruction resets the link state.
// Throttling and line errors work here too, and the module sees the PC
// port's parity.
class SimulatedLink final : private ModuleWire {
public:
    explicit SimulatedLink(const QString& deviceName = QStringLiteral("COM1"));
    ~SimulatedLink() override;

    VirtualClock clock;
    FakePortProvider provider;
    ModuleEmulator module;

    // The PC's port on this line while it is open.
    FakeSerialPort* port() const { return port_; }

    // A second PC port, wired to the module's customer bus: what the
    // program writes there reaches the module as bus frames, and the bus's
    // answer comes back at once.
    void addBusPort(const QString& deviceName);

private:
    qint64 now() override { return clock.now(); }
    void callAt(qint64 atMs, std::function<void()> fn) override { clock.callAt(atMs, std::move(fn)); }
    void transmit(QByteArrayView bytes, uint32_t lineErrors) override;
    std::optional<int> pcBaud() override;
    std::optional<char> pcParity() override;
    void hangUp() override;

    QPointer<FakeSerialPort> port_;
};

} // namespace ordel::sim
