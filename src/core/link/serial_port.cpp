/*
 * Base of every PC port. An implementation pushes decoded bytes through received() into a bounded
 * queue and reports a permanent failure through deviceFailed(). Readers use bytesAvailable and
 * read, which first ask the device to move what it holds into the queue. Read and write watch
 * requests are counted, so the device watch is switched only when the count crosses zero.
 */
#include "link/serial_port.h"

#include "link/line_errors.h"
#include "link/link_wait.h"

#include <algorithm>

namespace ordel {

SerialPort::SerialPort(QString path, PortConfig config)
    : path_(std::move(path))
    , config_(config)
{
}

SerialPort::~SerialPort() = default;

qint64 SerialPort::bytesAvailable()
{
    pullFromDevice();
    // After a failure, bytes still queued are reported until drained; -1 comes only once the queue
    // is empty.
    if (failed_ && queue_.isEmpty())
        return -1;
    return queue_.size();
}

PortRead SerialPort::read()
{
    pullFromDevice();
    PortRead r;
    r.data = std::exchange(queue_, QByteArray());
    r.errors = std::exchange(errors_, 0u);
    // A read after a failure is still ok while it delivers bytes; the next read returns nothing
    // with ok false.
    r.ok = !failed_ || !r.data.isEmpty();
    return r;
}

void SerialPort::purge()
{
    purgeDevice();
    queue_.clear();
    errors_ = 0;
}

qint64 SerialPort::write(QByteArrayView data)
{
    if (failed_)
        return -1;
    return writeDevice(data);
}

bool SerialPort::canWrite()
{
    return !failed_ && deviceCanWrite();
}

void SerialPort::watchWritable(bool on)
{
    const bool before = writeWatchers_ > 0;
    // Nested requests are counted; an unmatched "off" is clamped at zero instead of going
    // negative.
    writeWatchers_ += on ? 1 : -1;
    if (writeWatchers_ < 0)
        writeWatchers_ = 0;
    const bool after = writeWatchers_ > 0;
    if (before != after)
        setWriteWatch(after);
}

void SerialPort::collectOnArrival(bool on)
{
    // Reading is watched while collecting is on or anyone watches; the device is told only when
    // that combined state changes.
    const bool before = collectOnArrival_ || readWatchers_ > 0;
    collectOnArrival_ = on;
    const bool after = collectOnArrival_ || readWatchers_ > 0;
    if (before != after)
        setReadWatch(after);
}

void SerialPort::watchReadable(bool on)
{
    const bool before = collectOnArrival_ || readWatchers_ > 0;
    readWatchers_ = std::max(0, readWatchers_ + (on ? 1 : -1));
    const bool after = collectOnArrival_ || readWatchers_ > 0;
    if (before != after)
        setReadWatch(after);
}

void SerialPort::received(QByteArrayView data, uint32_t errors)
{
    // Nothing to record: no timestamp and no signal.
    if (data.isEmpty() && errors == 0)
        return;
    // Bytes beyond kQueueSize are dropped and flagged RxQueueFull. With 32760 bytes queued and 20
    // arriving, 8 are kept.
    const qsizetype room = kQueueSize - queue_.size();
    if (data.size() > room) {
        queue_.append(data.first(room));
        errors |= LineError::RxQueueFull;
    } else {
        queue_.append(data);
    }
    errors_ |= errors;
    lastReceive_ = linkNow();
    emit readable();
}

void SerialPort::deviceFailed()
{
    // The failure is signalled only once.
    if (failed_)
        return;
    failed_ = true;
    emit readable();
}

} // namespace ordel
