/*
 * Opens a serial device through termios and moves its data between the descriptor and the
 * SerialPort base class. open runs its steps in order (open, terminal check, exclusive lock, line
 * setup, flush) and undoes each one on failure. In that case it returns a PortError whose German
 * and English messages are joined by CR LF. After construction, Qt socket notifiers drive reading:
 * pullFromDevice drains the descriptor, decodes the PARMRK error marks and passes the bytes and
 * error bits to received. The driver's error counters are read at open and at each report, so each
 * report carries only the increase since the last one.
 */
#include "link/termios_port.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace ordel {
namespace {

QString sysText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Only these rates are known; any other makes configure fail with EINVAL, which open reports as a
// setup error.
std::optional<speed_t> speedFor(int baud)
{
    switch (baud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return std::nullopt;
    }
}

// Falls back to the name "dialout" when the device cannot be stat'ed, and to the numeric group id
// when that id has no group entry.
QString groupOf(const QString& path)
{
    struct stat st {};
    if (::stat(path.toLocal8Bit().constData(), &st) != 0)
        return QStringLiteral("dialout");
    if (const group* g = ::getgrgid(st.st_gid))
        return QString::fromLocal8Bit(g->gr_name);
    return QString::number(st.st_gid);
}

PortError openError(const QString& path, int err)
{
    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return {PortError::Kind::Missing,
                QStringLiteral("Gerät %1 nicht vorhanden\r\nDevice %1 not found").arg(path)};
    case EACCES:
    case EPERM: {
        const QString group = groupOf(path);
        return {PortError::Kind::Permission,
                QStringLiteral("Keine Berechtigung für %1: das Benutzerkonto muss Mitglied der Gruppe \"%2\" sein "
                               "(sudo usermod -aG %2 $USER, danach neu anmelden)\r\n"
                               "No permission for %1: your user must be a member of the group \"%2\" "
                               "(sudo usermod -aG %2 $USER, then log in again)")
                    .arg(path, group)};
    }
    // EWOULDBLOCK comes from a refused flock, so a device locked by another open is reported as
    // busy.
    case EBUSY:
    case EWOULDBLOCK:
        return {PortError::Kind::Busy,
                QStringLiteral("%1 wird bereits von einem anderen Programm benutzt\r\n%1 is in use by another program")
                    .arg(path)};
    default:
        return {PortError::Kind::Missing,
                QStringLiteral("%1 lässt sich nicht öffnen: %2\r\n%1 cannot be opened: %2").arg(path, sysText(err))};
    }
}

// Opens path for reading and writing without becoming its controlling
// terminal, moved off the standard descriptors. -1 with errno set on failure.
int openDevice(const QString& path)
{
    int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // F_DUPFD_CLOEXEC returns the lowest free descriptor from 3 up. errno is saved across the
    // close, so a failed move keeps its own cause and returns -1.
    if (fd >= 0 && fd <= 2) {
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        const int err = errno;
        ::close(fd);
        errno = err;
        fd = moved;
    }
    return fd;
}

// Takes the device for this descriptor alone. TIOCEXCL keeps other programs
// out (except root); flock keeps out everyone who asks, this program's own
// other opens included.
bool takeExclusive(int fd)
{
    // Only a refused flock counts as a failure; the result of TIOCEXCL is not checked.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    ::ioctl(fd, TIOCEXCL);
    return true;
}

void releaseAndClose(int fd)
{
    // TIOCEXCL outlives the descriptor while someone else keeps the device
    // open (a pty's master side), so it is lifted explicitly.
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

bool configure(int fd, const PortConfig& config, int& err)
{
    termios t {};
    if (::tcgetattr(fd, &t) != 0) {
        err = errno;
        return false;
    }
    ::cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    // CLOCAL ignores the modem control lines and CREAD turns the receiver on. Any parity letter
    // other than O, E, M or S leaves parity off.
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    switch (config.parity) {
    case 'O': t.c_cflag |= PARENB | PARODD; break;
    case 'E': t.c_cflag |= PARENB; break;
    // With CMSPAR the parity bit is fixed: it is set when PARODD is set (mark) and clear otherwise
    // (space).
    case 'M': t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 'S': t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    // Errors are marked in the input (FF 00 x), a real FF arrives doubled.
    t.c_iflag &= ~static_cast<tcflag_t>(IGNPAR | ISTRIP | IGNBRK | BRKINT | IXON | IXOFF | IXANY);
    t.c_iflag |= INPCK | PARMRK;
    // The descriptor never blocks; with VMIN 1 an empty input queue reads as
    // EAGAIN, so that a read of 0 bytes means the line was hung up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // The rate is checked before tcsetattr, so an unknown rate leaves the device settings
    // unchanged.
    const auto speed = speedFor(config.baud);
    if (!speed) {
        err = EINVAL;
        return false;
    }
    if (::cfsetispeed(&t, *speed) != 0 || ::cfsetospeed(&t, *speed) != 0 || ::tcsetattr(fd, TCSANOW, &t) != 0) {
        err = errno;
        return false;
    }
    // A pseudo-terminal silently keeps no parity setting; that is not a failure.
    return true;
}

std::optional<LineErrorCounts> readCounters(int fd)
{
    serial_icounter_struct ic {};
    // Drivers without TIOCGICOUNT fail here, and the port then runs without counters.
    if (::ioctl(fd, TIOCGICOUNT, &ic) != 0)
        return std::nullopt;
    return LineErrorCounts{ic.frame, ic.parity, ic.brk, ic.overrun, ic.buf_overrun};
}

} // namespace

std::unique_ptr<TermiosPort> TermiosPort::open(const QString& path, const PortConfig& config, PortError& error)
{
    const int fd = openDevice(path);
    if (fd < 0) {
        error = openError(path, errno);
        return nullptr;
    }
    // Nothing is locked yet, so a plain close is enough; only failures after TIOCEXCL is set go
    // through releaseAndClose.
    if (!::isatty(fd)) {
        ::close(fd);
        error = {PortError::Kind::NotSerial,
                 QStringLiteral("%1 ist keine serielle Schnittstelle\r\n%1 is not a serial port").arg(path)};
        return nullptr;
    }
    if (!takeExclusive(fd)) {
        // errno is read before close can change it. A refused lock is mapped to EBUSY so that the
        // message says the device is in use.
        const int err = errno;
        ::close(fd);
        error = openError(path, err == EWOULDBLOCK ? EBUSY : err);
        return nullptr;
    }
    int err = 0;
    if (!configure(fd, config, err)) {
        releaseAndClose(fd);
        error = {PortError::Kind::Setup,
                 QStringLiteral("%1 lässt sich nicht einstellen: %2\r\n%1 cannot be set up: %2").arg(path, sysText(err))};
        return nullptr;
    }
    ::tcflush(fd, TCIOFLUSH);
    return std::unique_ptr<TermiosPort>(new TermiosPort(path, config, fd));
}

bool TermiosPort::probe(const QString& path)
{
    const int fd = openDevice(path);
    if (fd < 0)
        return false;
    // The flock taken here goes away with the close, and no TIOCEXCL is set, so probing leaves the
    // device free.
    const bool ok = ::isatty(fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return ok;
}

TermiosPort::TermiosPort(QString path, PortConfig config, int fd)
    : SerialPort(std::move(path), config)
    , fd_(fd)
{
    // The counts at open are the baseline, so the first report holds only errors counted since
    // then.
    if (auto counts = readCounters(fd_))
        lastCounts_ = *counts;
    else
        countersSupported_ = false;
    // Without a QCoreApplication no notifiers exist, and setReadWatch and setWriteWatch do
    // nothing.
    if (QCoreApplication::instance()) {
        readNotifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(readNotifier_, &QSocketNotifier::activated, this, [this] { pullFromDevice(); });
        writeNotifier_ = new QSocketNotifier(fd_, QSocketNotifier::Write, this);
        // A terminal is writable whenever its output queue has room, so the write notifier stays
        // off until setWriteWatch turns it on.
        writeNotifier_->setEnabled(false);
        connect(writeNotifier_, &QSocketNotifier::activated, this, [this] { emit writable(); });
    }
}

TermiosPort::~TermiosPort()
{
    // The notifiers are deleted before the descriptor is closed, so none of them watches a closed
    // descriptor.
    delete readNotifier_;
    delete writeNotifier_;
    ::tcflush(fd_, TCIOFLUSH);
    releaseAndClose(fd_);
}

std::optional<LineErrorCounts> TermiosPort::counterIncrease()
{
    if (!countersSupported_)
        return std::nullopt;
    const auto now = readCounters(fd_);
    // After one failed read, the counters stay off for the rest of the port's life.
    if (!now) {
        countersSupported_ = false;
        return std::nullopt;
    }
    LineErrorCounts inc{now->frame - lastCounts_.frame, now->parity - lastCounts_.parity, now->brk - lastCounts_.brk,
                        now->overrun - lastCounts_.overrun, now->bufOverrun - lastCounts_.bufOverrun};
    lastCounts_ = *now;
    return inc;
}

void TermiosPort::pullFromDevice()
{
    if (isFailed())
        return;
    QByteArray data;
    ParmrkDecoder::Marks marks;
    char buf[4096];
    for (;;) {
        // Reads until the input queue is empty, so one report covers everything that has arrived,
        // with data and marks added up over the reads.
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            const ParmrkDecoder::Marks m = decoder_.feed(QByteArrayView(buf, n), data);
            marks.errorBytes += m.errorBytes;
            marks.zeroBytes += m.zeroBytes;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // End of file or an I/O error: the device is gone (unplugged, hung up).
        if (readNotifier_)
            readNotifier_->setEnabled(false);
        // The bytes read before the failure are still reported before the port is marked failed.
        // The notifier was turned off because a hung-up descriptor keeps polling as readable.
        received(data, lineErrorBits(marks, counterIncrease()));
        deviceFailed();
        return;
    }
    if (data.isEmpty() && !marks.any())
        return;
    received(data, lineErrorBits(marks, counterIncrease()));
}

void TermiosPort::purgeDevice()
{
    ::tcflush(fd_, TCIOFLUSH);
    decoder_.reset();
    // The increase is thrown away and only the baseline moves, so errors counted for the purged
    // bytes are not reported later.
    counterIncrease();
}

qint64 TermiosPort::writeDevice(QByteArrayView data)
{
    for (;;) {
        const ssize_t n = ::write(fd_, data.data(), static_cast<size_t>(data.size()));
        // The count may be smaller than data.size() when the queue takes only part of the data.
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        // A full output queue reads as 0 bytes written, not as an error.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -1;
    }
}

bool TermiosPort::deviceCanWrite()
{
    pollfd p {fd_, POLLOUT, 0};
    // A zero timeout makes poll check the descriptor without waiting.
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLOUT);
}

void TermiosPort::setReadWatch(bool on)
{
    // Ignored after failure, so the notifier turned off in pullFromDevice stays off.
    if (readNotifier_ && !isFailed())
        readNotifier_->setEnabled(on);
}

void TermiosPort::setWriteWatch(bool on)
{
    if (writeNotifier_)
        writeNotifier_->setEnabled(on);
}

} // namespace ordel
