// ordel-module-sim: the emulated module on a pseudo-terminal, for trying the
// program without hardware. Prints the ORDEL_PORTS value to start it with.
#include "sim/command_log.h"
#include "sim/pty_module.h"

#include "link/port_settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

using namespace ordel;
using namespace ordel::sim;

int main(int argc, char** argv)
{
    // The QCoreApplication must exist before PtyModule, whose notifiers and timers only fire once
    // app.exec runs the event loop.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ordel-module-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Emulated IR output module on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption portName({QStringLiteral("n"), QStringLiteral("name")},
                                      QStringLiteral("PC port name to bind (default COM1)."), QStringLiteral("COMn"),
                                      QStringLiteral("COM1"));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Dalvo, Kesto or Tovik (default Dalvo)."),
                                   QStringLiteral("word"), QStringLiteral("Dalvo"));
    const QCommandLineOption version(QStringLiteral("version-number"), QStringLiteral("Firmware version (default 6)."),
                                     QStringLiteral("n"), QStringLiteral("6"));
    const QCommandLineOption variant(QStringLiteral("variant"), QStringLiteral("Be the customer variant."));
    const QCommandLineOption bus(QStringLiteral("bus"),
                                 QStringLiteral("Also emulate the customer bus on a second pseudo-terminal, bound "
                                                "to this PC port name (the customer-variant test's bus port)."),
                                 QStringLiteral("COMn"));
    const QCommandLineOption noProgMode(QStringLiteral("no-progmode"),
                                        QStringLiteral("Module without programming mode."));
    const QCommandLineOption strict(QStringLiteral("strict"),
                                    QStringLiteral("Refuse memory and port commands outside programming mode."));
    const QCommandLineOption line(QStringLiteral("line"),
                                  QStringLiteral("Module PC port settings as baud code and parity (default 9N)."),
                                  QStringLiteral("codes"), QStringLiteral("9N"));
    const QCommandLineOption pcPort(QStringLiteral("pc-port"), QStringLiteral("Module port wired to the PC: 1 or 2."),
                                    QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption noSerial(QStringLiteral("no-serial"), QStringLiteral("Report no hardware serial number."));
    const QCommandLineOption throttle(QStringLiteral("throttle"),
                                      QStringLiteral("Send and receive at the simulated baud rate."));
    const QCommandLineOption turnaround(QStringLiteral("turnaround"),
                                        QStringLiteral("Module turnaround time before each reply, in ms."),
                                        QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("Fault PREFIX:kind[:value[:times]], kinds silence, garbage, "
                                                  "wrongpage, shortecho, refuse, hang, split, late, answer (the value is the reply; "
                                                  "none: no reply), hangup (the line goes dead), badcrc (the PXE8 list gives page VALUE "
                                                  "a wrong checksum), flip (the hex digit at offset VALUE of the "
                                                  "reply arrives changed; 13 is a dump's first data digit), "
                                                  "drop (the character at offset VALUE of the reply is lost). "
                                                  "Repeatable."),
                                   QStringLiteral("rule"));
    const QCommandLineOption learnDelay(QStringLiteral("learn-delay"),
                                        QStringLiteral("Time from an IR learn command to the learned code, in ms "
                                                       "(default 1500)."),
                                        QStringLiteral("ms"), QStringLiteral("1500"));
    const QCommandLineOption learnReply(QStringLiteral("learn-reply"),
                                        QStringLiteral("What an IR learn sends: a code as hex digits, \"none\" (no "
                                                       "key is pressed) or \"refused\" (no learned record)."),
                                        QStringLiteral("reply"));
    const QCommandLineOption verbose({QStringLiteral("v"), QStringLiteral("verbose")},
                                     QStringLiteral("Log every command and reply."));
    parser.addOptions({portName, model, version, variant, bus, noProgMode, strict, line, pcPort, noSerial, throttle,
                       turnaround, fault, learnDelay, learnReply, verbose});
    // Every option is registered first; process then handles --help and rejects unknown options
    // before anything else runs.
    parser.process(app);

    QTextStream err(stderr);
    PtyModule sim;
    // PtyModule opens its pseudo-terminal in its constructor; a failed open ends the program with
    // 1, which is kept apart from 2 for bad arguments.
    if (!sim.isOpen()) {
        err << "cannot open a pseudo-terminal: " << sim.error() << Qt::endl;
        return 1;
    }
    // All of the state is filled in before the event loop starts, so the very first command
    // already sees these values.
    ModuleState& s = sim.module.state();
    s.model = parser.value(model).toLatin1();
    s.version = parser.value(version).toInt();
    s.customerVariant = parser.isSet(variant);
    s.supportsProgMode = !parser.isSet(noProgMode);
    s.strictProgMode = parser.isSet(strict);
    // Any --pc-port value other than "2" selects port 1.
    s.pcPort = parser.value(pcPort) == QLatin1String("2") ? 2 : 1;
    const QByteArray codes = parser.value(line).toLatin1();
    // The value must be exactly two characters: a baud code that baudForCode knows (0 means
    // unknown) and a parity letter. "1E" passes, while "9" fails the size check.
    if (codes.size() != 2 || baudForCode(codes[0]) == 0 || !isParityLetter(codes[1])) {
        err << "--line takes a baud code (9, 1, 3, 5, 4) and a parity letter (N, O, E, M, S)" << Qt::endl;
        return 2;
    }
    // Only the port wired to the PC takes these settings; the other port keeps the default 9N.
    s.pcLine() = {codes[0], codes[1]};
    if (parser.isSet(noSerial))
        s.hardwareSerial = -1;
    sim.module.setThrottle(parser.isSet(throttle));
    // toLongLong returns 0 for text it cannot parse, so a malformed --turnaround means no delay.
    sim.module.setTurnaround(parser.value(turnaround).toLongLong());
    // Rules are added in the order given; the first rule that does not parse stops the program
    // with 2 before any rule takes effect.
    for (const QString& rule : parser.values(fault)) {
        const auto f = FaultPlan::parse(rule);
        if (!f) {
            err << "bad --fault " << rule << Qt::endl;
            return 2;
        }
        sim.module.faults().add(*f);
    }
    // As with --turnaround, unparsable text here gives a delay of 0.
    s.learn.delayMs = parser.value(learnDelay).toLongLong();
    if (parser.isSet(learnReply)) {
        const QString reply = parser.value(learnReply);
        if (reply == QLatin1String("none")) {
            s.learn.standard.clear();
        } else if (reply == QLatin1String("refused")) {
            // Only the third byte of the code the state already holds is set to 1; the other bytes
            // stay as they were.
            s.learn.standard[2] = 1;
        } else {
            const QByteArray hex = reply.toLatin1();
            s.learn.standard = QByteArray::fromHex(hex);
            // fromHex skips characters it cannot read, so the result is encoded again and compared
            // without regard to case; any input that does not survive the round trip is rejected,
            // while "a1b2" passes.
            if (s.learn.standard.isEmpty() || s.learn.standard.toHex().toUpper() != hex.toUpper()) {
                err << "--learn-reply takes hex digits, none or refused" << Qt::endl;
                return 2;
            }
        }
    }
    if (parser.isSet(verbose)) {
        // err is captured by reference; it lives in main until app.exec returns, so it outlasts
        // every callback.
        sim.module.onCommand = [&err](const QByteArray& command, const QByteArray& reply) {
            err << "<- " << loggableCommand(command) << "\n-> "
                << (reply.isEmpty() ? QByteArray("(no reply)") : loggableReply(reply).trimmed()) << Qt::endl;
        };
    }

    // The value has the form NAME=slave-path; the name is upper-cased, so "com3" becomes "COM3".
    QString ports = sim.portsValue(parser.value(portName).toUpper());
    if (parser.isSet(bus)) {
        if (!sim.addBus()) {
            err << "cannot open a pseudo-terminal for the bus" << Qt::endl;
            return 1;
        }
        // The bus port is added to the same value after a comma, so one environment setting names
        // both terminals.
        ports += QLatin1Char(',') + parser.value(bus).toUpper() + QLatin1Char('=') + sim.busSlavePath();
        // Bus frames are logged only when both --bus and --verbose are given.
        if (parser.isSet(verbose))
            sim.module.onBusFrame = [&err](const QByteArray& frame) {
                err << "<- bus " << frame.toHex(' ').toUpper() << Qt::endl;
            };
    }
    // Diagnostics go to stderr, so stdout carries only this line; the flush makes it reach a
    // reader through a pipe before the event loop blocks.
    std::printf("ORDEL_PORTS=%s\n", qPrintable(ports));
    std::fflush(stdout);
    return app.exec();
}
