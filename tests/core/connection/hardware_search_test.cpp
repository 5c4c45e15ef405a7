/*
 * Checks SearchHardware, which probes port, baud and parity combinations through a ModuleProber
 * and moves the three panel lists to the combination that answered. FakeProber records every probe
 * and answers at one chosen combination only, and fullOrder rebuilds the order the search is
 * expected to follow. Each search first probes the current selection once, then runs parity
 * outermost, present ports in the middle and baud innermost, skipping ports shown as "----". The
 * link state is reset around each test because the stop flag the search reads lives there.
 */
#include "fake_port_panel.h"
#include "link/hardware_search.h"
#include "link/link_state.h"

#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

namespace {

// Same order as the baud panel list; fullOrder walks it innermost, so 57600 at index 3 is the
// fourth baud tried on each port.
const QStringList kBauds{"9600", "19200", "38400", "57600", "4800"};
const QStringList kParities{"None", "Odd", "Even", "Mark", "Space"};

struct Call {
    QString port, baud, parity;
    int polls;
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Call& c)
{
    return os << qPrintable(c.port) << ' ' << qPrintable(c.baud) << ' ' << qPrintable(c.parity) << ' ' << c.polls;
}

// Answers at one combination; counts its calls and can act on the n-th.
class FakeProber {
public:
    // The answering combination: COM3: is index 2 of the fixture's port list, 57600 is index 3 of
    // kBauds, and "O" is the first letter of Odd, index 1 of kParities.
    QString port = QStringLiteral("COM3:");
    QString baud = QStringLiteral("57600");
    QString parity = QStringLiteral("O");
    QList<Call> calls;
    std::function<void(int call)> onCall;
    std::function<PortError(const QString& port)> portError;

    ModuleProber fn()
    {
        // Each probe is logged before onCall runs, so onCall gets the 1-based count including the
        // current probe; a port error suppresses the answer even at the matching combination.
        return [this](const QString& p, const QString& b, const QString& q, int polls) {
            calls << Call{p, b, q, polls};
            if (onCall)
                onCall(static_cast<int>(calls.size()));
            ProbeOutcome out;
            if (portError)
                out.portError = portError(p);
            if (!out.portError.failed() && p == port && b == baud && q == parity)
                out.text = QStringLiteral("Dalvo Module  V 06");
            return out;
        };
    }
};

class Search : public ::testing::Test {
protected:
    void SetUp() override { resetLinkState(); }
    void TearDown() override { resetLinkState(); }

    QString search(SearchReport* report = nullptr)
    {
        return SearchHardware(ports, bauds, parities, prober.fn(), report);
    }
    // The full search's probes over the given ports, up to and with the
    // combination that answered (or all of them).
    QList<Call> fullOrder(const QStringList& present, bool stopAtModule = true) const
    {
        QList<Call> out;
        for (const QString& q : kParities)
            for (const QString& p : present)
                for (const QString& b : kBauds) {
                    // The search passes only the parity's first letter and 10 polls, so "Mark" and
                    // "Space" are probed as "M" and "S".
                    out << Call{p, b, q.left(1), 10};
                    if (stopAtModule && p == prober.port && b == prober.baud && q.left(1) == prober.parity)
                        return out;
                }
        return out;
    }

    FakePanelList ports{{"COM1:", "----", "COM3:", "----", "----", "----", "----", "----"}};
    FakePanelList bauds{kBauds};
    FakePanelList parities{kParities};
    FakeProber prober;
};

} // namespace

TEST_F(Search, ModuleAtTheCurrentSettingsTakesOneProbe)
{
    ports.current = 2;
    bauds.current = 3;
    parities.current = 1;
    EXPECT_EQ(search(), QStringLiteral("Dalvo Module  V 06"));
    EXPECT_EQ(prober.calls, (QList<Call>{{"COM3:", "57600", "O", 10}}));
    EXPECT_TRUE(ports.selections.isEmpty() && bauds.selections.isEmpty() && parities.selections.isEmpty());
}

TEST_F(Search, FullSearchRunsParityOutsidePortInsideBaud)
{
    // The current selections start at index 0, so the first probe is COM1: 9600 N, and the full
    // search repeats that combination as its own first probe.
    QList<Call> expected{{"COM1:", "9600", "N", 10}};
    expected += fullOrder({"COM1:", "COM3:"});
    EXPECT_EQ(search(), QStringLiteral("Dalvo Module  V 06"));
    EXPECT_EQ(prober.calls, expected);
    // The combination that answered stays selected.
    EXPECT_EQ(ports.current, 2);
    EXPECT_EQ(bauds.current, 3);
    EXPECT_EQ(parities.current, 1);
}

TEST_F(Search, NothingFoundLeavesTheLastCombinationSelected)
{
    prober.port = QStringLiteral("COM9:");
    SearchReport report;
    EXPECT_EQ(search(&report), QStringLiteral("???"));
    // 1 first probe + 5 parities × 2 present ports × 5 bauds = 51, and the report counts every one
    // of them.
    EXPECT_EQ(prober.calls.size(), 1 + 5 * 2 * 5);
    EXPECT_EQ(report.probes, 51);
    EXPECT_EQ(prober.calls.mid(1), fullOrder({"COM1:", "COM3:"}, false));
    EXPECT_EQ(parities.currentText(), QStringLiteral("Space"));
    // The port list ends on its last slot, index 7, although that slot is absent.
    EXPECT_EQ(ports.current, 7);
    EXPECT_EQ(bauds.currentText(), QStringLiteral("4800"));
}

TEST_F(Search, EightPortsMakeAtMost201Probes)
{
    ports = FakePanelList({"COM1:", "COM2:", "COM3:", "COM4:", "COM5:", "COM6:", "COM7:", "COM8:"});
    prober.port = QStringLiteral("COM9:");
    search();
    // 1 + 5 × 8 × 5 = 201 when no slot is absent.
    EXPECT_EQ(prober.calls.size(), 201);
}

TEST_F(Search, CurrentPortShownAsAbsentSkipsTheFirstProbe)
{
    // Index 1 is "----", so no probe comes before the full search.
    ports.current = 1;
    search();
    EXPECT_EQ(prober.calls, fullOrder({"COM1:", "COM3:"}));
}

TEST_F(Search, StopPutsTheListsBackToTheirFirstEntries)
{
    // Left over from an earlier run: the search clears it first.
    linkState().SearchStopFlag = true;
    ports.current = 2;
    bauds.current = 4;
    parities.current = 4;
    prober.port = QStringLiteral("COM9:");
    // Raising the flag during the seventh probe (the first probe plus six of the full search) ends
    // the search right after it.
    prober.onCall = [](int n) {
        if (n == 7)
            linkState().SearchStopFlag = true;
    };
    EXPECT_EQ(search(), QStringLiteral("???"));
    EXPECT_EQ(prober.calls.size(), 7);
    EXPECT_EQ(ports.current, 0);
    EXPECT_EQ(bauds.current, 0);
    EXPECT_EQ(parities.current, 0);
}

TEST_F(Search, OnlyAbsentPortsProbeNothing)
{
    // With no present port even the first probe is skipped; parity and port end on their last
    // entries while the baud list is never moved.
    ports = FakePanelList(QStringList(8, QStringLiteral("----")));
    bauds.current = 2;
    EXPECT_EQ(search(), QStringLiteral("???"));
    EXPECT_TRUE(prober.calls.isEmpty());
    EXPECT_EQ(parities.current, 4);
    EXPECT_EQ(ports.current, 7);
    EXPECT_EQ(bauds.current, 2);
}

TEST_F(Search, EmptyListProbesNothingAndResetsTheOthers)
{
    ports = FakePanelList();
    bauds.current = 2;
    parities.current = 3;
    EXPECT_EQ(search(), QStringLiteral("???"));
    // Only the first probe, with no port at all (which tries nothing).
    ASSERT_EQ(prober.calls.size(), 1);
    EXPECT_TRUE(prober.calls[0].port.isEmpty());
    // The baud and parity lists go back to index 0, as after a stop.
    EXPECT_EQ(bauds.current, 0);
    EXPECT_EQ(parities.current, 0);
}

TEST_F(Search, PortThatCannotBeOpenedIsTriedOnceAndNamedOnce)
{
    prober.portError = [](const QString& port) {
        return port == QStringLiteral("COM1:")
                   ? PortError{PortError::Kind::Busy, QStringLiteral("COM1 is used by another program")}
                   : PortError{};
    };
    prober.port = QStringLiteral("COM9:");
    SearchReport report;
    search(&report);
    // The first probe (current COM1:) found it busy; the full search never
    // goes back to it.
    EXPECT_EQ(prober.calls.size(), 1 + 5 * 5);
    for (int i = 1; i < prober.calls.size(); ++i)
        EXPECT_EQ(prober.calls[i].port, QStringLiteral("COM3:"));
    EXPECT_EQ(report.portProblems, QStringList{QStringLiteral("COM1 is used by another program")});
}
