#pragma once

#include <QString>

namespace ordel::sim {

// Moves the calling thread into a network namespace of its own for the
// object's lifetime: nothing but its own loopback interface, brought up, so
// whatever is sent there reaches no other computer and no other program.
// Its kernel settings (ICMP echo answers, who may open ICMP datagram
// sockets) can be changed without touching the computer's. Needs the right
// to make namespaces (CAP_SYS_ADMIN); entered() says whether it worked.
class PrivateNetworkNamespace {
public:
    PrivateNetworkNamespace();
    ~PrivateNetworkNamespace();
    PrivateNetworkNamespace(const PrivateNetworkNamespace&) = delete;
    PrivateNetworkNamespace& operator=(const PrivateNetworkNamespace&) = delete;

    bool entered() const { return entered_; }
    // Why it could not be entered.
    const QString& failure() const { return failure_; }

    // Writes a setting below /proc/sys/net of this namespace
    // ("ipv4/icmp_echo_ignore_all", "1").
    bool setNetSetting(const char* name, const char* value);

private:
    int original_ = -1;
    bool entered_ = false;
    QString failure_;
};

} // namespace ordel::sim
