#pragma once

#include "link/parmrk_decoder.h"
#include "link/serial_port.h"

#include <memory>
#include <optional>

class QSocketNotifier;

namespace ordel {

// A serial device opened with termios: exclusive (TIOCEXCL and flock), raw,
// 8 data bits, 1 stop bit, the configured rate and parity (mark and space
// through CMSPAR), no flow control, and PARMRK so that each received byte's
// parity, framing or break error is seen. The modem lines are left as the
// driver sets them. The descriptor is never 0-2.
class TermiosPort final : public SerialPort {
public:
    static std::unique_ptr<TermiosPort> open(const QString& path, const PortConfig& config, PortError& error);
    // True when path is a terminal device that could be opened exclusively now.
    static bool probe(const QString& path);

    ~TermiosPort() override;

protected:
    void pullFromDevice() override;
    void purgeDevice() override;
    qint64 writeDevice(QByteArrayView data) override;
    bool deviceCanWrite() override;
    void setWriteWatch(bool on) override;
    void setReadWatch(bool on) override;

private:
    TermiosPort(QString path, PortConfig config, int fd);
    std::optional<LineErrorCounts> counterIncrease();

    int fd_ = -1;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    ParmrkDecoder decoder_;
    bool countersSupported_ = true;
    LineErrorCounts lastCounts_;
};

} // namespace ordel
