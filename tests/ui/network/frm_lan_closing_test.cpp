// Closing the network module screen: what goes into the project, when the
// project counts as modified, and a close asked for while an operation runs.
#include "lan_screen_fixture.h"

using namespace ordel;
using namespace ordel::test;

namespace {

using LanScreenClosing = LanScreenTest;

TEST_F(LanScreenClosing, CloseBoxStoresSoundFieldsAndMarksAChange)
{
    const NetworkSettings before = network();
    frmLAN& s = open();
    retype(s.Combo3, QStringLiteral("10.0.0.254"));
    retype(s.Combo1, QStringLiteral("192.168.1.300"));
    clickAt(s.cmdZEVLANFactory); // link closed: the button is off, nothing happens
    s.close();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(network().FactoryGateway.trimmedRight(), QByteArray("10.0.0.254"));
    EXPECT_EQ(network().FactoryIp.raw(), QByteArray("192.168.112.185")) << "an address that is none is not stored";
    EXPECT_TRUE(state->ProjectModified);
    EXPECT_EQ(network().MacAddress, before.MacAddress) << "no listing was read: the project keeps its own";
    EXPECT_EQ(network().ConsoleUser, before.ConsoleUser) << "no console values were read or sent";
}

TEST_F(LanScreenClosing, ClosingUnchangedLeavesTheProjectUnmodifiedButOkMarksIt)
{
    network().MacAddress = "00-01-95-AA-BB-CC";
    network().ConsoleUser = "keep";
    frmLAN& s = open();
    s.close();
    EXPECT_FALSE(state->ProjectModified);
    EXPECT_EQ(network().MacAddress.trimmedRight(), QByteArray("00-01-95-AA-BB-CC"));
    EXPECT_EQ(network().ConsoleUser.trimmedRight(), QByteArray("keep"));

    screen.reset();
    frmLAN& again = open();
    clickAt(again.cmdQuit);
    EXPECT_FALSE(again.isVisible());
    EXPECT_TRUE(state->ProjectModified);
}

TEST_F(LanScreenClosing, ACloseDuringTheFactoryProcedureWaitsForItsEnd)
{
    linkModule();
    frmLAN& s = open();
    prompter.answers = {MsgAnswer::Yes};
    bool closedEarly = false;
    // Two seconds in, while the values go out, the user closes the screen.
    sim->clock.callAfter(2000, [&] {
        s.close();
        closedEarly = !s.isVisible();
    });
    clickAt(s.cmdZEVLANFactory);
    EXPECT_FALSE(closedEarly);
    EXPECT_EQ(sent().size(), 8) << "the procedure ran to its end";
    EXPECT_EQ(sent().last(), QByteArray("PAFA"));
    EXPECT_FALSE(s.isVisible()) << "then the screen closed";
    EXPECT_EQ(prompter.messages.size(), 2);
}

} // namespace
