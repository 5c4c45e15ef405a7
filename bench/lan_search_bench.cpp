// lan_search_bench: the ping sweep of the LAN search over 254 addresses that
// nobody answers, timed through the screen itself, against its floor of 254
// echo time-outs (10 ms each).
//
// Where the program may make a network namespace of its own, the sweep runs
// there with real echo requests over its loopback interface and echo
// answers switched off in that namespace, so every request waits its full
// time-out; nothing reaches the computer's own network. Elsewhere the echo
// transport is one that waits out each time-out on a real socket that never
// receives anything (--silent-transport forces it).
//
// The screen is shown and painted before each sweep starts, as it is before
// anyone can click its button. Prints each run's time, the part spent outside
// the echo requests, and the time against the floor and against 254 bare
// 10 ms waits timed just before on this computer; then the worst run of each.
#include "sim/icmp_private_namespace.h"

#include "net/icmp_socket_transport.h"
#include "net/icmp_transport.h"
#include "net/lan_search_state.h"
#include "net/target_guard.h"
#include "network/frm_search_lan.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QListWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace ordel;

namespace {

constexpr int kAddresses = 254;
constexpr int kTimeoutMs = 10;

// Waits out every request's time-out on a socket nobody writes to.
class SilentTransport final : public IcmpTransport {
public:
    ~SilentTransport() override { close(); }
    bool open(int& error) override
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        error = fd_ < 0 ? errno : 0;
        return fd_ >= 0;
    }
    void close() override
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    std::optional<EchoReply> echo(quint32 address, int, QByteArrayView, int timeoutMs) override
    {
        if (checkNetTarget(address, NetPath::IcmpEcho) != TargetVerdict::Allowed)
            return std::nullopt;
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, timeoutMs);
        return std::nullopt;
    }

private:
    int fd_ = -1;
};

// Times what the wrapped transport spends inside its echo requests.
class TimedTransport final : public IcmpTransport {
public:
    TimedTransport(std::unique_ptr<IcmpTransport> inner, qint64& nanoseconds)
        : inner_(std::move(inner))
        , nanoseconds_(nanoseconds)
    {
    }
    bool open(int& error) override { return inner_->open(error); }
    void close() override { inner_->close(); }
    std::optional<EchoReply> echo(quint32 address, int ttl, QByteArrayView data, int timeoutMs) override
    {
        QElapsedTimer timer;
        timer.start();
        auto reply = inner_->echo(address, ttl, data, timeoutMs);
        nanoseconds_ += timer.nsecsElapsed();
        return reply;
    }

private:
    std::unique_ptr<IcmpTransport> inner_;
    qint64& nanoseconds_;
};

// Shows the window and lets it paint itself whole.
void showPainted(QWidget& window)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    bool forceSilent = false;
    for (int i = 1; i < argc; ++i)
        forceSilent = forceSilent || QByteArray(argv[i]) == "--silent-transport";

    // Before any thread exists: the namespace holds the whole program.
    std::unique_ptr<sim::PrivateNetworkNamespace> ns;
    bool realEcho = false;
    if (!forceSilent) {
        ns = std::make_unique<sim::PrivateNetworkNamespace>();
        realEcho = ns->entered() && ns->failure().isEmpty() &&
                   ns->setNetSetting("ipv4/icmp_echo_ignore_all", "1") &&
                   ns->setNetSetting("ipv4/ping_group_range", "0 2147483647");
        if (realEcho) {
            IcmpSocketTransport probe;
            int error = 0;
            realEcho = probe.open(error);
        }
    }

    QStandardPaths::setTestModeEnabled(true);
    setNetLoopbackOnly(true);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TALVERO Ordel bench"));
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Number of sweeps."), QStringLiteral("n"),
                                  QStringLiteral("3"));
    QCommandLineOption silentOption(QStringLiteral("silent-transport"),
                                    QStringLiteral("Wait out the time-outs on an idle socket instead of sending."));
    parser.addOption(runsOption);
    parser.addOption(silentOption);
    parser.process(app);

    qint64 echoNs = 0;
    setIcmpTransportFactory([realEcho, &echoNs]() -> std::unique_ptr<IcmpTransport> {
        if (realEcho)
            return std::make_unique<TimedTransport>(std::make_unique<IcmpSocketTransport>(), echoNs);
        return std::make_unique<TimedTransport>(std::make_unique<SilentTransport>(), echoNs);
    });
    std::printf("echo: %s\n", realEcho ? "real ICMP in a private network namespace, echo answers off"
                                       : "idle-socket transport (no namespace or no ICMP socket here)");

    {
        QSettings s;
        s.beginGroup(QStringLiteral("LANSearch"));
        s.setValue(QStringLiteral("Dot1"), QStringLiteral("127"));
        s.setValue(QStringLiteral("Dot2"), QStringLiteral("1"));
        s.setValue(QStringLiteral("Dot3"), QStringLiteral("1"));
        s.setValue(QStringLiteral("Dot4Start"), QStringLiteral("1"));
        s.setValue(QStringLiteral("Dot4End"), QStringLiteral("254"));
    }

    const double floorMs = double(kAddresses) * kTimeoutMs;
    const int runs = qMax(1, parser.value(runsOption).toInt());
    double worstFloor = 0;
    double worstBare = 0;
    for (int run = 1; run <= runs; ++run) {
        // What this computer makes of 254 waits of 10 ms right now (a busy
        // machine wakes late), for comparison.
        double systemMs = 0;
        {
            SilentTransport idle;
            int error = 0;
            idle.open(error);
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < kAddresses; ++i)
                idle.echo(0x7F000001, 255, {}, kTimeoutMs);
            systemMs = double(timer.nsecsElapsed()) / 1e6;
        }
        frmSearchLAN search;
        showPainted(search);
        echoNs = 0;
        QElapsedTimer timer;
        timer.start();
        search.cmdSearchPingClick();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const double waitingMs = double(echoNs) / 1e6;
        const double outsideMs = ms - waitingMs;
        worstFloor = qMax(worstFloor, ms / floorMs);
        worstBare = qMax(worstBare, ms / systemMs);
        std::printf("run %d: %d addresses, responders %d: %.0f ms = %.0f ms in echo requests + %.0f ms outside them "
                    "(%.2f ms an address); %.3f x the floor of %.0f ms; %.3f x 254 bare 10 ms waits, which take "
                    "%.0f ms here now\n",
                    run, kAddresses, search.List1->count(), ms, waitingMs, outsideMs, outsideMs / kAddresses,
                    ms / floorMs, floorMs, ms / systemMs, systemMs);
        search.close();
    }
    std::printf("worst of %d runs: %.3f x the floor, %.3f x the bare waits\n", runs, worstFloor, worstBare);
    QSettings().remove(QStringLiteral("LANSearch"));
    resetLanSearchGlobals();
    return 0;
}
