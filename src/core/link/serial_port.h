#pragma once

#include "link/port_settings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <cstdint>

namespace ordel {

// Why a port could not be opened. The text is meant for the user and names
// the device; for a permission failure it names the group to join.
struct PortError {
    enum class Kind { None, Settings, NotBound, Missing, Busy, Permission, NotSerial, Setup };
    Kind kind = Kind::None;
    QString text;
    bool failed() const { return kind != Kind::None; }
};

// What one read hands out: the received bytes and the LineError bits seen
// among them since the previous read. ok is false after a device failure
// (an unplugged adapter, a hang-up).
struct PortRead {
    QByteArray data;
    uint32_t errors = 0;
    bool ok = true;
};

// One open PC serial port. The object is the open port: destroying it purges
// and closes the device.
//
// Received bytes are collected as they arrive (while any event loop runs) into
// an input queue of kQueueSize bytes, each batch stamped with the link clock;
// that is what lets a reply's quiet gap be measured from its last byte.
// Implementations supply the device side: the termios port for real devices,
// fakes in the tests.
class SerialPort : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kQueueSize = 32768;

    SerialPort(QString path, PortConfig config);
    ~SerialPort() override;

    const QString& path() const { return path_; }
    const PortConfig& config() const { return config_; }

    // Bytes waiting in the input queue; -1 after a device failure.
    qint64 bytesAvailable();
    // Takes everything received so far, with its line errors.
    PortRead read();
    // Drops everything received and everything not yet sent.
    void purge();
    // Hands the device what it accepts now without waiting: the count taken,
    // 0 when its output buffer is full, -1 on failure.
    qint64 write(QByteArrayView data);
    // True when write() would take at least one byte now.
    bool canWrite();
    // The link clock's time of the latest received bytes; -1 before any.
    qint64 lastReceiveTime() const { return lastReceive_; }
    // While watched, writable() is emitted when the device takes output again.
    void watchWritable(bool on);
    // Off: received bytes stay with the device until the next read or a wait
    // for them, so that a reader that looks on a timer (the test terminal) is
    // not woken for every piece that arrives. On by default.
    void collectOnArrival(bool on);
    // While watched, bytes are collected and readable() emitted as they
    // arrive, whatever collectOnArrival says (a wait for a reply does this).
    void watchReadable(bool on);
    // The device has failed for good (hung up, unplugged).
    bool failed() const { return failed_; }

signals:
    // New bytes (or a device failure) arrived in the input queue.
    void readable();
    void writable();

protected:
    // Called by implementations with newly received, decoded bytes.
    void received(QByteArrayView data, uint32_t errors);
    // Called by implementations when the device fails for good.
    void deviceFailed();

    // Moves whatever the device holds into the queue (via received()).
    virtual void pullFromDevice() {}
    virtual void purgeDevice() = 0;
    virtual qint64 writeDevice(QByteArrayView data) = 0;
    virtual bool deviceCanWrite() { return true; }
    virtual void setWriteWatch(bool /*on*/) {}
    virtual void setReadWatch(bool /*on*/) {}

    bool isFailed() const { return failed_; }

private:
    QString path_;
    PortConfig config_;
    QByteArray queue_;
    uint32_t errors_ = 0;
    qint64 lastReceive_ = -1;
    int writeWatchers_ = 0;
    int readWatchers_ = 0;
    bool collectOnArrival_ = true;
    bool failed_ = false;
};

} // namespace ordel
