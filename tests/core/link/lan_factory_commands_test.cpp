/*
 * Tests writing the network module's factory settings over the emulated link. WriteLanSettings
 * sends seven commands in fixed order: IP address, mask, gateway, listen port, IP mode, user and
 * password, with a 500 ms pause for each. It stops at the first value that is malformed or refused
 * and names the failed field through its out parameter. LanFactoryCommand sends PAFA and reads its
 * reply only after fourteen seconds. The command log hides the login in both commands and replies.
 */
#include "link/com_port.h"
#include "link/lan_factory_commands.h"
#include "link/link_state.h"
#include "model/factory_login.h"
#include "model/project_data.h"
#include "sim/linked_module_test.h"
#include "sim/command_log.h"
#include "sim/module_replies.h"
#include "sim/simulated_link.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::sim;

namespace {

// The network module's factory values written through the emulated module.
class LanFactory : public LinkedModuleTest {
protected:
    void SetUp() override
    {
        LinkedModuleTest::SetUp();
        // The factory login supplies the default user and password.
        login = factoryLogin();
    }

    struct Values {
        QByteArray ip = "192.168.112.185";
        QByteArray mask = "255.255.255.0";
        QByteArray gateway = "192.168.1.1";
        QByteArray port = "6001";
        int16_t mode = 0;
        QByteArray user;
        QByteArray password;
    };
    Values defaults() const
    {
        Values v;
        v.user = login.user;
        v.password = login.password;
        return v;
    }
    bool write(const Values& v)
    {
        return WriteLanSettings(v.ip, v.mask, v.gateway, v.port, v.mode, v.user, v.password, failedField);
    }

    FactoryLogin login;
    // Starts as a text the call never writes, so each test can see that the call set the field, to
    // an empty text on success.
    QString failedField = QStringLiteral("not set");
};

} // namespace

TEST_F(LanFactory, DefaultsGoOutAsSevenCommandsHalfASecondApart)
{
    ASSERT_EQ(login.user, QByteArray("toska"));
    sim->clock.waits.clear();
    EXPECT_TRUE(write(defaults()));
    EXPECT_EQ(failedField, QString());
    EXPECT_EQ(sent(), (QList<QByteArray>{"PAIP192.168.112.185", "PASM255.255.255.000", "PADG192.168.001.001",
                                         "PALP6001", "PAMS", "PAAUtoska", "PAAPtoska"}));
    int pauses = 0;
    // Expects seven 500 ms waits that exclude input, one per command, and a gap of at least 500 ms
    // between commands.
    for (const auto& w : sim->clock.waits)
        if (w.end - w.start == 500 && w.input == WaitInput::Exclude)
            ++pauses;
    EXPECT_EQ(pauses, 7);
    const auto& cmds = sim->module.commands();
    for (int i = 1; i < cmds.size(); ++i)
        EXPECT_GE(cmds[i].time - cmds[i - 1].time, 500);

    const ModuleNetworkFactory& n = sim->module.state().network;
    EXPECT_EQ(n.mask, QByteArray("255.255.255.000"));
    // Mode 0 goes out as PAMS, and the module stores it as 'S'.
    EXPECT_EQ(n.mode, 'S');
}

TEST_F(LanFactory, PortModeAndLoginAreNormalisedOrRefused)
{
    struct Case {
        const char* name;
        QByteArray port;
        int16_t mode;
        QByteArray user;
        QByteArray password;
        bool result;
        const char* failedField;
        QList<QByteArray> tail; // what follows "PAIP", "PASM", "PADG"
    };
    // Blanks in the port are dropped and digits read up to the first other character, then
    // zero-padded: " 80 " and "8 0 " give 0080, "1a2 " gives 0001. Four blanks fall back to 6001,
    // while "80" is refused with no field named. Mode -1 names DHCP/Static and mode 2 fails
    // unnamed. The user is trimmed and cut to ten characters.
    const Case cases[] = {
        {"blanks around 80", " 80 ", 0, "toska", "toska", true, "", {"PALP0080", "PAMS", "PAAUtoska", "PAAPtoska"}},
        {"four blanks", "    ", 0, "toska", "toska", true, "", {"PALP6001", "PAMS", "PAAUtoska", "PAAPtoska"}},
        {"blank inside", "8 0 ", 1, "toska", "toska", true, "", {"PALP0080", "PAMD", "PAAUtoska", "PAAPtoska"}},
        {"digits up to a letter", "1a2 ", 0, "toska", "toska", true, "", {"PALP0001", "PAMS", "PAAUtoska", "PAAPtoska"}},
        {"zeros sent as they are", "0000", 0, "toska", "toska", true, "", {"PALP0000", "PAMS", "PAAUtoska", "PAAPtoska"}},
        {"two characters", "80", 0, "toska", "toska", false, "", {}},
        {"mode below 0", "6001", -1, "toska", "toska", false, "DHCP/Static", {"PALP6001"}},
        {"mode above 1", "6001", 2, "toska", "toska", false, "", {"PALP6001"}},
        {"long user cut", "6001", 0, "  operator1234  ", "pw", true, "", {"PALP6001", "PAMS", "PAAUoperator12", "PAAPpw"}},
        {"blank user", "6001", 0, "   ", "toska", false, "Username", {"PALP6001", "PAMS"}},
        {"empty password", "6001", 0, "toska", "", false, "Password", {"PALP6001", "PAMS", "PAAUtoska"}},
        // A line end or blank inside would make the module hear a second command.
        {"line end in the user", "6001", 0, "ab\rV", "toska", false, "Username", {"PALP6001", "PAMS"}},
        {"blank in the password", "6001", 0, "toska", "pw PXFA", false, "Password", {"PALP6001", "PAMS", "PAAUtoska"}},
        {"line end in the port", "1\rV\r", 0, "toska", "toska", false, "Listenport", {}},
    };
    for (const Case& c : cases) {
        sim->module.clearLog();
        Values v = defaults();
        v.port = c.port;
        v.mode = c.mode;
        v.user = c.user;
        v.password = c.password;
        EXPECT_EQ(write(v), c.result) << c.name;
        EXPECT_EQ(failedField, QLatin1String(c.failedField)) << c.name;
        const QList<QByteArray> expected =
            QList<QByteArray>{"PAIP192.168.112.185", "PASM255.255.255.000", "PADG192.168.001.001"} + c.tail;
        EXPECT_EQ(sent(), expected) << c.name;
    }
}

TEST_F(LanFactory, BadAddressStopsBeforeItsCommand)
{
    Values v = defaults();
    // A gateway with three octets fails its own check, so PADG is never sent and no field is
    // named.
    v.gateway = "192.168.1";
    EXPECT_FALSE(write(v));
    EXPECT_EQ(failedField, QString());
    EXPECT_EQ(sent(), (QList<QByteArray>{"PAIP192.168.112.185", "PASM255.255.255.000"}));
}

TEST_F(LanFactory, RefusalNamesTheFieldAndStopsTheSequence)
{
    struct Case {
        const char* prefix;
        FaultKind kind;
        QByteArray answer;
        const char* field;
        int sentCount;
    };
    // Silence fails like a refusal. Each case stops at its own command, so the number sent equals
    // that command's position in the sequence.
    const Case cases[] = {
        {"PAIP", FaultKind::Refuse, {}, "IP Address", 1},
        {"PASM", FaultKind::Silence, {}, "Subnet mask", 2},
        {"PADG", FaultKind::Refuse, {}, "Gateway", 3},
        {"PALP", FaultKind::Refuse, {}, "Listenport", 4},
        {"PAMS", FaultKind::Refuse, {}, "IP mode", 5},
        // An "OK" with "er" somewhere (an echoed user name) counts as refused.
        {"PAAU", FaultKind::Answer, "PAAUtoska OK server\r\n", "Username", 6},
        {"PAAP", FaultKind::Refuse, {}, "Password", 7},
    };
    for (const Case& c : cases) {
        sim->module.clearLog();
        sim->module.faults().add({c.prefix, c.kind, 1, 0, c.answer});
        EXPECT_FALSE(write(defaults())) << c.prefix;
        EXPECT_EQ(failedField, QLatin1String(c.field)) << c.prefix;
        EXPECT_EQ(sent().size(), c.sentCount) << c.prefix;
    }
}

TEST_F(LanFactory, ClosedLinkFailsAtTheFirstValue)
{
    // With the port closed the first command gets no reply, so IP Address is the failed field.
    ClosePort();
    EXPECT_FALSE(write(defaults()));
    EXPECT_EQ(failedField, QStringLiteral("IP Address"));
}

TEST_F(LanFactory, ProjectFactoryFieldsAsTheirPaddedTexts)
{
    NetworkSettings s;
    s.FactoryIp = "10.0.0.7";
    s.FactoryMask = "255.0.0.0";
    s.FactoryGateway = "10.0.0.1";
    s.FactoryPort = "80";
    s.FactoryIpMode = 1;
    s.FactoryUser = "admin";
    s.FactoryPassword = "geheim";
    // The overload taking NetworkSettings pads addresses and the port the same way and maps IpMode
    // 1 to PAMD.
    EXPECT_TRUE(WriteLanSettings(s, failedField));
    EXPECT_EQ(sent(), (QList<QByteArray>{"PAIP010.000.000.007", "PASM255.000.000.000", "PADG010.000.000.001",
                                         "PALP0080", "PAMD", "PAAUadmin", "PAAPgeheim"}));
}

TEST_F(LanFactory, FactoryCommandReadsItsReplyAfterFourteenSeconds)
{
    // An "ok" reply succeeds, read 14000 ms after sending. Silence costs 101 further waits of 50
    // ms, 5050 ms in all, before failing. "DONE" is an answer but still fails.
    sim->module.faults().add({"PAFA", FaultKind::Answer, 1, 0, "ok\r\n"});
    qint64 start = sim->clock.now();
    EXPECT_TRUE(LanFactoryCommand());
    EXPECT_EQ(sim->clock.now() - start, 14000);
    EXPECT_EQ(sent().last(), QByteArray("PAFA"));

    sim->module.faults().add({"PAFA", FaultKind::Silence});
    start = sim->clock.now();
    EXPECT_FALSE(LanFactoryCommand());
    EXPECT_EQ(sim->clock.now() - start, 14000 + 50 * 101);

    sim->module.faults().add({"PAFA", FaultKind::Answer, 1, 0, "DONE\r\n"});
    EXPECT_FALSE(LanFactoryCommand());
    EXPECT_EQ(sim->module.state().networkFactoryApplied, 2);
}

TEST(CommandLog, NetworkLoginNeverShows)
{
    // User and password commands keep their four-letter prefix with the value replaced by five
    // asterisks; other commands are logged unchanged.
    EXPECT_EQ(loggableCommand("PAAPgeheim"), QByteArray("PAAP*****"));
    EXPECT_EQ(loggableCommand("PAAUchef"), QByteArray("PAAU*****"));
    EXPECT_EQ(loggableCommand("PAIP192.168.112.185"), QByteArray("PAIP192.168.112.185"));
    ModuleState s;
    s.network.password = "geheim";
    s.network.user = "chef";
    // The info reply's LAN line keeps addresses, port and mode, but shows the login as asterisks.
    const QByteArray log = loggableReply(infoReply(s));
    EXPECT_FALSE(log.contains("geheim"));
    EXPECT_FALSE(log.contains("chef"));
    EXPECT_TRUE(log.contains("LAN192.168.112.185 255.255.255.000 192.168.001.001 6001 S *****\r\n"));
    EXPECT_TRUE(log.contains("EIBGrp=080\r\n"));
}
