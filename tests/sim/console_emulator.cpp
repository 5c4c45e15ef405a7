/*
 * Emulates the module's text console. Each accepted TCP connection gets a Connection that splits
 * incoming bytes into lines, takes them through the login phases and then the command words, and
 * replies through answer(), which looks up the per-step fault before writing. Writes go out
 * through send(), one part per timer tick spaced by the part gap, so split prompts and chunked
 * listings arrive as separate writes. All connections share the emulator's current and saved
 * settings. Each connection records into its Session by index in sessions_, which is only ever
 * appended to, so that index stays valid.
 */
#include "sim/console_emulator.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace ordel::sim {
namespace {

const QByteArray kLoginPrompt = "\r\nlogin: ";
const QByteArray kPasswordPrompt = "password: ";
const QByteArray kBanner = "\r\nType 'help' to get command usages\r\n> ";
const QByteArray kOk = "OK\r\n> ";
const QByteArray kError = "ERROR\r\n> ";
const QByteArray kMask = "*****";

QList<QByteArray> halves(const QByteArray& message)
{
    // An odd size leaves the longer half second; "password: " (10 bytes) splits 5 and 5 into
    // "passw" and "ord: ".
    const qsizetype cut = message.size() / 2;
    return {message.left(cut), message.mid(cut)};
}

// A line as a log may show it: no password in the clear.
QByteArray maskedLine(const QByteArray& line, bool isPassword)
{
    // In the password phase the whole line is hidden, whatever it holds.
    if (isPassword)
        return kMask;
    // For "set admin u p d", words[3] is the password, giving "set admin u ***** d"; a line with
    // fewer words is logged as it is.
    if (line.startsWith("set admin ")) {
        QList<QByteArray> words = line.split(' ');
        if (words.size() > 3)
            words[3] = kMask;
        return words.join(' ');
    }
    QList<QByteArray> lines = line.split('\n');
    for (QByteArray& l : lines) {
        // 9 is the length of "password:". Only a line with something other than blanks after the
        // key is masked, so the bare prompt "password: " passes, while "Password: toska\r" becomes
        // "Password: *****\r" with its CR kept.
        const qsizetype key = l.toLower().indexOf("password:");
        if (key >= 0 && !l.mid(key + 9).trimmed().isEmpty()) {
            const bool cr = l.endsWith('\r');
            l = l.left(key + 9) + ' ' + kMask + (cr ? "\r" : "");
        }
    }
    return lines.join('\n');
}

} // namespace

QList<QByteArray> consoleListingLines(const ConsoleModuleState& s)
{
    // Order and keys follow the console's listing; each line is key, value and CR LF, e.g.
    // "IP_mode: static\r\n".
    const std::pair<const char*, const QByteArray*> rows[] = {
        {"IP_mode: ", &s.ipMode},
        {"IP_address: ", &s.ipAddress},
        {"Subnet_mask: ", &s.subnetMask},
        {"Gateway: ", &s.gateway},
        {"Allowed IP: ", &s.allowedIp},
        {"Allowed Subnet: ", &s.allowedSubnet},
        {"Serial_no: ", &s.serialNo},
        {"MAC_address: ", &s.macAddress},
        {"F/W_REV.: ", &s.firmwareRev},
        {"Current_IP: ", &s.currentIp},
        {"Username: ", &s.userName},
        {"Password: ", &s.password},
        {"Devicename: ", &s.deviceName},
        {"Host_mode: ", &s.hostMode},
        {"Local_port: ", &s.localPort},
        {"Inactivity: ", &s.inactivity},
        {"Baudrate: ", &s.baudRate},
        {"Data_bits: ", &s.dataBits},
        {"Parity: ", &s.parity},
        {"Stop_bits: ", &s.stopBits},
        {"Flow_control: ", &s.flowControl},
        {"DTR_option: ", &s.dtrOption},
        {"DSR_option: ", &s.dsrOption},
        {"Interchar_timeout(ms): ", &s.interCharTimeout},
    };
    QList<QByteArray> lines;
    for (const auto& [key, value] : rows)
        lines << QByteArray(key) + *value + "\r\n";
    return lines;
}

std::optional<std::pair<QByteArray, ConsoleReply>> ConsoleFaults::parse(const QString& rule)
{
    // Exactly one colon is allowed: "save:error" gives ("save", Error), while "save" or "a:b:c" is
    // refused. Step and kind names are case-sensitive.
    const QStringList parts = rule.split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    static const QHash<QString, ConsoleReply> kinds = {{QStringLiteral("normal"), ConsoleReply::Normal},
                                                       {QStringLiteral("error"), ConsoleReply::Error},
                                                       {QStringLiteral("silence"), ConsoleReply::Silence},
                                                       {QStringLiteral("drop"), ConsoleReply::Drop}};
    static const QStringList steps = {QStringLiteral("accept"), QStringLiteral("user"), QStringLiteral("password"),
                                      QStringLiteral("get"), QStringLiteral("set"), QStringLiteral("save"),
                                      QStringLiteral("reboot"), QStringLiteral("factorydefault"),
                                      QStringLiteral("exit")};
    if (!steps.contains(parts[0]) || !kinds.contains(parts[1]))
        return std::nullopt;
    return std::make_pair(parts[0].toLatin1(), kinds.value(parts[1]));
}

// One client's dialogue.
class ConsoleEmulator::Connection : public QObject {
public:
    Connection(ConsoleEmulator& console, QTcpSocket* socket, int session)
        : QObject(&console)
        , console_(console)
        , socket_(socket)
        , session_(session)
    {
        // The socket now belongs to the connection and goes with it when deleteLater runs.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::readable);
        // closing_ is set only by close(), so a disconnect that did not start here counts as the
        // client's.
        connect(socket, &QTcpSocket::disconnected, this, [this] {
            if (!closing_)
                record().closedByClient = true;
            deleteLater();
        });
        // The login prompt goes out at once. If the accept step is faulted, the phase stays
        // Accepted and every later line is ignored.
        answer("accept", {kLoginPrompt}, true, [this] { phase_ = Phase::User; });
    }

private:
    enum class Phase { Accepted, User, Password, Commands, Closed };

    // The reference points into sessions_ and is used at once, before any further append could
    // move the list.
    Session& record() { return console_.sessions_[session_]; }

    void readable()
    {
        const QByteArray bytes = socket_->readAll();
        record().received.append({console_.now(), bytes});
        for (const char c : bytes) {
            // lastWasCr_ survives across reads, so a CR and its LF split over two packets still
            // count as one end. The LF only updates the recorded end of the line the CR already
            // closed.
            if (c == '\n' && lastWasCr_) {
                // CR LF ends one line, not two.
                lastWasCr_ = false;
                if (!record().commands.isEmpty())
                    record().commands.last().end = "\r\n";
                continue;
            }
            lastWasCr_ = c == '\r';
            if (c == '\r' || c == '\n') {
                // The echo goes out before lineEnded, so it precedes any answer. An empty line (CR
                // CR) is still a command with empty text.
                echo(line_ + "\r\n");
                lineEnded(QByteArray(1, c));
            } else {
                line_.append(c);
            }
        }
    }

    // The echo of a line goes out before its answer.
    void echo(const QByteArray& line)
    {
        // This check uses the phase before the line is handled, so the line typed at the password
        // prompt is never echoed but the user name is.
        if (!console_.echo_ || phase_ == Phase::Password || phase_ == Phase::Closed)
            return;
        send({line});
    }

    void lineEnded(const QByteArray& end)
    {
        const QByteArray text = std::exchange(line_, QByteArray());
        record().commands.append({console_.now(), text, end});
        // The line is masked by the phase it was typed in, before the switch moves the phase on.
        console_.log("<- " + maskedLine(text, phase_ == Phase::Password));
        switch (phase_) {
        case Phase::User:
            user_ = text;
            answer("user", {kPasswordPrompt}, true, [this] { phase_ = Phase::Password; });
            break;
        case Phase::Password:
            // A wrong user or password goes through refuse(), not answer(), so a "password" fault
            // only changes the reply to a correct login.
            if (user_ != console_.state_.userName)
                refuse("Invalid user\r\n");
            else if (text != console_.state_.password)
                refuse("Invalid password\r\n");
            else
                answer("password", {kBanner}, true, [this] {
                    phase_ = Phase::Commands;
                    record().loggedIn = true;
                });
            break;
        case Phase::Commands: command(text); break;
        default: break;
        }
    }

    void refuse(const QByteArray& text)
    {
        // The phase becomes Closed first, so nothing typed while the refusal is being written is
        // handled.
        phase_ = Phase::Closed;
        send({text}, true);
    }

    void command(const QByteArray& text)
    {
        // simplified() collapses runs of blanks, so "set  ip   dhcp" has three words. A blank line
        // gives one empty word and just a new prompt.
        const QList<QByteArray> words = text.simplified().split(' ');
        const QByteArray word = words.value(0);
        if (word.isEmpty()) {
            send({"> "});
        } else if (word == "get") {
            answer("get", listing(), false);
        } else if (word == "set") {
            // setCommand runs before answer looks up the fault, so the settings change whatever
            // the reply for "set" is.
            answer("set", {setCommand(words) ? kOk : QByteArray("ERROR: usage\r\n> ")});
        } else if (word == "save") {
            answer("save", {kOk}, false, [this] { console_.saved_ = console_.state_; });
        } else if (word == "reboot") {
            // The after step restores the saved settings before "OK" is written, and then the
            // connection closes. In static mode, currentIp follows the saved address.
            answer("reboot", {"OK\r\n"}, false, [this] {
                ++console_.reboots_;
                console_.state_ = console_.saved_;
                if (console_.state_.ipMode == "static")
                    console_.state_.currentIp = console_.state_.ipAddress;
            }, true);
        } else if (word == "factorydefault") {
            answer("factorydefault", {kOk}, false, [this] { console_.state_ = ConsoleModuleState(); });
        } else if (word == "exit") {
            answer("exit", {"Bye\r\n"}, false, {}, true);
        } else if (word == "help") {
            send({"get | set admin <user> <password> <device> | set ip static <ip> <mask> <gateway> | set ip dhcp |"
                  " set host tcps <port> <timeout> | save | reboot | factorydefault | exit\r\n> "});
        } else {
            send({"ERROR: unknown command\r\n> "});
        }
    }

    bool setCommand(const QList<QByteArray>& w)
    {
        ConsoleModuleState& s = console_.state_;
        if (w.size() == 5 && w[1] == "admin") {
            s.userName = w[2];
            s.password = w[3];
            return true;
        }
        if (w.size() == 6 && w[1] == "ip" && w[2] == "static") {
            s.ipMode = "static";
            s.ipAddress = w[3];
            s.subnetMask = w[4];
            s.gateway = w[5];
            return true;
        }
        if (w.size() == 3 && w[1] == "ip" && w[2] == "dhcp") {
            s.ipMode = "dhcp";
            return true;
        }
        if (w.size() == 5 && w[1] == "host" && w[2] == "tcps") {
            s.hostMode = "tcps";
            s.localPort = w[3];
            s.inactivity = w[4];
            return true;
        }
        return false;
    }

    QList<QByteArray> listing() const
    {
        const QList<QByteArray> lines = consoleListingLines(console_.state_);
        // This gives at least one write and at most one write per line.
        const int chunks = std::clamp(console_.faults_.listingChunks, 1, static_cast<int>(lines.size()));
        QList<QByteArray> parts(chunks);
        // Without echo, the console still echoes "get" itself, in the first write.
        if (!console_.echo_)
            parts[0] = "get\r\n";
        for (qsizetype i = 0; i < lines.size(); ++i)
            parts[i * chunks / lines.size()] += lines[i];
        parts.last() += "> ";
        return parts;
    }

    // Answers a step as its fault says: a normal answer runs after first,
    // then writes the parts (a prompt may be split in two) and closes the
    // connection when asked.
    void answer(const QByteArray& step, QList<QByteArray> parts, bool prompt = false,
                const std::function<void()>& after = {}, bool closeAfter = false)
    {
        // Error, Silence and Drop skip after, so a faulted save or reboot leaves the settings as
        // they were, and Error keeps the phase unchanged.
        switch (console_.faults_.replyFor(step)) {
        case ConsoleReply::Silence: return;
        case ConsoleReply::Drop:
            phase_ = Phase::Closed;
            close();
            return;
        case ConsoleReply::Error: send({kError}); return;
        case ConsoleReply::Normal: break;
        }
        // Only single-part prompts are split; the listing is chunked by its own setting.
        if (prompt && console_.faults_.splitPrompts && parts.size() == 1)
            parts = halves(parts[0]);
        // after runs before any write, so the phase or settings have already changed when the
        // client sees the reply.
        if (after)
            after();
        if (closeAfter)
            phase_ = Phase::Closed;
        send(parts, closeAfter);
    }

    // Writes the parts one by one, the gap apart; then closes when asked.
    void send(QList<QByteArray> parts, bool closeAfter = false)
    {
        if (parts.isEmpty()) {
            if (closeAfter)
                close();
            return;
        }
        const QByteArray part = parts.takeFirst();
        // A part due after the socket has gone is dropped without a log line, but later parts and
        // the close still run.
        if (socket_ && socket_->state() == QAbstractSocket::ConnectedState) {
            socket_->write(part);
            console_.log("-> " + maskedLine(part, false));
        }
        if (parts.isEmpty() && !closeAfter)
            return;
        // The timer is tied to this connection, so pending parts die with it. After the last part,
        // the close follows on the next event-loop turn (delay 0).
        QTimer::singleShot(parts.isEmpty() ? 0 : console_.partGapMs_, this,
                           [this, parts, closeAfter] { send(parts, closeAfter); });
    }

    void close()
    {
        phase_ = Phase::Closed;
        // Only the first call disconnects and marks closedByModule; the disconnected handler then
        // finds closing_ set and does not count the close as the client's.
        if (closing_ || !socket_)
            return;
        closing_ = true;
        record().closedByModule = true;
        socket_->disconnectFromHost();
    }

    ConsoleEmulator& console_;
    QPointer<QTcpSocket> socket_;
    int session_;
    Phase phase_ = Phase::Accepted;
    QByteArray line_;
    QByteArray user_;
    bool lastWasCr_ = false;
    bool closing_ = false;
};

ConsoleEmulator::ConsoleEmulator(QObject* parent)
    : QObject(parent)
    , server_(new QTcpServer(this))
{
    // Session and command times are milliseconds from this point.
    clock_.start();
    // saved_ is a copy taken now, so settings changed later through state() are replaced by these
    // on a reboot unless a client sends save first.
    saved_ = state_;
    connect(server_, &QTcpServer::newConnection, this, &ConsoleEmulator::accepted);
}

ConsoleEmulator::~ConsoleEmulator() = default;

bool ConsoleEmulator::listen(const QString& address, quint16 port)
{
    const QHostAddress host(address);
    // Any IPv6 address, including ::1, and any non-loopback IPv4 address is refused before the
    // server listens.
    if (host.protocol() != QAbstractSocket::IPv4Protocol || !host.isLoopback()) {
        error_ = QStringLiteral("the console emulator listens on 127.0.0.0/8 addresses only, not %1").arg(address);
        return false;
    }
    if (!server_->listen(host, port)) {
        error_ = server_->errorString();
        return false;
    }
    return true;
}

quint16 ConsoleEmulator::port() const
{
    return server_->serverPort();
}

int ConsoleEmulator::connectionsOpen() const
{
    int open = 0;
    // Each Connection deletes itself after its socket disconnects, and its QPointer then reads
    // null, so this counts only live dialogues.
    for (const auto& c : connections_)
        open += c ? 1 : 0;
    return open;
}

void ConsoleEmulator::accepted()
{
    // Drains every pending connection, since one signal can stand for several.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        Session session;
        // Going through toIPv4Address gives the dotted IPv4 form.
        session.peerAddress = QHostAddress(socket->peerAddress().toIPv4Address()).toString();
        sessions_.append(session);
        // The session index is the position just appended; sessions stay in the list after their
        // connection ends.
        connections_.append(new Connection(*this, socket, static_cast<int>(sessions_.size() - 1)));
    }
}

void ConsoleEmulator::log(const QByteArray& line)
{
    if (onLog)
        onLog(line);
}

} // namespace ordel::sim
