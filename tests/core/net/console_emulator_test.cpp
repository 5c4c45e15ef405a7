/*
 * Tests the console emulator on its own, through a Winsock client that talks as the network module
 * screen does. ConsoleClient records every arrival in chunks and answers the login and password
 * prompts with queued sends. It sends get blocking once the banner arrives and gathers the listing
 * until its last line. Each test uses a fresh emulator on the loopback console address. Its faults
 * change one step's reply, split prompts or cut the listing into parts, and sessions(), state()
 * and saved() report what it heard and holds.
 */
#include "net/winsock.h"
#include "net_test_support.h"
#include "sim/console_emulator.h"

#include <gtest/gtest.h>

namespace ordel {
namespace {

using sim::ConsoleEmulator;
using sim::ConsoleFaults;
using sim::ConsoleReply;

using test::kConsoleAddress;

// A console client that talks as the network module screen does: prompts
// answered with queued sends, "get" sent blocking from inside the handler
// that saw the banner, every arrival judged on its own.
class ConsoleClient {
public:
    ConsoleClient()
    {
        // Each arrival is read whole as a string and judged on its own by arrived().
        QObject::connect(&socket, &Winsock::DataArrivalEvent, [this](int32_t) { arrived(socket.GetDataAsString(0)); });
        QObject::connect(&socket, &Winsock::CloseConnectionEvent, [this] { closed = true; });
    }

    bool connectTo(const ConsoleEmulator& console)
    {
        // Then waits up to three seconds for the socket to report connected.
        socket.Connect(kConsoleAddress, console.port(), false);
        return QTest::qWaitFor([&] { return socket.State() == sckConnected; }, 3000);
    }

    bool waitForListing() { return QTest::qWaitFor([&] { return listingDone; }, 5000); }

    // Sends a command blocking and returns the next arrival.
    QString exchange(const QByteArray& command)
    {
        // Only an arrival after the send counts, and index before is the first new chunk. If the
        // wait ends by a close with nothing new, value() gives an empty string.
        const qsizetype before = chunks.size();
        socket.SendData(command, 0, true);
        if (!QTest::qWaitFor([&] { return chunks.size() > before || closed; }, 3000))
            return QStringLiteral("(nothing arrived)");
        return chunks.value(before);
    }

    Winsock socket;
    QByteArray user = "toska";
    QByteArray password = "toska";
    QStringList chunks;
    QString listing;
    // Off: every arrival is only recorded.
    bool answers = true;
    bool loggedIn = false;
    bool listingDone = false;
    bool closed = false;

private:
    void arrived(const QString& chunk)
    {
        chunks << chunk;
        // Prompts are matched in lower case, so the banner's capital T still matches.
        const QString lower = chunk.toLower();
        if (!answers)
            return;
        // The password prompt is tested first. A chunk that holds both an echoed login line and
        // the password prompt is answered with the password.
        if (!loggedIn && lower.contains(QLatin1String("password:"))) {
            socket.SendData(password + '\r', 0, false);
        } else if (!loggedIn && lower.contains(QLatin1String("login:"))) {
            socket.SendData(user + '\r', 0, false);
        } else if (lower.contains(QLatin1String("type 'help' to get command usages"))) {
            loggedIn = true;
            listing.clear();
            socket.SendData(QByteArray("get\r"), 0, true);
        } else if (loggedIn && !listingDone && (chunk.contains(QLatin1String("get\r\n")) || !listing.isEmpty())) {
            listing += chunk;
            listingDone = chunk.contains(QLatin1String("(ms):"));
        }
    }
};

QList<QByteArray> commandTexts(const ConsoleEmulator::Session& session)
{
    QList<QByteArray> out;
    for (const auto& c : session.commands)
        out << c.text + c.end;
    return out;
}

// The exact bytes of the listing for the emulator's starting state, ending with the prompt.
QByteArray referenceListing()
{
    return "get\r\n"
           "IP_mode: static\r\n"
           "IP_address: 192.168.112.185\r\n"
           "Subnet_mask: 255.255.255.0\r\n"
           "Gateway: 192.168.1.1\r\n"
           "Allowed IP: 0.0.0.0\r\n"
           "Allowed Subnet: 255.255.255.0\r\n"
           "Serial_no: 0012345678\r\n"
           "MAC_address: 00-01-95-12-34-56\r\n"
           "F/W_REV.: 1.0.0\r\n"
           "Current_IP: 192.168.112.185\r\n"
           "Username: toska\r\n"
           "Password: toska\r\n"
           "Devicename: TALVERO_ZEV_LAN\r\n"
           "Host_mode: tcps\r\n"
           "Local_port: 6001\r\n"
           "Inactivity: 300\r\n"
           "Baudrate: 9600\r\n"
           "Data_bits: 8\r\n"
           "Parity: none\r\n"
           "Stop_bits: 1\r\n"
           "Flow_control: none\r\n"
           "DTR_option: always high\r\n"
           "DSR_option: none\r\n"
           "Interchar_timeout(ms): 50\r\n"
           "> ";
}

class ConsoleEmulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Parts of a split answer arrive 40 ms apart.
        console.setPartGapMs(40);
        ASSERT_TRUE(console.listen(kConsoleAddress)) << console.errorString().toStdString();
    }

    ConsoleEmulator console;
};

TEST_F(ConsoleEmulatorTest, ReferenceConversationLogsInListsSetsSavesAndReboots)
{
    ConsoleClient client;
    ASSERT_TRUE(client.connectTo(console));
    ASSERT_TRUE(client.waitForListing());
    // The login prompt, the password prompt and the banner each arrive as a chunk of their own.
    ASSERT_GE(client.chunks.size(), 3);
    EXPECT_EQ(client.chunks[0], QStringLiteral("\r\nlogin: "));
    EXPECT_EQ(client.chunks[1], QStringLiteral("password: "));
    EXPECT_EQ(client.chunks[2], QStringLiteral("\r\nType 'help' to get command usages\r\n> "));
    EXPECT_EQ(client.listing.toLatin1(), referenceListing());

    EXPECT_EQ(client.exchange("set admin toska toska Kesto\r"), QStringLiteral("OK\r\n> "));
    EXPECT_EQ(client.exchange("set ip static 127.1.1.9 255.255.255.0 127.1.1.1\r"), QStringLiteral("OK\r\n> "));
    EXPECT_EQ(client.exchange("set host tcps 6001 0\r"), QStringLiteral("OK\r\n> "));
    EXPECT_EQ(client.exchange("save\r"), QStringLiteral("OK\r\n> "));
    // Reboot is sent and the client closes at once, without waiting for an answer.
    client.socket.SendData(QByteArray("reboot\r"), 0, true);
    client.socket.CloseConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.reboots() == 1 && console.connectionsOpen() == 0; }, 3000));

    ASSERT_EQ(console.sessions().size(), 1);
    const auto& session = console.sessions()[0];
    EXPECT_TRUE(session.loggedIn);
    EXPECT_EQ(commandTexts(session),
              QList<QByteArray>({"toska\r", "toska\r", "get\r", "set admin toska toska Kesto\r",
                                 "set ip static 127.1.1.9 255.255.255.0 127.1.1.1\r", "set host tcps 6001 0\r",
                                 "save\r", "reboot\r"}));
    // state() holds the running values and saved() what save stored. Set ip changed both the
    // address and the current address, and set host set the inactivity to 0.
    EXPECT_EQ(console.state().ipAddress, QByteArray("127.1.1.9"));
    EXPECT_EQ(console.state().currentIp, QByteArray("127.1.1.9"));
    EXPECT_EQ(console.state().inactivity, QByteArray("0"));
    EXPECT_EQ(console.saved().gateway, QByteArray("127.1.1.1"));
}

TEST_F(ConsoleEmulatorTest, DhcpCommandEndsInCrLfAndTheNextListingShowsIt)
{
    ConsoleClient client;
    ASSERT_TRUE(client.connectTo(console));
    ASSERT_TRUE(client.waitForListing());
    // The record keeps the command text apart from its CR LF end.
    EXPECT_EQ(client.exchange("set ip dhcp\r\n"), QStringLiteral("OK\r\n> "));
    const QString listing = client.exchange("get\r");
    EXPECT_TRUE(listing.startsWith(QStringLiteral("get\r\nIP_mode: dhcp\r\n"))) << listing.toStdString();
    const auto& commands = console.sessions()[0].commands;
    EXPECT_EQ(commands[3].text, QByteArray("set ip dhcp"));
    EXPECT_EQ(commands[3].end, QByteArray("\r\n"));
    // Five commands: user, password, get, set ip and get.
    EXPECT_EQ(commands.size(), 5);
}

TEST_F(ConsoleEmulatorTest, ChangesUnsavedAtRebootAreLost)
{
    ConsoleClient client;
    ASSERT_TRUE(client.connectTo(console));
    ASSERT_TRUE(client.waitForListing());
    // A change is made but not saved before the reboot. The reboot answers OK with no prompt, the
    // module closes, and the port is back to 6001.
    EXPECT_EQ(client.exchange("set host tcps 7000 10\r"), QStringLiteral("OK\r\n> "));
    EXPECT_EQ(client.exchange("reboot\r"), QStringLiteral("OK\r\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.closed; }, 3000));
    EXPECT_EQ(console.state().localPort, QByteArray("6001"));
    EXPECT_TRUE(console.sessions()[0].closedByModule);
}

TEST_F(ConsoleEmulatorTest, WrongCredentialsAreRefusedAndTheConsoleCloses)
{
    struct Case {
        QByteArray user;
        QByteArray password;
        const char* refusal;
    };
    // A wrong user and a wrong password each end in their own refusal line, and then the module
    // closes.
    const Case cases[] = {{"admin", "toska", "Invalid user\r\n"}, {"toska", "wrong", "Invalid password\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        ConsoleClient client;
        client.user = c.user;
        client.password = c.password;
        ASSERT_TRUE(client.connectTo(console));
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.closed; }, 3000));
        EXPECT_EQ(client.chunks.last(), QString::fromLatin1(c.refusal));
        EXPECT_FALSE(client.loggedIn);
        EXPECT_TRUE(console.sessions().last().closedByModule);
        EXPECT_FALSE(console.sessions().last().loggedIn);
    }
}

TEST_F(ConsoleEmulatorTest, FaultsChangeTheAnswerOfTheirStep)
{
    struct Case {
        ConsoleReply reply;
        const char* expected; // nullptr: nothing arrives
        bool closes;
    };
    // Error gives an ERROR line and a prompt, Silence gives nothing, and Drop closes the
    // connection.
    const Case cases[] = {
        {ConsoleReply::Error, "ERROR\r\n> ", false},
        {ConsoleReply::Silence, nullptr, false},
        {ConsoleReply::Drop, nullptr, true},
    };
    for (const Case& c : cases) {
        // insert replaces the previous case's fault for save, so each case runs with exactly one
        // fault.
        console.faults().replies.insert("save", c.reply);
        ConsoleClient client;
        ASSERT_TRUE(client.connectTo(console));
        ASSERT_TRUE(client.waitForListing());
        const qsizetype before = client.chunks.size();
        client.socket.SendData(QByteArray("save\r"), 0, true);
        // An answer or a close is awaited; silence is given a while to show.
        if (c.expected || c.closes)
            ASSERT_TRUE(QTest::qWaitFor([&] { return client.chunks.size() > before || client.closed; }, 3000));
        else
            QTest::qWait(200);
        if (c.expected) {
            EXPECT_EQ(client.chunks.mid(before), QStringList{QString::fromLatin1(c.expected)});
        } else {
            EXPECT_EQ(client.chunks.size(), before);
        }
        EXPECT_EQ(client.closed, c.closes);
        // The other commands answer as usual.
        if (!c.closes) {
            // After an error or silence, the connection still answers other commands as usual.
            EXPECT_EQ(client.exchange("set ip dhcp\r"), QStringLiteral("OK\r\n> "));
        }
    }
}

TEST_F(ConsoleEmulatorTest, SilentConsoleAcceptsAndNeverPrompts)
{
    // The connection is accepted but no login prompt is sent. After the client closes, the session
    // has received nothing.
    console.faults().replies.insert("accept", ConsoleReply::Silence);
    ConsoleClient client;
    ASSERT_TRUE(client.connectTo(console));
    QTest::qWait(200);
    EXPECT_TRUE(client.chunks.isEmpty());
    client.socket.CloseConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.connectionsOpen() == 0; }, 3000));
    EXPECT_TRUE(console.sessions()[0].closedByClient);
    EXPECT_TRUE(console.sessions()[0].received.isEmpty());
}

TEST_F(ConsoleEmulatorTest, SplitPromptsArriveInTwoPartsAndAChunkedListingInSeveral)
{
    console.faults().splitPrompts = true;
    console.faults().listingChunks = 3;
    ConsoleClient client;
    // The client only records, so the test answers each prompt by hand and can count the parts.
    client.answers = false;
    client.socket.Connect(kConsoleAddress, console.port(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.chunks.size() == 2; }, 3000));
    // The login prompt arrives as two chunks, and no command has been recorded yet.
    EXPECT_EQ(client.chunks, QStringList({QStringLiteral("\r\nlo"), QStringLiteral("gin: ")}));
    EXPECT_TRUE(console.sessions()[0].commands.isEmpty());

    // Answered, the dialogue goes on with split prompts.
    client.socket.SendData(QByteArray("toska\r"), 0, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.chunks.size() == 4; }, 3000));
    EXPECT_EQ(client.chunks.mid(2).join(QString()), QStringLiteral("password: "));
    client.socket.SendData(QByteArray("toska\r"), 0, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.chunks.size() == 6; }, 3000));
    EXPECT_EQ(client.chunks.mid(4).join(QString()), QStringLiteral("\r\nType 'help' to get command usages\r\n> "));
    client.socket.SendData(QByteArray("get\r"), 0, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.chunks.last().contains(QStringLiteral("(ms):")); }, 3000));
    const QStringList listing = client.chunks.mid(6);
    // Three parts: the first starts with the echoed get, and together they make the reference
    // listing.
    EXPECT_EQ(listing.size(), 3);
    EXPECT_TRUE(listing.first().startsWith(QStringLiteral("get\r\n")));
    EXPECT_EQ(listing.join(QString()).toLatin1(), referenceListing());
}

TEST_F(ConsoleEmulatorTest, LogMasksThePassword)
{
    QByteArrayList lines;
    // No log line may hold the old or the new password, yet the user name is logged plainly, as
    // "<- toska".
    console.onLog = [&](const QByteArray& line) { lines << line; };
    console.state().password = "geheim7";
    ConsoleClient client;
    client.password = "geheim7";
    ASSERT_TRUE(client.connectTo(console));
    ASSERT_TRUE(client.waitForListing());
    EXPECT_EQ(client.exchange("set admin toska neu9wort Kesto\r"), QStringLiteral("OK\r\n> "));
    client.exchange("get\r");
    ASSERT_FALSE(lines.isEmpty());
    for (const QByteArray& line : lines) {
        EXPECT_FALSE(line.contains("geheim7")) << line.constData();
        EXPECT_FALSE(line.contains("neu9wort")) << line.constData();
    }
    EXPECT_TRUE(lines.join('\n').contains("<- toska"));
}

TEST_F(ConsoleEmulatorTest, EchoRepeatsEveryLineButTheLoginPasswordAheadOfItsAnswer)
{
    // Echo repeats the user name after "login: " but not the password. Get is echoed once, so the
    // listing still matches the reference.
    console.setEcho(true);
    ConsoleClient client;
    ASSERT_TRUE(client.connectTo(console));
    ASSERT_TRUE(client.waitForListing());
    EXPECT_TRUE(client.chunks.join(QString()).startsWith(
        QStringLiteral("\r\nlogin: toska\r\npassword: \r\nType 'help' to get command usages\r\n> ")));
    EXPECT_EQ(client.listing.toLatin1(), referenceListing()) << "one echo of \"get\" ahead of the listing";

    const qsizetype before = client.chunks.size();
    client.socket.SendData(QByteArray("set ip dhcp\r\n"), 0, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.chunks.mid(before).join(QString()).endsWith(u"> "); }, 3000));
    // The DHCP command's echo comes first, then OK and the prompt.
    EXPECT_EQ(client.chunks.mid(before).join(QString()), QStringLiteral("set ip dhcp\r\nOK\r\n> "));
}

TEST(ConsoleEmulatorSetup, ListensOnLoopbackAddressesOnly)
{
    // The wildcard, a non-loopback address, the IPv6 loopback and a non-address are each refused
    // with an error string.
    for (const char* address : {"0.0.0.0", "192.168.1.10", "::1", "not-an-address"}) {
        ConsoleEmulator console;
        EXPECT_FALSE(console.listen(QString::fromLatin1(address))) << address;
        EXPECT_FALSE(console.errorString().isEmpty());
    }
    ConsoleEmulator console;
    EXPECT_TRUE(console.listen(QStringLiteral("127.3.4.5")));
    // A nonzero port shows that the emulator picked one.
    EXPECT_NE(console.port(), 0);
}

TEST(ConsoleEmulatorSetup, FaultRulesNameAStepAndAKind)
{
    // A rule is "step:kind"; save and accept are known steps, and error and silence are known
    // kinds.
    const auto saveError = ConsoleFaults::parse(QStringLiteral("save:error"));
    ASSERT_TRUE(saveError);
    EXPECT_EQ(saveError->first, QByteArray("save"));
    EXPECT_EQ(saveError->second, ConsoleReply::Error);
    const auto acceptSilence = ConsoleFaults::parse(QStringLiteral("accept:silence"));
    ASSERT_TRUE(acceptSilence);
    EXPECT_EQ(acceptSilence->second, ConsoleReply::Silence);
    // Refused: a rule with no kind, an unknown kind, an unknown step, an extra part, and an empty
    // rule.
    for (const char* bad : {"save", "save:loud", "reset:error", "save:error:1", ""})
        EXPECT_FALSE(ConsoleFaults::parse(QString::fromLatin1(bad))) << bad;
}

} // namespace
} // namespace ordel
