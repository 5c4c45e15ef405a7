/*
 * Opens a pseudo-terminal pair, sets the slave side raw at 9600 baud, and gives the far end
 * non-blocking reads and writes on the master, with both descriptors closed on exec. When openpty
 * fails, both descriptors stay at -1 and error() holds the system's text. hangUp and the
 * destructor close whatever is still open. slaveBaud reads the rate the program chose back through
 * the master.
 */
#include "sim/pty_pair.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace ordel::sim {

PtyPair::PtyPair()
{
    char name[256] = {};
    // openpty writes the slave's path into name; on failure both ends are marked closed, so
    // isOpen() is false.
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        master_ = slave_ = -1;
        return;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    // Set on the slave, so the program opens a raw 9600-baud line whatever the system's default
    // is.
    termios t {};
    ::tcgetattr(slave_, &t);
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    ::tcsetattr(slave_, TCSANOW, &t);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

PtyPair::~PtyPair()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

void PtyPair::hangUp()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    // Marked closed, so the destructor does not close the same descriptors a second time.
    slave_ = -1;
    master_ = -1;
}

qint64 PtyPair::writeMaster(QByteArrayView bytes)
{
    qint64 done = 0;
    // Writes until every byte has gone out, retrying on EINTR; a write of 0 or any other error
    // (such as EAGAIN on the non-blocking master when the queue is full) ends the loop. The count
    // written so far is returned.
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    return done;
}

QByteArray PtyPair::readMaster()
{
    QByteArray out;
    char buf[4096];
    // Drains all that waits, in 4096-byte chunks, until read gives 0 or an error such as EAGAIN;
    // an empty result means nothing was there.
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    return out;
}

int PtyPair::slaveBaud() const
{
    termios t {};
    // The speed code is mapped back to a number, e.g. B19200 gives 19200; a failed tcgetattr or a
    // rate outside the list gives 0.
    if (::tcgetattr(master_, &t) != 0)
        return 0;
    switch (::cfgetospeed(&t)) {
    case B300: return 300;
    case B600: return 600;
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}

} // namespace ordel::sim
