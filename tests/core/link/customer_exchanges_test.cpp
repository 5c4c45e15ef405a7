#include "link/customer_exchanges.h"
#include "link/customer_send.h"
#include "link/module_request.h"
#include "model/project_data.h"
#include "sim/linked_module_test.h"
#include "sim/simulated_link.h"
#include "support/fake_prompter.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::sim;

namespace {

// The customer variant on the module link, its bus on COM3; every macro has
// a bus function.
class CustomerTurns : public LinkedModuleTest {
protected:
    void SetUp() override
    {
        LinkedModuleTest::SetUp();
        module().customerVariant = true;
        settings.BusFunc.fill(0x10);
        settings.BusData1.fill(0x01);
        sim->addBusPort(QStringLiteral("COM3"));
    }

    // A send of macro 3 as the screen makes it.
    std::function<bool()> sendMacro3(CustomerPath path)
    {
        return [this, path] {
            ++sendsRun;
            return SendCustomerTrigger(settings, 2, path, QStringLiteral("COM3:")).pollAfter;
        };
    }

    PendrelSettings settings;
    int sendsRun = 0;
    ordel::test::FakePrompter prompts;
};

} // namespace

TEST_F(CustomerTurns, APollTickDuringASendIsSkipped)
{
    CustomerExchanges exchanges(settings);
    QSignalSpy finished(&exchanges, &CustomerExchanges::sendFinished);
    for (const CustomerPath path : {CustomerPath::ModuleLink, CustomerPath::Bus}) {
        sim->module.clearLog();
        if (path == CustomerPath::ModuleLink)
            sim->module.faults().add({"PXIM03", FaultKind::Late, 1, 100});
        // The tick comes while the send waits: for the module's reply, or
        // between writing the bus frame and reading the bus's answer.
        bool tickPolled = true;
        sim->clock.callAfter(80, [&] {
            EXPECT_TRUE(exchanges.busy());
            tickPolled = exchanges.poll().pollNow();
        });
        exchanges.send(sendMacro3(path));
        EXPECT_FALSE(tickPolled);
        // Only the send and the poll that belongs to it reached the module.
        const QList<QByteArray> expected = path == CustomerPath::ModuleLink
                                               ? QList<QByteArray>{"PXIM03", "PXIM??"}
                                               : QList<QByteArray>{"PXIM??"};
        EXPECT_EQ(sent(), expected);
        EXPECT_FALSE(exchanges.busy());
    }
    EXPECT_EQ(finished.size(), 2);
}

TEST_F(CustomerTurns, ASendClickedWhileThePollWaitsRunsAfterIt)
{
    CustomerExchanges exchanges(settings);
    QSignalSpy finished(&exchanges, &CustomerExchanges::sendFinished);
    sim->module.faults().add({"PXIM??", FaultKind::Late, 1, 300});
    sim->clock.callAfter(100, [&] {
        exchanges.send(sendMacro3(CustomerPath::ModuleLink));
        exchanges.send(sendMacro3(CustomerPath::Bus));
    });
    EXPECT_TRUE(exchanges.poll().pollNow());
    // Nothing of the sends went out inside the poll's wait.
    EXPECT_EQ(sent(), QList<QByteArray>{"PXIM??"});
    EXPECT_EQ(sendsRun, 0);
    EXPECT_EQ(exchanges.waitingSends(), 2);

    // Both run in their turn, in the order of the clicks, each with its poll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2; }, 2000));
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXIM??", "PXIM03", "PXIM??", "PXIM??"}));
    EXPECT_EQ(module().customer.busFrames.size(), 1);
}

TEST_F(CustomerTurns, ASendWaitsForAnotherExchangeOnTheLink)
{
    CustomerExchanges exchanges(settings);
    QSignalSpy finished(&exchanges, &CustomerExchanges::sendFinished);
    sim->module.faults().add({"PXIA", FaultKind::Late, 1, 200});
    sim->clock.callAfter(50, [&] { exchanges.send(sendMacro3(CustomerPath::ModuleLink)); });
    SendCommand("PXIA1F\r", 100, 0);
    EXPECT_EQ(sendsRun, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 2000));
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXIA1F", "PXIM03", "PXIM??"}));
}

TEST_F(CustomerTurns, WaitingSendsAreDroppedOnClosing)
{
    CustomerExchanges exchanges(settings);
    sim->module.faults().add({"PXIM??", FaultKind::Late, 1, 300});
    sim->clock.callAfter(100, [&] { exchanges.send(sendMacro3(CustomerPath::ModuleLink)); });
    exchanges.poll().pollNow();
    exchanges.dropWaitingSends();
    QTest::qWait(100);
    EXPECT_EQ(sendsRun, 0);
    EXPECT_EQ(sent(), QList<QByteArray>{"PXIM??"});
}

TEST_F(CustomerTurns, ABusSendWithoutBusFunctionIsNotFollowedByAPoll)
{
    CustomerExchanges exchanges(settings);
    settings.BusFunc[2] = 0xFF;
    exchanges.send(sendMacro3(CustomerPath::Bus));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(module().customer.busFrames.isEmpty());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("MacroFunc Adr Value = 0xFF ")});
}
