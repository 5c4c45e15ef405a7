// The console dialogue against the emulated network module console on a
// loopback address, in real time with short pauses.
#include "console_test_fields.h"
#include "link/link_state.h"
#include "net/console_dialogue.h"
#include "net/console_settings.h"
#include "net/lan_texts.h"
#include "net/target_guard.h"
#include "net/winsock.h"
#include "net_test_support.h"
#include "sim/console_emulator.h"
#include "sim/recording_clock.h"
#include "support/fake_prompter.h"
#include "text/language_text.h"

#include <QTest>
#include <gtest/gtest.h>

namespace ordel {
namespace {

using sim::ConsoleEmulator;
using sim::ConsoleReply;
using test::FakePrompter;

using test::kConsoleAddress;

using test::standardConsoleFields;

// The screen as the dialogue sees it: fields to read, and what it was shown.
class FakeConsoleView final : public ConsoleView {
public:
    // The fields and address the dialogue reads. Tests change them before a click; SetUp fills in
    // the port from the emulator.
    ConsoleFields fields = standardConsoleFields();
    QString address = kConsoleAddress;
    QString port;

    // What the dialogue showed. The counters count calls, so a test can tell a repeat from a
    // single show.
    QString status;
    bool statusGood = false;
    bool connected = false;
    int connectedShown = 0;
    int busyShown = 0;
    QByteArray log;
    QByteArray listing;
    int fills = 0;
    int addressResets = 0;
    bool errorCaption = false;

    ConsoleFields consoleFields() override { return fields; }
    QString consoleAddress() override { return address; }
    QString consolePort() override { return port; }
    void setStatusLine(const QString& text, bool good) override
    {
        status = text;
        statusGood = good;
    }
    void showConnected(bool on) override
    {
        connected = on;
        // Counts only the calls that turn the buttons on, so a test sees how often a connection
        // was shown.
        connectedShown += on ? 1 : 0;
    }
    void showBusy(bool busy) override { busyShown += busy ? 1 : 0; }
    void showLog(const QByteArray& text) override { log = text; }
    void showListing(const QByteArray& text) override { listing = text; }
    // The dialogue calls this once a listing was read; loggedInWithListing waits on this count.
    void FillData() override { ++fills; }
    void resetConsoleAddress() override { ++addressResets; }
    void showErrorCaption() override { errorCaption = true; }
};

// Each test gets an emulated console on the loopback console address, a fake view and prompter,
// and a ConsoleDialogue bound to the view.
class ConsoleDialogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the settings record that consoleSettings() and consoleListingRead() report. It is
        // shared outside the fixture, so one test's listing cannot satisfy another test's checks.
        resetConsoleSettings();
        // A short gap between the parts of a split answer keeps the split cases quick.
        console.setPartGapMs(30);
        ASSERT_TRUE(console.listen(kConsoleAddress)) << console.errorString().toStdString();
        // The emulator listens on a port of its own choice, so the view must be told that port
        // before any click.
        view.port = QString::number(console.port());
        // A pause is waited out whatever happens, so a short one costs no
        // more than time. The limits on the console's answers stay as the
        // program has them but in the cases that wait for one to run out
        // (kCutLimitMs): a slow run must not end a login or a command early.
        dialogue.timings.commandPauseMs = 60;
        // 150 against 60 keeps the pause after save longer than the pause after the other
        // commands, which the pause test checks.
        dialogue.timings.savePauseMs = 150;
    }
    void TearDown() override
    {
        // The clock is a global hook in linkState. Clearing it here keeps a test that failed while
        // the hook was set from leaving it pointing at this fixture's clock.
        linkState().clock = nullptr;
        resetConsoleSettings();
    }

    // For a case that waits for the limit to run out.
    static constexpr int kCutLimitMs = 800;

    // Button 0 connects and logs in. The listing counts as read once the view was filled, which
    // can take several arrivals.
    bool loggedInWithListing()
    {
        dialogue.cmdQuill10Click(0);
        return QTest::qWaitFor([&] { return view.fills > 0; }, 5000);
    }

    // What the client sent in the first session, each command with its end.
    QList<QByteArray> sent(int session = 0) const
    {
        QList<QByteArray> out;
        // A session the console never opened gives an empty list instead of an index out of range.
        if (session < console.sessions().size())
            for (const auto& c : console.sessions()[session].commands)
                out << c.text + c.end;
        return out;
    }
    // Every byte received, not split into commands, so partly sent words show too.
    QByteArray sentBytes(int session = 0) const
    {
        QByteArray out;
        if (session < console.sessions().size())
            for (const auto& r : console.sessions()[session].received)
                out += r.bytes;
        return out;
    }

    FakePrompter prompter;
    ConsoleEmulator console;
    FakeConsoleView view;
    // Members are built in declaration order, so view must be declared before the dialogue that
    // takes it.
    ConsoleDialogue dialogue {view};
    // Installed by the tests that judge the waits; outlives TearDown.
    sim::RecordingClock clock;
};

// Loopback-only, the computer's own name is not looked up: the line names
// the address the connection leaves from, as the console sees it.
TEST_F(ConsoleDialogueTest, TheStatusLineNamesTheLocalAddressOfTheConnection)
{
    // Only with loopback-only networking can the local address be expected to start with "127.".
    ASSERT_TRUE(netLoopbackOnly());
    ASSERT_TRUE(loggedInWithListing());
    ASSERT_EQ(console.sessions().size(), 1);
    // The emulator records the client's address as its peer address, which is the dialogue's local
    // address.
    const QString local = console.sessions()[0].peerAddress;
    EXPECT_TRUE(local.startsWith(QStringLiteral("127."))) << local.toStdString();
    EXPECT_EQ(view.status.toStdString(), "TCP/IP-System: Connected to 127.1.1.5 from " + local.toStdString());
}

TEST_F(ConsoleDialogueTest, LogsInAndReadsTheListing)
{
    ASSERT_TRUE(loggedInWithListing());
    EXPECT_TRUE(view.status.startsWith(QStringLiteral("TCP/IP-System: Connected to 127.1.1.5 from ")))
        << view.status.toStdString();
    EXPECT_TRUE(view.statusGood);
    EXPECT_TRUE(view.connected);
    EXPECT_TRUE(dialogue.LoggedIn());
    EXPECT_FALSE(dialogue.CapturingListing());
    EXPECT_TRUE(dialogue.consoleValuesKnown());
    // Exactly the user, the password and get, each ended by CR; nothing else went out during
    // login.
    EXPECT_EQ(sentBytes(), QByteArray("toska\rtoska\rget\r"));

    EXPECT_TRUE(consoleListingRead());
    const ConsoleSettings& r = consoleSettings();
    // The mode field holds "stati", five bytes of the listing's "static". MacAddress and Password
    // are compared after trimmedRight, so they may carry trailing padding.
    EXPECT_EQ(r.IpMode.raw(), QByteArray("stati"));
    EXPECT_EQ(r.MacAddress.trimmedRight(), QByteArray("00-01-95-12-34-56"));
    EXPECT_EQ(r.LocalPort, 6001);
    EXPECT_EQ(r.InterCharTimeout, 50);
    EXPECT_EQ(r.Password.trimmedRight(), QByteArray("toska"));

    // Every character after "Password:" in the shown listing becomes an asterisk, the blank
    // included, so " toska" gives six.
    EXPECT_TRUE(view.listing.startsWith("get\r\nIP_mode: static\r\n"));
    EXPECT_TRUE(view.listing.contains("Password:******\r\n"));
    EXPECT_TRUE(view.listing.contains("Interchar_timeout(ms): 50\r\n"));
    EXPECT_TRUE(view.log.contains("login: ")) << "the log holds everything received";
    EXPECT_FALSE(view.log.contains("Password: toska"));
    EXPECT_FALSE(view.listing.contains("Password: toska"));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(ConsoleDialogueTest, PromptsAndListingThatArriveInPartsAreFoundOnce)
{
    // Prompts cut in two and a listing in three parts must each still be recognised once: one
    // fill, and the login words sent once.
    console.faults().splitPrompts = true;
    console.faults().listingChunks = 3;
    ASSERT_TRUE(loggedInWithListing());
    // Waits a while after the fill, so that a second recognition from a later part would have
    // shown.
    QTest::qWait(100);
    EXPECT_EQ(view.fills, 1);
    EXPECT_EQ(sentBytes(), QByteArray("toska\rtoska\rget\r"));
    EXPECT_TRUE(view.listing.contains("IP_mode: static\r\n"));
    EXPECT_TRUE(view.listing.contains("Interchar_timeout(ms): 50\r\n"));
    EXPECT_EQ(consoleSettings().InterCharTimeout, 50);
}

TEST_F(ConsoleDialogueTest, SaveRebootSendsEachCommandAfterTheOneBeforeWasConfirmed)
{
    ASSERT_TRUE(loggedInWithListing());
    view.fields = standardConsoleFields();
    // Without the pauses only the confirmations hold each command back.
    dialogue.timings.commandPauseMs = 0;
    dialogue.timings.savePauseMs = 0;
    // How many confirmations the dialogue had received when the console
    // heard each command.
    const qsizetype earlier = view.log.count("OK\r\n");
    QList<qsizetype> confirmedBefore;
    // The console logs each command it hears with a leading "<- ". At that moment the number of
    // new OKs the dialogue has shown is noted.
    console.onLog = [&](const QByteArray& line) {
        if (line.startsWith("<- "))
            confirmedBefore << view.log.count("OK\r\n") - earlier;
    };
    dialogue.cmdQuill10Click(1);
    // Eight commands: three for login and get, four for the settings and save, and reboot.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent().size() == 8; }, 3000));

    EXPECT_EQ(sent(),
              (QList<QByteArray> {"toska\r", "toska\r", "get\r", "set admin toska toska Kesto\r",
                                  "set ip static 127.1.1.9 255.255.255.0 127.1.1.1\r", "set host tcps 6001 0\r",
                                  "save\r", "reboot\r"}));
    // Each command went out only once the one before was confirmed.
    EXPECT_EQ(confirmedBefore, (QList<qsizetype> {0, 1, 2, 3, 4}));

    // Two messages: the success text, then the summary, in which toska's five characters become
    // five asterisks.
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0].text, LanguageText(1031) + QStringLiteral(" !"));
    EXPECT_EQ(prompter.messages[1].text,
              QStringLiteral("Username: toska\r\nPassword: *****\r\nIP-Mode: Static IP 127.1.1.9\r\n"
                             "Subnet mask: 255.255.255.0\r\nGateway: 127.1.1.1\r\nHost mode: Server\r\n"
                             "Listen port: 6001\r\nInactiv timeout sec: 0"));
    // After the reboot the buttons go off. The address is reset once, because a static address was
    // sent.
    EXPECT_FALSE(view.connected);
    EXPECT_EQ(view.addressResets, 1);
    EXPECT_FALSE(view.errorCaption);
    // The reboot reaches the console only after the click returned, so it is awaited; saved() then
    // holds the address from set ip.
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.reboots() == 1; }, 3000));
    EXPECT_EQ(console.saved().ipAddress, QByteArray("127.1.1.9"));
}

// The console is given its time after each settings command, and longer
// after "save", before the reply is judged; the window stays still meanwhile.
TEST_F(ConsoleDialogueTest, SaveRebootPausesAfterEachCommandAndLongerAfterSave)
{
    ASSERT_TRUE(loggedInWithListing());
    const ConsoleTimings& t = dialogue.timings;
    // A reply is awaited for as long as it takes: what ended the wait is
    // judged, and the record keeps the length the program asked for.
    clock.onWait = [&](WaitSpec& wait) {
        // A reply wait gets a far deadline so that only the reply ends it; the record still shows
        // the replyTimeoutMs that was asked for.
        if (clock.waits.last().length == t.replyTimeoutMs)
            wait.deadline += 60000;
    };
    // The clock is installed only around the click. cmdQuill10Click(1) runs the whole sequence
    // through this clock before it returns.
    linkState().clock = &clock;
    dialogue.cmdQuill10Click(1);
    linkState().clock = nullptr;
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0].text, LanguageText(1031) + QStringLiteral(" !"));

    // The waits that keep user input out, in order: a full pause after each
    // command, each followed by a wait for the reply only when it had not
    // come by then. (The blocking sends wait with every event handled.)
    QList<qint64> pauses;
    bool afterPause = false;
    for (const sim::RecordingClock::Wait& w : clock.waits) {
        // Only the waits that exclude input are counted; these are the dialogue's pauses and reply
        // waits.
        if (w.input != WaitInput::Exclude)
            continue;
        // A wait of replyTimeoutMs must follow a pause and must have been stopped by the reply.
        if (w.length == t.replyTimeoutMs) {
            EXPECT_TRUE(afterPause) << "a reply awaited before the pause";
            EXPECT_EQ(w.end, WaitEnd::Stopped) << "the reply came";
            afterPause = false;
            continue;
        }
        pauses << w.length;
        EXPECT_EQ(w.end, WaitEnd::Deadline) << "a pause waited out";
        afterPause = true;
    }
    // Four pauses: commandPauseMs after set admin, set ip and set host, and savePauseMs after
    // save. Reboot gets none.
    EXPECT_EQ(pauses, (QList<qint64>{t.commandPauseMs, t.commandPauseMs, t.commandPauseMs, t.savePauseMs}));
}

TEST_F(ConsoleDialogueTest, DhcpAndAnotherHostModeSendNoAddressesAndNoHostCommand)
{
    ASSERT_TRUE(loggedInWithListing());
    // With DHCP and the other host mode, the ip command goes out as "set ip dhcp\r\n" and the
    // empty host line is left out, which gives seven commands. The address is never reset.
    view.fields.ipMode = 1;
    view.fields.hostMode = 1;
    view.fields.address = QStringLiteral("anything");
    dialogue.cmdQuill10Click(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent().size() == 7; }, 3000));
    EXPECT_EQ(sent().mid(3),
              (QList<QByteArray> {"set admin toska toska Kesto\r", "set ip dhcp\r\n", "save\r", "reboot\r"}));
    EXPECT_EQ(view.addressResets, 0);
    ASSERT_EQ(prompter.messages.size(), 2);
}

TEST_F(ConsoleDialogueTest, AFailedCommandStopsTheSequenceAndIsReported)
{
    struct Case {
        const char* step;
        ConsoleReply reply;
        QList<QByteArray> lastSent;
        QString failure;
        bool errorCaption;
    };
    // An Error reply to save is a refusal and sets the error caption. Silence after set is
    // reported unanswered, naming "set admin". Drop on save is reported as a lost connection.
    const Case cases[] = {
        {"save", ConsoleReply::Error, {"set host tcps 6001 0\r", "save\r"}, consoleCommandRefusedText("save"), true},
        {"set",
         ConsoleReply::Silence,
         {"get\r", "set admin toska toska Kesto\r"},
         consoleCommandUnansweredText("set admin"),
         false},
        {"save", ConsoleReply::Drop, {"set host tcps 6001 0\r", "save\r"}, consoleConnectionLostText(), false},
    };
    int session = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        console.faults().replies.clear();
        console.faults().replies[c.step] = c.reply;
        // Only the silent case waits for the limit to run out, so only it gets kCutLimitMs; the
        // other cases keep the default.
        dialogue.timings.replyTimeoutMs =
            c.reply == ConsoleReply::Silence ? kCutLimitMs : ConsoleTimings{}.replyTimeoutMs;
        prompter.messages.clear();
        // A fresh view drops the previous case's state. Its port defaults to empty, so it is set
        // again.
        view = FakeConsoleView();
        view.port = QString::number(console.port());
        ASSERT_TRUE(loggedInWithListing());
        // The click returns after the sequence stopped, so the checks need no wait.
        dialogue.cmdQuill10Click(1);

        // The last two commands show where the sequence stopped, with the failing one last.
        EXPECT_EQ(sent(session).mid(sent(session).size() - 2), c.lastSent) << "no reboot after a failure";
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
        EXPECT_EQ(prompter.messages[0].text, LanguageText(1032) + QStringLiteral(" !\r\n") + c.failure);
        EXPECT_EQ(view.errorCaption, c.errorCaption);
        EXPECT_EQ(console.reboots(), 0);
        EXPECT_FALSE(dialogue.busy());
        // Each case logs in again in a new session, hence the session counter.
        dialogue.Disconnect();
        ++session;
    }
}

TEST_F(ConsoleDialogueTest, SaveRebootWhileNotConnectedOrWithABadFieldSendsNothing)
{
    // Not connected: only the failure text is shown, and nothing is sent.
    dialogue.cmdQuill10Click(1);
    ASSERT_EQ(prompter.texts(), QStringList {LanguageText(1032) + QStringLiteral(" !")});

    ASSERT_TRUE(loggedInWithListing());
    prompter.messages.clear();
    // A password with a CR in it is refused before anything is sent, and the connection stays
    // open.
    view.fields.password = view.fields.password2 = QStringLiteral("toska\rfactorydefault");
    dialogue.cmdQuill10Click(1);
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Password"));
    EXPECT_EQ(prompter.messages[0].text, passwordNotAllowedText());
    EXPECT_EQ(prompter.messages[1].text, LanguageText(1032) + QStringLiteral(" !"));
    QTest::qWait(100);
    EXPECT_EQ(sent().size(), 3) << "nothing after the listing request";
    EXPECT_TRUE(view.connected) << "the connection stays";
}

TEST_F(ConsoleDialogueTest, ALoginPromptIsAnsweredOnlyWithSoundText)
{
    // The user name is answered first. The password prompt is never answered with the refused
    // value, and the connection closes.
    view.fields.password = QStringLiteral("toska\rfactorydefault");
    dialogue.cmdQuill10Click(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.messages.isEmpty(); }, 5000));
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Error Login"));
    EXPECT_EQ(prompter.messages[0].text, passwordNotAllowedText());
    EXPECT_FALSE(view.connected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.connectionsOpen() == 0; }, 3000));
    EXPECT_EQ(sentBytes(), QByteArray("toska\r"));
}

TEST_F(ConsoleDialogueTest, RefusedLoginsCloseAndSay)
{
    // The emulator refuses this user, so the login ends with the refusal text and no connection
    // shown.
    view.fields.user = QStringLiteral("admin");
    dialogue.cmdQuill10Click(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.messages.isEmpty(); }, 5000));
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Error Login"));
    EXPECT_EQ(prompter.messages[0].text, LanguageText(1033) + QStringLiteral(" !"));
    EXPECT_FALSE(view.connected);
    EXPECT_FALSE(dialogue.LoggedIn());
}

TEST_F(ConsoleDialogueTest, AConsoleThatLeadsNowhereEndsTheLogin)
{
    // The console stays silent either at accept, with no login prompt, or after the password. The
    // shortened login limit ends each case soon.
    dialogue.timings.loginTimeoutMs = kCutLimitMs;
    for (const char* step : {"accept", "password"}) {
        SCOPED_TRACE(step);
        console.faults().replies.clear();
        console.faults().replies[step] = ConsoleReply::Silence;
        prompter.messages.clear();
        view.connectedShown = 0;
        dialogue.cmdQuill10Click(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.messages.isEmpty(); }, 5000));
        // The buttons were shown once on connecting and then removed.
        EXPECT_EQ(view.connectedShown, 1) << "connected first";
        EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Error Login"));
        EXPECT_EQ(prompter.messages[0].text, consoleLoginTimeoutText());
        EXPECT_FALSE(view.connected);
    }
}

TEST_F(ConsoleDialogueTest, SingleCommandsSendTheirWordAndClose)
{
    // Buttons 2 to 4 each send one word and close. Each round logs in anew in a new session.
    const std::pair<int, QByteArray> cases[] = {{2, "factorydefault\r"}, {3, "reboot\r"}, {4, "exit\r"}};
    int session = 0;
    for (const auto& [button, word] : cases) {
        ASSERT_TRUE(loggedInWithListing());
        // Without this reset, the next loggedInWithListing would return at once on the old fill.
        view.fills = 0;
        dialogue.cmdQuill10Click(button);
        EXPECT_FALSE(view.connected);
        ASSERT_TRUE(QTest::qWaitFor([&] { return console.connectionsOpen() == 0; }, 3000));
        EXPECT_EQ(sent(session).last(), word);
        ++session;
    }
}

TEST_F(ConsoleDialogueTest, AfterTheModuleClosedTheButtonsSendNothing)
{
    // The module closes when get arrives. The status turns to Disconnecting and the socket is
    // gone, but the buttons stay.
    console.faults().replies["get"] = ConsoleReply::Drop;
    dialogue.cmdQuill10Click(0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view.status == QStringLiteral("TCP/IP-System: Disconnecting..."); }, 5000));
    EXPECT_FALSE(view.statusGood);
    EXPECT_TRUE(view.connected) << "the buttons stay until one of them is used";
    EXPECT_EQ(dialogue.socket(), nullptr);
    EXPECT_FALSE(dialogue.LoggedIn());

    // A button after the close only tidies up: the buttons go off and a socket exists again, but
    // nothing reaches the console after get.
    dialogue.cmdQuill10Click(3);
    EXPECT_FALSE(view.connected);
    EXPECT_NE(dialogue.socket(), nullptr);
    QTest::qWait(50);
    EXPECT_EQ(sent().last(), QByteArray("get\r"));
}

TEST_F(ConsoleDialogueTest, ARefusedConnectionShowsTheSocketError)
{
    // A port that refuses connections gives a status line with the socket error text and number,
    // and no message box.
    view.port = QString::number(test::refusingPort());
    view.address = QStringLiteral("127.0.0.1");
    dialogue.cmdQuill10Click(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.status.contains(QStringLiteral("ErrorNr")); }, 5000));
    EXPECT_TRUE(view.status.startsWith(QStringLiteral("TCP/IP-SystemError: "))) << view.status.toStdString();
    EXPECT_TRUE(view.status.endsWith(QStringLiteral(". ErrorNr: #10061"))) << view.status.toStdString();
    EXPECT_FALSE(view.statusGood);
    EXPECT_FALSE(view.connected);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(ConsoleDialogueTest, NoPasswordReachesTheViewsOrTheMessages)
{
    // With split prompts and a listing in 24 parts, the password can arrive cut across arrivals.
    // It must still be masked in the log and the listing.
    const QByteArray secret = "Geheim_42";
    console.state().password = secret;
    console.faults().splitPrompts = true;
    console.faults().listingChunks = 24;
    view.fields.password = view.fields.password2 = QString::fromLatin1(secret);
    ASSERT_TRUE(loggedInWithListing());
    dialogue.cmdQuill10Click(1);
    ASSERT_EQ(prompter.messages.size(), 2);
    for (const Message& m : prompter.messages)
        EXPECT_FALSE(m.text.contains(QString::fromLatin1(secret))) << m.text.toStdString();
    EXPECT_FALSE(view.log.contains(secret));
    EXPECT_FALSE(view.listing.contains(secret));
    EXPECT_EQ(consoleSettings().Password.trimmedRight(), secret) << "the record keeps the value itself";
}

// The module's console echoes each line: a word of the echoed command is no
// answer to it.
TEST_F(ConsoleDialogueTest, AnOkInTheEchoedPasswordIsNoConfirmation)
{
    // With echo on, every command comes back before its answer. The password pwOK puts OK into the
    // echo of set admin.
    console.setEcho(true);
    console.state().password = "pwOK";
    view.fields.password = view.fields.password2 = QStringLiteral("pwOK");
    // Set gets no reply, so only the echo arrives. The dialogue must wait out the shortened limit
    // and report the command unanswered instead of taking the echo's OK.
    console.faults().replies["set"] = ConsoleReply::Silence;
    dialogue.timings.replyTimeoutMs = kCutLimitMs;
    ASSERT_TRUE(loggedInWithListing());
    dialogue.cmdQuill10Click(1);

    EXPECT_EQ(sent().mid(3), QList<QByteArray> {"set admin toska pwOK Kesto\r"}) << "nothing after the silence";
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text,
              LanguageText(1032) + QStringLiteral(" !\r\n") + consoleCommandUnansweredText(QStringLiteral("set admin")));
    EXPECT_EQ(console.reboots(), 0);
    EXPECT_FALSE(view.log.contains("pwOK")) << "the echo shows masked";
}

TEST_F(ConsoleDialogueTest, AnErrorInTheEchoedUserNameIsNoRefusal)
{
    console.setEcho(true);
    // The user name TERROR puts ERROR into the echo. The sequence must still run through to
    // reboot, with no error caption.
    console.state().userName = "TERROR";
    view.fields.user = QStringLiteral("TERROR");
    ASSERT_TRUE(loggedInWithListing());
    dialogue.cmdQuill10Click(1);

    ASSERT_EQ(prompter.messages.size(), 2) << prompter.texts().join(u'|').toStdString();
    EXPECT_EQ(prompter.messages[0].text, LanguageText(1031) + QStringLiteral(" !"));
    EXPECT_FALSE(view.errorCaption);
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.reboots() == 1; }, 3000));
    EXPECT_EQ(sent().mid(3, 1), QList<QByteArray> {"set admin TERROR toska Kesto\r"});
    EXPECT_EQ(sent().last(), QByteArray("reboot\r"));
}

} // namespace
} // namespace ordel
