// ir_learn_bench: the CPU time an IR learn costs while the module listens.
//
// Learns one code from the emulated module on a pseudo-terminal (real time)
// whose key press comes after --wait seconds (default 10), and prints the
// wall time of the learn, the process's CPU time meanwhile (the emulator
// runs in this process too) and the CPU share. The wait for the key press
// is a nested event loop woken by the port, so the share should be close
// to zero.
#include "sim/pty_module.h"

#include "base/prompter.h"
#include "ir/ir_learning.h"
#include "link/com_port.h"
#include "link/link_state.h"
#include "link/port_binding.h"
#include "text/message_texts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

using namespace ordel;

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SetDefaultMessages(true);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption wait(QStringLiteral("wait"), QStringLiteral("Seconds until the key press (default 10)."),
                                  QStringLiteral("s"), QStringLiteral("10"));
    parser.addOption(wait);
    parser.process(app);

    sim::PtyModule module;
    if (!module.isOpen()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(module.error()));
        return 1;
    }
    module.module.state().learn.delayMs = qint64(parser.value(wait).toDouble() * 1000);
    qputenv(kPortsEnvVar, module.portsValue(QStringLiteral("COM1")).toLocal8Bit());
    QString parity = QStringLiteral("N");
    if (!OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity)) {
        std::fprintf(stderr, "cannot open the link: %s\n", qPrintable(LastErrorText()));
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = cpuSeconds();
    const QByteArray code = LearnIRCode(1);
    const double cpu = cpuSeconds() - cpuBefore;
    const double wall = double(clock.elapsed()) / 1000.0;

    std::printf("learned %lld bytes\nwall %.3f s\ncpu  %.3f s\nshare %.3f %%\n", static_cast<long long>(code.size()),
                wall, cpu, 100.0 * cpu / wall);
    ClosePort();
    return code.isEmpty() ? 1 : 0;
}
