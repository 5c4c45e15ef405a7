#include "link_fixture.h"

#include "link/com_port.h"
#include "link/line_errors.h"
#include "link/terminal_receiver.h"
#include "link/terminal_view.h"

#include <QTest>
#include <memory>

using namespace ordel;
using namespace ordel::test;

namespace {

// One terminal port with its two views and its receiver, as the terminal
// window holds them; the owner stands for the window.
class Terminal : public FakeLinkTest {
protected:
    void SetUp() override
    {
        FakeLinkTest::SetUp();
        provider.addDevice(QStringLiteral("COM2"));
        owner = std::make_unique<QObject>();
        for (int p = 0; p < 2; ++p) {
            text[p] = new TerminalTextModel(TerminalTextModel::kTextViewMaxLength, owner.get());
            hex[p] = new TerminalTextModel(TerminalTextModel::kHexViewMaxLength, owner.get());
            receiver[p] = new TerminalReceiver(p + 1, text[p], hex[p], owner.get());
        }
    }
    void TearDown() override
    {
        owner.reset();
        FakeLinkTest::TearDown();
    }

    // Opens terminal port 1 or 2 (COM1 or COM2) as the terminal does.
    sim::FakeSerialPort& openTerminal(int p)
    {
        const QString name = QStringLiteral("COM%1").arg(p);
        const int32_t h = OpenComHandle(name + QStringLiteral(":9600,N,8,1"));
        EXPECT_NE(h, -1);
        (p == 1 ? linkState().TerminalHandle1 : linkState().TerminalHandle2) = h;
        return *provider.openPort(name);
    }
    void closeTerminal(int p)
    {
        int32_t& h = p == 1 ? linkState().TerminalHandle1 : linkState().TerminalHandle2;
        if (CloseComHandle(h))
            h = -1;
    }

    std::unique_ptr<QObject> owner;
    TerminalTextModel* text[2] = {};
    TerminalTextModel* hex[2] = {};
    TerminalReceiver* receiver[2] = {};
};

} // namespace

TEST_F(Terminal, ReplyShowsAsTextAndHexLines)
{
    sim::FakeSerialPort& port = openTerminal(1);
    port.deliver("OK\r");
    receiver[0]->TerminalReceive();
    EXPECT_EQ(text[0]->text(), QStringLiteral("OK\r\n"));
    EXPECT_EQ(hex[0]->text(), QStringLiteral("4F 4B 0D\r\n"));

    port.deliver(QByteArray("A\0[0D0A]", 8));
    receiver[0]->TerminalReceive();
    EXPECT_EQ(text[0]->text(), QStringLiteral("OK\r\nA|\r\n"));
    // The hex view shows the six characters of the escape, not what they spell.
    EXPECT_EQ(hex[0]->text(), QStringLiteral("4F 4B 0D\r\n41 00 5B 30 44 30 41 5D "));
}

TEST_F(Terminal, LineErrorsFollowTheDataInsteadOfReplacingIt)
{
    sim::FakeSerialPort& port = openTerminal(1);
    port.deliver("AB", LineError::Frame);
    receiver[0]->TerminalReceive();
    EXPECT_EQ(text[0]->text(), QStringLiteral("AB\r\nSYSTEM:Frame Error (Correct Baudrate ?)\r\n"));
    EXPECT_TRUE(hex[0]->text().startsWith(QStringLiteral("41 42 0D 0A\r\n53 59 53 54 45 4D 3A 46 ")));

    // Bits without a text of their own: the data alone.
    text[0]->clear();
    port.deliver("C\r", 0x0200);
    receiver[0]->TerminalReceive();
    EXPECT_EQ(text[0]->text(), QStringLiteral("C\r\n"));

    // Errors of a pass without data are not shown.
    text[0]->clear();
    port.deliver("", LineError::Break);
    receiver[0]->TerminalReceive();
    EXPECT_EQ(text[0]->text(), QString());
}

TEST_F(Terminal, EachPassArmsTheNextAndOnlyTheOpenPortReads)
{
    sim::FakeSerialPort& port1 = openTerminal(1);
    receiver[0]->TerminalReceive();
    EXPECT_TRUE(receiver[0]->isArmed());
    EXPECT_NE(linkState().TerminalTimer1, 0);

    // Port 2 is closed: its receiver reads nothing and does not arm.
    receiver[1]->TerminalReceive();
    EXPECT_FALSE(receiver[1]->isArmed());
    EXPECT_EQ(linkState().TerminalTimer2, 0);

    // The timer's passes pick up what arrives.
    port1.deliver("V 06\r");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !text[0]->text().isEmpty(); }, 2000));
    EXPECT_EQ(text[0]->text(), QStringLiteral("V 06\r\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver[0]->isArmed(); }, 2000));
    EXPECT_EQ(text[1]->text(), QString());
}

TEST_F(Terminal, ReceiverStopsForGoodWhenItsPortCloses)
{
    openTerminal(1);
    receiver[0]->TerminalReceive();
    ASSERT_TRUE(receiver[0]->isArmed());

    // Closed without stopping the receiver: its next pass ends it.
    closeTerminal(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !receiver[0]->isArmed(); }, 2000));
    EXPECT_EQ(linkState().TerminalTimer1, 0);
    QTest::qWait(250);
    EXPECT_FALSE(receiver[0]->isArmed());

    // Reopening starts it again with one direct call.
    sim::FakeSerialPort& again = openTerminal(1);
    again.deliver("x");
    receiver[0]->TerminalReceive();
    EXPECT_TRUE(receiver[0]->isArmed());
    EXPECT_EQ(text[0]->text(), QStringLiteral("x"));
}

TEST_F(Terminal, CloseDuringAPassLeavesNoTimer)
{
    openTerminal(1);
    // The close comes in while the pass handles events.
    clock.callAfter(0, [this] {
        receiver[0]->stop();
        closeTerminal(1);
    });
    receiver[0]->TerminalReceive();
    EXPECT_FALSE(receiver[0]->isArmed());
    EXPECT_EQ(linkState().TerminalTimer1, 0);

    // A stop without closing the port ends the receiver too.
    openTerminal(1);
    receiver[0]->TerminalReceive();
    ASSERT_TRUE(receiver[0]->isArmed());
    receiver[0]->stop();
    EXPECT_FALSE(receiver[0]->isArmed());
    EXPECT_EQ(linkState().TerminalTimer1, 0);
}

TEST_F(Terminal, OwnerGoingEndsTheReceiverEvenInsideAPass)
{
    sim::FakeSerialPort& port = openTerminal(1);
    receiver[0]->TerminalReceive();
    ASSERT_NE(linkState().TerminalTimer1, 0);
    owner.reset();
    EXPECT_EQ(linkState().TerminalTimer1, 0);
    // Nothing fires into the destroyed views.
    port.deliver("late");
    QTest::qWait(250);

    // The window closes while a pass handles events.
    owner = std::make_unique<QObject>();
    auto* t = new TerminalTextModel(100, owner.get());
    auto* h = new TerminalTextModel(100, owner.get());
    QPointer<TerminalReceiver> r = new TerminalReceiver(1, t, h, owner.get());
    clock.callAfter(0, [this] { owner.reset(); });
    r->TerminalReceive();
    EXPECT_TRUE(r.isNull());
    EXPECT_EQ(linkState().TerminalTimer1, 0);
}

TEST_F(Terminal, ViewGoneStopsTheReceiver)
{
    openTerminal(1);
    delete hex[0];
    hex[0] = nullptr;
    receiver[0]->TerminalReceive();
    EXPECT_FALSE(receiver[0]->isArmed());
}
