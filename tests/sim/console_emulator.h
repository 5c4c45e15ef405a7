#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QTcpServer;
class QTcpSocket;

namespace ordel::sim {

// What the network module's console lists and the set commands change.
struct ConsoleModuleState {
    QByteArray ipMode = "static";
    QByteArray ipAddress = "192.168.112.185";
    QByteArray subnetMask = "255.255.255.0";
    QByteArray gateway = "192.168.1.1";
    QByteArray allowedIp = "0.0.0.0";
    QByteArray allowedSubnet = "255.255.255.0";
    QByteArray serialNo = "0012345678";
    QByteArray macAddress = "00-01-95-12-34-56";
    QByteArray firmwareRev = "1.0.0";
    QByteArray currentIp = "192.168.112.185";
    QByteArray userName = "toska";
    QByteArray password = "toska";
    QByteArray deviceName = "TALVERO_ZEV_LAN";
    QByteArray hostMode = "tcps";
    QByteArray localPort = "6001";
    QByteArray inactivity = "300";
    QByteArray baudRate = "9600";
    QByteArray dataBits = "8";
    QByteArray parity = "none";
    QByteArray stopBits = "1";
    QByteArray flowControl = "none";
    QByteArray dtrOption = "always high";
    QByteArray dsrOption = "none";
    QByteArray interCharTimeout = "50";
};

// The settings listing: one "Key: value" line per setting, each ended by
// CR LF, in the console's order.
QList<QByteArray> consoleListingLines(const ConsoleModuleState& state);

// How the console answers one step of the dialogue.
enum class ConsoleReply {
    Normal,  // as a working module does
    Error,   // "ERROR" instead of the answer
    Silence, // nothing at all; the dialogue stays where it is
    Drop,    // the connection is closed instead of answering
};

// The steps a reply can be changed for: "accept" (the first prompt), "user",
// "password", and the command words "get", "set", "save", "reboot",
// "factorydefault", "exit".
struct ConsoleFaults {
    QHash<QByteArray, ConsoleReply> replies;
    // Each prompt and the command banner arrive in two writes.
    bool splitPrompts = false;
    // The listing arrives in this many writes.
    int listingChunks = 1;

    ConsoleReply replyFor(const QByteArray& step) const { return replies.value(step, ConsoleReply::Normal); }
    // "save:error", "accept:silence", "password:drop" ...
    static std::optional<std::pair<QByteArray, ConsoleReply>> parse(const QString& rule);
};

// The network module's text console on a loopback TCP address: the login
// (user name and password prompts), the command banner, the settings listing
// for "get", the set commands, save, reboot, factorydefault and exit, with
// faults per step. One dialogue per connection; everything each client sent
// is recorded with its time.
class ConsoleEmulator : public QObject {
    Q_OBJECT
public:
    struct Received {
        qint64 ms; // since the emulator was made
        QByteArray bytes;
    };
    struct Command {
        qint64 ms;
        QByteArray text;
        QByteArray end; // "\r", "\n" or "\r\n"
    };
    struct Session {
        // The client's address as the console sees it (dotted).
        QString peerAddress;
        QList<Received> received;
        QList<Command> commands;
        bool loggedIn = false;
        bool closedByClient = false;
        bool closedByModule = false;
    };

    explicit ConsoleEmulator(QObject* parent = nullptr);
    ~ConsoleEmulator() override;

    // Listens on a 127.x.y.z address; port 0 picks a free one. Any other
    // address is refused.
    bool listen(const QString& address, quint16 port = 0);
    quint16 port() const;
    const QString& errorString() const { return error_; }

    // The settings now and as last saved; a reboot takes the saved ones.
    ConsoleModuleState& state() { return state_; }
    const ConsoleModuleState& saved() const { return saved_; }
    ConsoleFaults& faults() { return faults_; }
    // Pause between the writes of a message that arrives in parts.
    void setPartGapMs(int ms) { partGapMs_ = ms; }
    // Echo what a client sends, as the module's console does: every line
    // but the password at the login, each line end as CR LF, before the
    // answer. Without it only "get" is echoed, ahead of the listing.
    void setEcho(bool on) { echo_ = on; }

    const QList<Session>& sessions() const { return sessions_; }
    int reboots() const { return reboots_; }
    int connectionsOpen() const;

    // Told about every line received and every write made, with the
    // passwords masked.
    std::function<void(const QByteArray& line)> onLog;

private:
    class Connection;
    friend class Connection;

    void accepted();
    qint64 now() const { return clock_.elapsed(); }
    void log(const QByteArray& line);

    QTcpServer* server_;
    QElapsedTimer clock_;
    QString error_;
    ConsoleModuleState state_;
    ConsoleModuleState saved_;
    ConsoleFaults faults_;
    int partGapMs_ = 150;
    bool echo_ = false;
    QList<Session> sessions_;
    QList<QPointer<Connection>> connections_;
    int reboots_ = 0;
};

} // namespace ordel::sim
