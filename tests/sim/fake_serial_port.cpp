/*
 * Stands in for a device: writes are captured with linkNow() times instead of reaching hardware,
 * purges are stamped the same way, and deliver hands bytes to the base class as received data.
 */
#include "sim/fake_serial_port.h"

#include "link/link_wait.h"

namespace ordel::sim {

FakeSerialPort::FakeSerialPort(QString path, PortConfig config)
    : SerialPort(std::move(path), config)
{
}

FakeSerialPort::~FakeSerialPort()
{
    if (onClose)
        onClose();
}

void FakeSerialPort::deliver(QByteArrayView bytes, uint32_t lineErrors)
{
    received(bytes, lineErrors);
}

QByteArray FakeSerialPort::written() const
{
    QByteArray all;
    for (const Write& w : writes)
        all += w.bytes;
    return all;
}

void FakeSerialPort::purgeDevice()
{
    purges.append(linkNow());
}

qint64 FakeSerialPort::writeDevice(QByteArrayView data)
{
    // With acceptPerWrite 3, a 10-byte write records and returns 3; with 0, nothing is recorded
    // and 0 is returned.
    const QByteArrayView taken = acceptPerWrite < 0 ? data : data.first(std::min(acceptPerWrite, data.size()));
    if (taken.isEmpty())
        return 0;
    writes.append({linkNow(), taken.toByteArray()});
    if (onWrite)
        onWrite(taken);
    return taken.size();
}

} // namespace ordel::sim
