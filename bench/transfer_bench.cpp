// transfer_bench: a full transfer and a read-out through the real link code,
// timed against the floor the line and the reply rule allow.
//
// By default the emulated module sits on a pseudo-terminal (real time),
// throttled to 19200 baud with a 2 ms turnaround. --port names a real module's
// device instead; --virtual runs the emulator on virtual time (seconds of
// line time in a moment of real time, for a quick look). --dkp transfers the
// given project instead of a new one. --fast ticks fast transfer (the module's
// page checksums decide which pages are written); --read-image writes the
// image the read-out produced to a file, to compare with the module's memory.
//
// For each run it prints the bytes each way, the wire floor (all bytes at
// 1920 bytes/s), the floor of the reply rule (per exchange the wire time of
// its bytes plus the 50 ms quiet gap that ends a reply, or the command's
// delay when that is longer, plus the fixed pauses between commands), the
// measured time, and measured/floor. A reply that was cut or lost makes the
// link probe the module ("V") and send the command again after a recovery
// wait (2000 ms before each probe, 100 ms before the resend); those waits are
// fixed pauses too, so the run also prints the number of probes, the floor
// without the recovery waits and measured against that floor, which shows
// what the retries cost. --fault makes the emulator misbehave on purpose, as
// ordel-module-sim takes it (e.g. --fault PXED05:silence).
#include "core/connection/fake_port_panel.h"
#include "sim/module_faults.h"
#include "sim/pty_module.h"
#include "sim/simulated_link.h"

#include "base/prompter.h"
#include "link/com_port.h"
#include "link/full_transfer.h"
#include "link/link_state.h"
#include "link/module_info.h"
#include "link/module_read_out.h"
#include "link/module_request.h"
#include "link/port_binding.h"
#include "link/port_provider.h"
#include "model/file_utils.h"
#include "model/new_project_defaults.h"
#include "model/project_file.h"
#include "text/message_texts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace ordel;

namespace {

constexpr double kBytesPerSecond = 1920.0; // 19200 baud, 10 bits a byte
constexpr double kQuietGapS = 0.050;
// What the link asks the module to see whether it is still there.
constexpr char kProbeCommand[] = "V\r";

// What went over the line, exchange by exchange (an exchange starts with the
// purge before each command).
struct Tally {
    struct Exchange {
        qint64 out = 0;
        qint64 in = 0;
        qint64 delayMs = 0;
        QByteArray command;
        // Fixed pauses between the exchange before and this one.
        qint64 pauseBeforeMs = 0;
    };
    // Probes of the module between a command and the same command sent
    // again, and the fixed pauses around them up to the resend.
    struct Recovery {
        int probes = 0;
        int resends = 0;
        qint64 waitMs = 0;
    };
    QList<Exchange> exchanges;
    qint64 fixedPauseMs = 0;
    // Fixed pauses since the last exchange began.
    qint64 pendingPauseMs = 0;
    // A purge was made: the next command begins a new exchange.
    bool purged = true;

    void clear() { *this = Tally(); }
    Exchange& current()
    {
        if (exchanges.isEmpty())
            exchanges.append(Exchange());
        return exchanges.last();
    }
    void sent(QByteArrayView bytes)
    {
        if (purged) {
            exchanges.append(Exchange());
            exchanges.last().pauseBeforeMs = pendingPauseMs;
            pendingPauseMs = 0;
        }
        purged = false;
        current().out += bytes.size();
        current().command += bytes;
    }
    void paused(qint64 ms)
    {
        fixedPauseMs += ms;
        pendingPauseMs += ms;
    }
    Recovery recovery() const
    {
        Recovery r;
        for (qsizetype i = 0; i < exchanges.size(); ++i) {
            if (exchanges[i].command == kProbeCommand)
                continue;
            qsizetype next = i + 1;
            int probes = 0;
            qint64 waitMs = 0;
            for (; next < exchanges.size() && exchanges[next].command == kProbeCommand; ++next) {
                ++probes;
                waitMs += exchanges[next].pauseBeforeMs;
            }
            if (probes == 0 || next == exchanges.size() || exchanges[next].command != exchanges[i].command)
                continue;
            r.probes += probes;
            ++r.resends;
            r.waitMs += waitMs + exchanges[next].pauseBeforeMs;
        }
        return r;
    }
    qint64 out() const
    {
        qint64 n = 0;
        for (const Exchange& e : exchanges)
            n += e.out;
        return n;
    }
    qint64 in() const
    {
        qint64 n = 0;
        for (const Exchange& e : exchanges)
            n += e.in;
        return n;
    }
    double wireFloorS() const { return static_cast<double>(out() + in()) / kBytesPerSecond; }
    double floorS() const
    {
        double s = static_cast<double>(fixedPauseMs) / 1000.0;
        for (const Exchange& e : exchanges)
            s += std::max(static_cast<double>(e.out + e.in) / kBytesPerSecond + kQuietGapS,
                          static_cast<double>(e.delayMs) / 1000.0);
        return s;
    }
};

// A port that counts what passes through the port it wraps.
class CountingPort final : public SerialPort {
public:
    CountingPort(std::unique_ptr<SerialPort> inner, Tally& tally)
        : SerialPort(inner->path(), inner->config())
        , inner_(std::move(inner))
        , tally_(tally)
    {
        QObject::connect(inner_.get(), &SerialPort::readable, this, [this] { pull(); });
        QObject::connect(inner_.get(), &SerialPort::writable, this, [this] { emit writable(); });
    }

protected:
    void pullFromDevice() override { pull(); }
    void purgeDevice() override
    {
        inner_->purge();
        tally_.purged = true;
    }
    qint64 writeDevice(QByteArrayView data) override
    {
        const qint64 n = inner_->write(data);
        if (n > 0)
            tally_.sent(data.first(n));
        return n;
    }
    bool deviceCanWrite() override { return inner_->canWrite(); }
    void setWriteWatch(bool on) override { inner_->watchWritable(on); }

private:
    void pull()
    {
        if (pulling_)
            return;
        pulling_ = true;
        const PortRead r = inner_->read();
        if (!r.data.isEmpty() || r.errors) {
            tally_.current().in += r.data.size();
            received(r.data, r.errors);
        }
        if (!r.ok)
            deviceFailed();
        pulling_ = false;
    }

    std::unique_ptr<SerialPort> inner_;
    Tally& tally_;
    bool pulling_ = false;
};

class CountingProvider final : public PortProvider {
public:
    CountingProvider(PortProvider& inner, Tally& tally)
        : inner_(inner)
        , tally_(tally)
    {
    }
    std::unique_ptr<SerialPort> open(const QString& deviceName, const PortConfig& config, PortError& error) override
    {
        std::unique_ptr<SerialPort> port = inner_.open(deviceName, config, error);
        return port ? std::make_unique<CountingPort>(std::move(port), tally_) : nullptr;
    }
    int maxBaud(const QString& deviceName) override { return inner_.maxBaud(deviceName); }

private:
    PortProvider& inner_;
    Tally& tally_;
};

// The link clock it wraps, noting every plain sleep: inside an exchange it is
// the command's delay, outside one a fixed pause.
class RecordingClock final : public LinkClock {
public:
    RecordingClock(LinkClock& inner, Tally& tally)
        : inner_(inner)
        , tally_(tally)
    {
    }
    qint64 now() override { return inner_.now(); }
    void pump(WaitInput input) override { inner_.pump(input); }
    WaitEnd wait(const WaitSpec& want) override
    {
        const bool sleep = !want.readable && !want.writable && !want.stop && want.deadline != kNoDeadline;
        const qint64 start = inner_.now();
        const WaitEnd end = inner_.wait(want);
        if (sleep && want.deadline > start) {
            if (moduleExchangeRunning())
                tally_.current().delayMs += want.deadline - start;
            else
                tally_.paused(want.deadline - start);
        }
        return end;
    }

private:
    LinkClock& inner_;
    Tally& tally_;
};

// Answers every question with Yes and keeps the other texts for the report.
class BenchPrompter final : public Prompter {
public:
    MsgAnswer ask(const Message& message) override
    {
        if (message.buttons == MsgButtons::YesNo || message.buttons == MsgButtons::YesNoCancel)
            return MsgAnswer::Yes;
        texts << message.text.simplified();
        return MsgAnswer::Ok;
    }
    QStringList texts;
};

void report(const char* name, const Tally& t, double measuredS, const QStringList& messages)
{
    const double floor = t.floorS();
    const Tally::Recovery recovery = t.recovery();
    const double retryFreeFloor = floor - static_cast<double>(recovery.waitMs) / 1000.0;
    std::printf("%s\n", name);
    std::printf("  exchanges            %lld\n", static_cast<long long>(t.exchanges.size()));
    std::printf("  tool -> module       %lld bytes\n", static_cast<long long>(t.out()));
    std::printf("  module -> tool       %lld bytes\n", static_cast<long long>(t.in()));
    std::printf("  wire floor           %8.2f s  (%lld bytes / 1920 B/s)\n", t.wireFloorS(),
                static_cast<long long>(t.out() + t.in()));
    std::printf("  floor                %8.2f s  (wire + 50 ms per reply or the longer delay, + %.2f s fixed "
                "pauses)\n",
                floor, static_cast<double>(t.fixedPauseMs) / 1000.0);
    std::printf("  probes               %5d     (\"V\" asked before sending a command again; commands resent: %d)\n",
                recovery.probes, recovery.resends);
    std::printf("  recovery waits       %8.2f s  (part of the fixed pauses)\n",
                static_cast<double>(recovery.waitMs) / 1000.0);
    std::printf("  floor w/o recovery   %8.2f s\n", retryFreeFloor);
    std::printf("  measured             %8.2f s\n", measuredS);
    std::printf("  measured/floor       %8.3f\n", floor > 0 ? measuredS / floor : 0.0);
    std::printf("  measured/floor w/o recovery waits %8.3f\n",
                retryFreeFloor > 0 ? measuredS / retryFreeFloor : 0.0);
    for (const QString& m : messages)
        std::printf("  message: %s\n", qPrintable(m));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Full transfer and read-out timed against the line's floor."));
    parser.addHelpOption();
    const QCommandLineOption portOpt(QStringLiteral("port"),
                                     QStringLiteral("Device of a real module instead of the emulator."),
                                     QStringLiteral("path"));
    const QCommandLineOption baudOpt(QStringLiteral("baud"), QStringLiteral("The real module's baud rate (19200)."),
                                     QStringLiteral("rate"), QStringLiteral("19200"));
    const QCommandLineOption parityOpt(QStringLiteral("parity"), QStringLiteral("The real module's parity (None)."),
                                       QStringLiteral("name"), QStringLiteral("None"));
    const QCommandLineOption dkpOpt(QStringLiteral("dkp"), QStringLiteral("Project file to transfer."),
                                    QStringLiteral("file"));
    const QCommandLineOption virtualOpt(QStringLiteral("virtual"),
                                        QStringLiteral("Emulator on virtual time (figures of the model only)."));
    const QCommandLineOption turnaroundOpt(QStringLiteral("turnaround"),
                                           QStringLiteral("Emulator turnaround in ms (2)."), QStringLiteral("ms"),
                                           QStringLiteral("2"));
    const QCommandLineOption fastOpt(QStringLiteral("fast"), QStringLiteral("Tick fast transfer."));
    const QCommandLineOption readImageOpt(QStringLiteral("read-image"),
                                          QStringLiteral("Write the image the read-out produced to this file."),
                                          QStringLiteral("file"));
    const QCommandLineOption faultOpt(QStringLiteral("fault"),
                                      QStringLiteral("Emulator fault PREFIX:kind[:value[:times]] (repeatable)."),
                                      QStringLiteral("rule"));
    parser.addOptions(
        {portOpt, baudOpt, parityOpt, dkpOpt, virtualOpt, turnaroundOpt, fastOpt, readImageOpt, faultOpt});
    parser.process(app);
    sim::FaultPlan faults;
    for (const QString& rule : parser.values(faultOpt)) {
        const auto fault = sim::FaultPlan::parse(rule);
        if (!fault) {
            std::fprintf(stderr, "unknown fault %s\n", qPrintable(rule));
            return 1;
        }
        faults.add(*fault);
    }
    if (!faults.isEmpty() && parser.isSet(portOpt)) {
        std::fprintf(stderr, "--fault needs the emulator\n");
        return 1;
    }

    SetDefaultMessages(true);
    BenchPrompter prompts;
    setPrompter(&prompts);
    Tally tally;

    std::unique_ptr<sim::SimulatedLink> simulated;
    std::unique_ptr<sim::PtyModule> pty;
    QString baud = parser.value(baudOpt);
    QString parityName = parser.value(parityOpt);
    const qint64 turnaround = parser.value(turnaroundOpt).toLongLong();
    PortProvider* inner = &systemPortProvider();
    LinkClock* innerClock = &systemLinkClock();
    if (parser.isSet(portOpt)) {
        qputenv(kPortsEnvVar, (QStringLiteral("COM1=") + parser.value(portOpt)).toLocal8Bit());
    } else if (parser.isSet(virtualOpt)) {
        simulated = std::make_unique<sim::SimulatedLink>();
        simulated->module.setThrottle(true);
        simulated->module.setTurnaround(turnaround);
        simulated->module.state().ports[0] = {'1', 'N'};
        simulated->module.faults() = faults;
        inner = &simulated->provider;
        innerClock = &simulated->clock;
        baud = QStringLiteral("19200");
        parityName = QStringLiteral("None");
    } else {
        pty = std::make_unique<sim::PtyModule>();
        if (!pty->isOpen()) {
            std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(pty->error()));
            return 1;
        }
        pty->module.setThrottle(true);
        pty->module.setTurnaround(turnaround);
        pty->module.state().ports[0] = {'1', 'N'};
        pty->module.faults() = faults;
        qputenv(kPortsEnvVar, pty->portsValue(QStringLiteral("COM1")).toLocal8Bit());
        baud = QStringLiteral("19200");
        parityName = QStringLiteral("None");
    }
    CountingProvider provider(*inner, tally);
    RecordingClock clock(*innerClock, tally);
    linkState().portProvider = &provider;
    linkState().clock = &clock;

    test::FakePortPanel view;
    view.combo1 = test::FakePanelList({"COM1:", "----", "----", "----", "----", "----", "----", "----"});
    view.combo2.setCurrentIndex(static_cast<int>(view.combo2.texts.indexOf(baud)));
    view.combo3.setCurrentIndex(static_cast<int>(view.combo3.texts.indexOf(parityName)));
    if (view.combo2.current < 0 || view.combo3.current < 0) {
        std::fprintf(stderr, "unknown baud rate or parity\n");
        return 1;
    }
    view.ticked[PanelControl::chkFastTransfer] = parser.isSet(fastOpt);

    ProjectState state;
    NewProjectDefaults(state);
    if (parser.isSet(dkpOpt) && !LoadProject(state, parser.value(dkpOpt))) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(parser.value(dkpOpt)));
        return 1;
    }

    QString parity = parityName;
    if (!OpenPort(QStringLiteral("COM1:"), baud, parity)) {
        std::fprintf(stderr, "cannot open the link: %s\n", qPrintable(LastErrorText()));
        return 1;
    }
    bool p = false, f = false, b = false;
    if (!ReadModuleInfo(state, false, p, f, b)) {
        std::fprintf(stderr, "the module did not list its identity\n");
        return 1;
    }
    if (pty)
        std::printf("emulator on a pseudo-terminal (real time), 19200 baud, turnaround %lld ms\n",
                    static_cast<long long>(turnaround));
    else if (simulated)
        std::printf("emulator on virtual time, 19200 baud, turnaround %lld ms\n", static_cast<long long>(turnaround));
    else
        std::printf("module on %s\n", qPrintable(parser.value(portOpt)));
    std::printf("module port COM%d, programming mode %s, link %s %s, project %s, fast transfer %s\n\n",
                state.ProjectData.DeviceInfo.ModulePort, linkState().ProgModeFlag ? "yes" : "no", qPrintable(baud),
                qPrintable(parityName), parser.isSet(dkpOpt) ? qPrintable(parser.value(dkpOpt)) : "new",
                parser.isSet(fastOpt) ? "on" : "off");

    // Full transfer.
    tally.clear();
    prompts.texts.clear();
    qint64 start = linkState().clock->now();
    cmdDalvoRefreshAllClick(view, state, [](ProjectState&) { return true; });
    report("full transfer", tally, static_cast<double>(linkState().clock->now() - start) / 1000.0, prompts.texts);

    // Read-out.
    tally.clear();
    prompts.texts.clear();
    if (linkState().ModuleComHandle == -1) {
        std::fprintf(stderr, "the link is closed after the transfer\n");
        return 1;
    }
    start = linkState().clock->now();
    const ReadOutResult result = ReadOutModule(view, state);
    report("read-out", tally, static_cast<double>(linkState().clock->now() - start) / 1000.0, prompts.texts);
    if (parser.isSet(readImageOpt)) {
        QString reason;
        const QByteArray image(reinterpret_cast<const char*>(state.ReadImage.bytes.data()),
                               static_cast<qsizetype>(state.ReadImage.bytes.size()));
        if (!SaveWholeFile(parser.value(readImageOpt), image, SaveAccess::AsBefore, &reason)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(parser.value(readImageOpt)), qPrintable(reason));
            return 1;
        }
        std::printf("  read image written to %s\n", qPrintable(parser.value(readImageOpt)));
    }

    ClosePort();
    linkState().portProvider = nullptr;
    linkState().clock = nullptr;
    setPrompter(nullptr);
    return result.failed ? 1 : 0;
}
