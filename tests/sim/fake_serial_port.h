#pragma once

#include "link/serial_port.h"

#include <QList>
#include <functional>

namespace ordel::sim {

// A port whose far side is the test: it records what the program writes and
// purges, and delivers what the test (or a simulated module) sends, with any
// line errors, at the clock's current time.
class FakeSerialPort final : public SerialPort {
public:
    struct Write {
        qint64 time;
        QByteArray bytes;
    };

    FakeSerialPort(QString path, PortConfig config);
    ~FakeSerialPort() override;

    // Bytes from the far side.
    void deliver(QByteArrayView bytes, uint32_t lineErrors = 0);
    // The device fails for good (an unplugged adapter).
    void fail() { deviceFailed(); }

    // Called with every write, at the time it happens.
    std::function<void(QByteArrayView)> onWrite;
    // Called when the port is closed.
    std::function<void()> onClose;
    // How many bytes the device takes per write; -1 all. 0 stalls it.
    qsizetype acceptPerWrite = -1;

    QList<Write> writes;
    QList<qint64> purges;
    // Everything written, joined.
    QByteArray written() const;

protected:
    void purgeDevice() override;
    qint64 writeDevice(QByteArrayView data) override;
    bool deviceCanWrite() override { return acceptPerWrite != 0; }
};

} // namespace ordel::sim
