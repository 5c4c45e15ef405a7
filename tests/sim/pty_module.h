#pragma once

#include "sim/module_emulator.h"
#include "sim/pty_pair.h"

#include <QElapsedTimer>
#include <QObject>
#include <memory>

class QSocketNotifier;

namespace ordel::sim {

// The emulated module behind a pseudo-terminal, in real time, driven by the
// Qt event loop of the thread that made it: the program opens slavePath()
// (bound with ORDEL_PORTS) like any serial device. Replies written while the
// program has not read them wait in the terminal's queue as they would in a
// driver's.
class PtyModule final : public QObject, private ModuleWire {
    Q_OBJECT
public:
    PtyModule();
    ~PtyModule() override;

    bool isOpen() const { return pty_.isOpen(); }
    QString error() const { return pty_.error(); }
    QString slavePath() const { return pty_.slavePath(); }
    // The ORDEL_PORTS value that binds deviceName to this module.
    QString portsValue(const QString& deviceName = QStringLiteral("COM1")) const;

    // A second pseudo-terminal, wired to the module's customer bus: the
    // frames written to it reach the module (ModuleEmulator::receiveBus) and
    // the bus's answer comes back on it. False when none could be made.
    bool addBus();
    QString busSlavePath() const;

    ModuleEmulator module;

private:
    qint64 now() override { return clock_.elapsed(); }
    void callAt(qint64 atMs, std::function<void()> fn) override;
    void transmit(QByteArrayView bytes, uint32_t lineErrors) override;
    std::optional<int> pcBaud() override;
    std::optional<char> pcParity() override { return std::nullopt; }
    void hangUp() override;
    void flushPending();

    PtyPair pty_;
    QElapsedTimer clock_;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    QByteArray pending_;
    std::unique_ptr<PtyPair> bus_;
};

} // namespace ordel::sim
