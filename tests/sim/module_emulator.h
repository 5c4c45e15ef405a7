#pragma once

#include "sim/module_faults.h"
#include "sim/module_state.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace ordel::sim {

// The module's end of a serial line: how the emulator hears the PC, sends to
// it and keeps time. A pty (real time) and a simulated port (virtual time)
// provide it.
class ModuleWire {
public:
    virtual ~ModuleWire() = default;
    virtual qint64 now() = 0; // ms
    virtual void callAt(qint64 atMs, std::function<void()> fn) = 0;
    // Bytes to the PC, with LineError bits where the wire can carry them.
    virtual void transmit(QByteArrayView bytes, uint32_t lineErrors) = 0;
    // The PC side's line settings, as far as the wire can see them.
    virtual std::optional<int> pcBaud() = 0;
    virtual std::optional<char> pcParity() = 0;
    // The line goes dead for the PC for good: its port reports a hang-up (a
    // pulled adapter).
    virtual void hangUp() {}
};

// The emulated module: collects the PC's bytes into commands (each ended by
// CR), carries them out on its state and sends the replies, with the timing
// of a real line when throttling is on (each byte takes 10 bit times at the
// module's PC-port rate, both ways) plus a turnaround time before each reply.
//
// The module hears nothing while the PC's rate differs from its PC port's
// rate; a differing parity (where the wire shows it) makes its replies arrive
// with parity errors. "PU" answers at the old settings and switches after.
class ModuleEmulator {
public:
    struct Command {
        qint64 time; // when its CR arrived
        QByteArray text;
        // Heard before the reply to an earlier command had gone out whole:
        // the PC did not wait for it.
        bool whileReplying = false;
    };

    ModuleEmulator();
    ~ModuleEmulator();
    ModuleEmulator(const ModuleEmulator&) = delete;
    ModuleEmulator& operator=(const ModuleEmulator&) = delete;

    ModuleState& state() { return state_; }
    FaultPlan& faults() { return faults_; }

    // The line the module hangs on; nullptr detaches it.
    void attach(ModuleWire* wire) { wire_ = wire; }
    void setThrottle(bool on) { throttle_ = on; }
    void setTurnaround(qint64 ms) { turnaroundMs_ = ms; }

    // Bytes from the PC, arriving now.
    void receive(QByteArrayView bytes);
    // Bytes heard on the customer bus (the module's COM1), arriving now,
    // taken 10 at a time as frames; returns what the bus answers to them.
    QByteArray receiveBus(QByteArrayView bytes);

    // Every command heard, in order.
    const QList<Command>& commands() const { return commands_; }
    QList<QByteArray> commandTexts() const;
    void clearLog() { commands_.clear(); }

    // Told about each frame heard on the customer bus.
    std::function<void(const QByteArray& frame)> onBusFrame;
    // Told about each command and the reply it got (empty: none).
    std::function<void(const QByteArray& command, const QByteArray& reply)> onCommand;

private:
    double byteUs() const;
    bool deafAt(qint64 ms) const;
    void process(const QByteArray& command, bool parityMismatch);
    void transmitAt(qint64 atUs, QByteArray bytes, uint32_t errors);
    // Sends the code a learn command recorded, its delay after fromUs,
    // unless that learn has ended by then.
    void transmitLearnedCode(qint64 fromUs);

    ModuleState state_;
    FaultPlan faults_;
    ModuleWire* wire_ = nullptr;
    bool throttle_ = false;
    qint64 turnaroundMs_ = 0;
    QByteArray line_;
    QByteArray busLine_;
    qint64 rxFreeUs_ = 0;
    qint64 txFreeUs_ = 0;
    qint64 deafUntilMs_ = -1;
    bool deafForever_ = false;
    uint32_t garbageSeed_ = 12345;
    QList<Command> commands_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace ordel::sim
