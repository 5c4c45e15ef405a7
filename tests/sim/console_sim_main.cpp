// ordel-console-sim: the network module's text console on a loopback
// address, for trying the network module screen without a module.
#include "sim/console_emulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

using namespace ordel::sim;

// Turns the options into the emulator's settings and faults, checks the port, listens, and then
// runs the event loop. Bad option values exit with 2, and a failed listen exits with 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ordel-console-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Emulated network module console on a loopback TCP address."));
    parser.addHelpOption();
    const QCommandLineOption address({QStringLiteral("a"), QStringLiteral("address")},
                                     QStringLiteral("Loopback address to listen on (default 127.0.0.1)."),
                                     QStringLiteral("127.x.y.z"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port({QStringLiteral("p"), QStringLiteral("port")},
                                  QStringLiteral("TCP port (default 2323; 0 picks a free one)."), QStringLiteral("n"),
                                  QStringLiteral("2323"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Login user name (default toska)."),
                                  QStringLiteral("name"), QStringLiteral("toska"));
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("Login password (default toska)."), QStringLiteral("word"),
                                      QStringLiteral("toska"));
    const QCommandLineOption splitPrompts(QStringLiteral("split-prompts"),
                                          QStringLiteral("Send each prompt and the banner in two writes."));
    const QCommandLineOption chunks(QStringLiteral("listing-chunks"),
                                    QStringLiteral("Send the settings listing in n writes (default 1)."),
                                    QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption gap(QStringLiteral("gap"),
                                 QStringLiteral("Pause between the writes of one message, in ms (default 150)."),
                                 QStringLiteral("ms"), QStringLiteral("150"));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("STEP:KIND, steps accept, user, password, get, set, save, reboot, "
                                                  "factorydefault, exit; kinds normal, error, silence, drop. "
                                                  "Repeatable."),
                                   QStringLiteral("rule"));
    const QCommandLineOption echo(QStringLiteral("echo"),
                                  QStringLiteral("Echo every line a client sends, as the module's console does "
                                                 "(not the password at the login)."));
    const QCommandLineOption verbose({QStringLiteral("v"), QStringLiteral("verbose")},
                                     QStringLiteral("Log what each client sends and gets (passwords masked)."));
    parser.addOptions({address, port, user, password, splitPrompts, chunks, gap, echo, fault, verbose});
    parser.process(app);

    QTextStream err(stderr);
    ConsoleEmulator console;
    // The console compares these as raw bytes against what a client types, so they are kept as
    // Latin-1.
    console.state().userName = parser.value(user).toLatin1();
    console.state().password = parser.value(password).toLatin1();
    console.faults().splitPrompts = parser.isSet(splitPrompts);
    // toInt gives 0 for a non-number, which the listing clamps up to one write; a bad --gap
    // likewise falls to 0 ms.
    console.faults().listingChunks = parser.value(chunks).toInt();
    console.setPartGapMs(parser.value(gap).toInt());
    console.setEcho(parser.isSet(echo));
    // Rules apply in order, and a later rule for the same step replaces the earlier one in the
    // hash. The first bad rule stops the program with 2.
    for (const QString& rule : parser.values(fault)) {
        const auto f = ConsoleFaults::parse(rule);
        if (!f) {
            err << "bad --fault " << rule << Qt::endl;
            return 2;
        }
        console.faults().replies.insert(f->first, f->second);
    }
    // err is captured by reference; it lives in main's frame for as long as the event loop runs.
    if (parser.isSet(verbose))
        console.onLog = [&err](const QByteArray& line) { err << line.trimmed() << Qt::endl; };

    bool portOk = false;
    // toUInt rejects non-digits, and the range check keeps the cast to quint16 from wrapping a
    // value such as 70000 to 4464.
    const uint portNumber = parser.value(port).toUInt(&portOk);
    if (!portOk || portNumber > 65535) {
        err << "--port takes 0 to 65535" << Qt::endl;
        return 2;
    }
    if (!console.listen(parser.value(address), static_cast<quint16>(portNumber))) {
        err << "cannot listen: " << console.errorString() << Qt::endl;
        return 1;
    }
    // console.port() reports the port actually taken, which differs from the option when 0 was
    // given.
    std::printf("console listening on %s port %u\n", qPrintable(parser.value(address)), console.port());
    // stdout is block-buffered when it is not a terminal, so the line is flushed before the event
    // loop starts.
    std::fflush(stdout);
    return app.exec();
}
