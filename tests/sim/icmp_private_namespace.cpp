/*
 * Enters a fresh network namespace for the calling thread at construction and returns it to the
 * saved one at destruction. The constructor opens a handle on the thread's current namespace, then
 * unshares, then brings the new loopback interface up. The destructor uses that handle with setns
 * to go back. setNetSetting writes files below /proc/sys/net, which at that point belong to the
 * new namespace.
 */
#include "sim/icmp_private_namespace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ordel::sim {
namespace {

QString systemError(const char* step)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(strerror(errno)));
}

bool bringLoopbackUp()
{
    // Any datagram socket serves as a handle for interface ioctls; the flags are read first so
    // that OR-ing in IFF_UP keeps all the others.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    if (up) {
        request.ifr_flags = short(request.ifr_flags | IFF_UP);
        up = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    ::close(fd);
    return up;
}

} // namespace

PrivateNetworkNamespace::PrivateNetworkNamespace()
{
    // Opened before unsharing, because afterwards this path names the new namespace and the way
    // back would be lost.
    original_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (original_ < 0) {
        failure_ = systemError("open /proc/thread-self/ns/net");
        return;
    }
    if (::unshare(CLONE_NEWNET) != 0) {
        failure_ = systemError("unshare(CLONE_NEWNET)");
        ::close(original_);
        original_ = -1;
        return;
    }
    // entered_ stays true even when loopback fails to come up; failure_ then says why, so callers
    // must check both.
    entered_ = true;
    if (!bringLoopbackUp())
        failure_ = systemError("bringing lo up");
}

PrivateNetworkNamespace::~PrivateNetworkNamespace()
{
    if (original_ < 0)
        return;
    ::setns(original_, CLONE_NEWNET);
    ::close(original_);
}

bool PrivateNetworkNamespace::setNetSetting(const char* name, const char* value)
{
    if (!entered_)
        return false;
    const QByteArray path = QByteArray("/proc/sys/net/") + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto length = ssize_t(strlen(value));
    const bool written = ::write(fd, value, size_t(length)) == length;
    ::close(fd);
    return written;
}

} // namespace ordel::sim
