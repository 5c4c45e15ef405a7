/*
 * Tests of the two sweeps. The ping sweep echoes each address of the range and then checks each
 * responder inside the range for a console login. The MAC sweep resolves addresses and compares
 * their MAC with the fields. Echoes, resolution and clocks are fakes that call back into the test
 * at each step. This lets a test press Stop or close the window at a chosen address and then count
 * the requests. Console checks run against ConsoleEmulator instances listening on loopback. A
 * final test sends real echoes over loopback when a socket may be opened.
 */
#include "frm_search_lan_fixture.h"

#include "link/link_state.h"
#include "net/icmp_socket_transport.h"
#include "sim/console_emulator.h"
#include "sim/recording_clock.h"

#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

// Two consoles on one port: 127.1.1.5 offers a login, 127.1.1.6 accepts the
// connection and stays silent.
struct TwoConsoles {
    TwoConsoles()
    {
        // The second console accepts but never answers, so it gets no place among the found rows.
        silent.faults().replies["accept"] = sim::ConsoleReply::Silence;
        // Both consoles share the first console's port on different loopback addresses. listening
        // is true only if both could listen.
        listening = answering.listen(QStringLiteral("127.1.1.5")) &&
                    silent.listen(QStringLiteral("127.1.1.6"), answering.port());
    }
    sim::ConsoleEmulator answering;
    sim::ConsoleEmulator silent;
    bool listening = false;
};

// The screen with its console check aimed at the consoles' port; each of
// hosts answers the echo from its own address.
class ConsoleCheckTest : public LanSearchTest {
protected:
    frmSearchLAN& openAnswering(std::initializer_list<const char*> hosts)
    {
        for (const char* host : hosts)
            echo->script->answers.insert(ip(host), sim::FakeEcho::from(ip(host)));
        frmSearchLAN& d = open();
        // The port is set after opening, so the console check connects to the emulators rather
        // than to the screen's own port.
        d.ConsolePort = consoles.answering.port();
        return d;
    }

    TwoConsoles consoles;
};

TEST_F(LanSearchTest, ThePingSweepAsksEachAddressOfTheRangeOnce)
{
    storeRange(127, 1, 2, 5, 8);
    frmSearchLAN& d = open();
    QStringList shown;
    echo->script->onEcho = [&](quint32) {
        shown << d.lblNumber->text() + u'|' + d.lblInfo->text() + u'|' + QString::number(d.ProgressBar1->Position());
        EXPECT_TRUE(d.sweeping());
        EXPECT_TRUE(d.cmdStop->isEnabled());
        EXPECT_FALSE(d.cmdSearchPing->isEnabled());
        EXPECT_FALSE(d.txtDot01->isEnabled());
        EXPECT_TRUE(d.cmdQuit->isEnabled());
    };
    clickAt(d.cmdSearchPing);
    EXPECT_EQ(echoed(), (QStringList{QStringLiteral("127.1.2.5"), QStringLiteral("127.1.2.6"),
                                     QStringLiteral("127.1.2.7"), QStringLiteral("127.1.2.8")}));
    EXPECT_EQ(shown.first(), QStringLiteral("5|1.Step Check IP ... 127.1.2.5|5"));
    EXPECT_EQ(shown.last(), QStringLiteral("8|1.Step Check IP ... 127.1.2.8|8"));
    for (const auto& r : echo->script->requests) {
        // Every request carries a time-to-live of 255 and a 10 ms timeout.
        EXPECT_EQ(r.timeToLive, 255);
        EXPECT_EQ(r.timeoutMs, 10);
    }
    EXPECT_EQ(d.listIPAdr->count(), 0);
    // With no responders, the progress minimum stays at the range start of 1.
    EXPECT_EQ(d.ProgressBar1->Min(), 1); // no responders: the range is left alone
    expectIdle();
}

TEST_F(ConsoleCheckTest, OnlyResponsesFromInsideTheRangeAreCheckedOnTheConsole)
{
    ASSERT_TRUE(consoles.listening);
    // Each address is answered from elsewhere: another fourth octet beyond
    // the span, another subnet whose text contains the searched one.
    echo->script->answers.insert(ip("127.1.1.5"), sim::FakeEcho::from(ip("127.1.1.50")));
    echo->script->answers.insert(ip("127.1.1.6"), sim::FakeEcho::from(ip("127.1.10.6")));
    frmSearchLAN& d = openAnswering({});
    clickAt(d.cmdSearchPing);
    EXPECT_EQ(d.List1->count(), 0);
    EXPECT_TRUE(consoles.answering.sessions().isEmpty());
    EXPECT_EQ(d.listIPAdr->count(), 0);
}

TEST_F(ConsoleCheckTest, TheConsoleCheckListsTheHostOfferingALoginAndStopDoesNotCutItShort)
{
    ASSERT_TRUE(consoles.listening);
    frmSearchLAN& d = openAnswering({"127.1.1.5", "127.1.1.6"});
    QStringList checking;
    QTimer stopper;
    stopper.setSingleShot(true);
    // The timer fires 300 ms after the echo to .6, while the console check of .5 is running. It
    // records the info text and then presses Stop.
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        checking << d.lblInfo->text();
        clickAt(d.cmdStop);
    });
    echo->script->onEcho = [&](quint32 address) {
        if (address == ip("127.1.1.6"))
            stopper.start(300);
    };
    clickAt(d.cmdSearchPing);
    // The check of .5 was under way when Stop came, and both responders were still checked
    // afterwards.
    EXPECT_EQ(checking, QStringList{QStringLiteral("2.Step Login IP ... 127.1.1.5")});
    // Both answered the echo, but only .5 offered a login.
    EXPECT_EQ(rows(d.List1), (QStringList{QStringLiteral("127.1.1.5"), QStringLiteral("127.1.1.6")}));
    EXPECT_EQ(rows(d.listIPAdr), QStringList{QStringLiteral("127.1.1.5")});
    // Both were asked, and neither was sent a byte.
    ASSERT_EQ(consoles.answering.sessions().size(), 1);
    ASSERT_EQ(consoles.silent.sessions().size(), 1);
    EXPECT_TRUE(consoles.answering.sessions()[0].received.isEmpty());
    EXPECT_TRUE(consoles.silent.sessions()[0].received.isEmpty());
    // Connections may close after the sweep returns, so the test waits up to 3 seconds for both to
    // close.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return consoles.answering.connectionsOpen() == 0 && consoles.silent.connectionsOpen() == 0; }, 3000));
    expectIdle();
}

TEST_F(LanSearchTest, APromptArrivingInPartsIsFound)
{
    sim::ConsoleEmulator console;
    // Parts of the prompt arrive 100 ms apart, and the check joins them before it decides.
    console.faults().splitPrompts = true;
    console.setPartGapMs(100);
    ASSERT_TRUE(console.listen(QStringLiteral("127.1.1.5")));
    storeRange(127, 1, 1, 5, 5);
    echo->script->answers.insert(ip("127.1.1.5"), sim::FakeEcho::from(ip("127.1.1.5")));
    frmSearchLAN& d = open();
    d.ConsolePort = console.port();
    clickAt(d.cmdSearchPing);
    EXPECT_EQ(rows(d.listIPAdr), QStringList{QStringLiteral("127.1.1.5")});
}

TEST_F(ConsoleCheckTest, StopDuringTheEchoesEndsTheSweepWithoutConsoleChecks)
{
    ASSERT_TRUE(consoles.listening);
    storeRange(127, 1, 1, 1, 10);
    frmSearchLAN& d = openAnswering({"127.1.1.1", "127.1.1.2", "127.1.1.3", "127.1.1.4", "127.1.1.5", "127.1.1.6",
                                     "127.1.1.7", "127.1.1.8", "127.1.1.9", "127.1.1.10"});
    echo->script->onEcho = [&](quint32 address) {
        // Stop is clicked inside the echo to .6, so that echo still counts: 6 of 10.
        if (address == ip("127.1.1.6"))
            clickAt(d.cmdStop);
    };
    clickAt(d.cmdSearchPing);
    EXPECT_EQ(echoed().size(), 6);
    // Stopping during the echoes skips the console phase, even though every address answered.
    EXPECT_TRUE(consoles.answering.sessions().isEmpty());
    EXPECT_EQ(d.listIPAdr->count(), 0);
    expectIdle();

    // The next sweep starts afresh.
    echo->script->onEcho = {};
    echo->script->answers.clear();
    echo->script->requests.clear();
    // A start of 9 and the end of 10 give two echoes, so nothing is left from the stopped sweep.
    d.txtDotStart->setText(QStringLiteral("9"));
    clickAt(d.cmdSearchPing);
    EXPECT_EQ(echoed().size(), 2);
}

TEST_F(LanSearchTest, ClosingDuringTheEchoesEndsTheSweepFirst)
{
    storeRange(127, 1, 1, 1, 10);
    frmSearchLAN& d = open();
    bool stillOpen = false;
    echo->script->onEcho = [&](quint32 address) {
        if (address == ip("127.1.1.3")) {
            closeBox();
            // Right after the close, the window is still shown and still sweeping. The sweep ends
            // first, after the current address.
            stillOpen = d.isVisible() && d.sweeping();
        }
    };
    clickAt(d.cmdSearchPing);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(echoed().size(), 3);
    EXPECT_FALSE(d.isVisible());
    // The close box rejects the dialog, and the end octet is still saved.
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(QSettings().value(QStringLiteral("LANSearch/Dot4End")).toString(), QStringLiteral("10"));
}

TEST_F(ConsoleCheckTest, ClosingDuringTheConsoleChecksEndsThemAtOnce)
{
    ASSERT_TRUE(consoles.listening);
    frmSearchLAN& d = openAnswering({"127.1.1.5", "127.1.1.6"});
    sim::RecordingClock clock;
    // The recording clock replaces the link clock for this test and is given back when the test
    // ends.
    KeptValue<LinkClock*> keptClock(linkState().clock, &clock);
    // The close comes once the first console has offered its login, while
    // its check still waits out its second: in the first wait after the
    // offer, which nothing but the close may end (its deadline is a minute
    // away however slowly the test runs).
    bool offered = false;
    qsizetype waitsBeforeClose = -1;
    QObject::connect(d.listIPAdr->model(), &QAbstractItemModel::rowsInserted, &d, [&] { offered = true; });
    clock.onWait = [&](WaitSpec& wait) {
        // Only the first wait after a row is inserted is handled. A later wait is skipped once
        // waitsBeforeClose is set.
        if (!offered || waitsBeforeClose >= 0)
            return;
        waitsBeforeClose = clock.ends.size();
        // The deadline is moved a minute away, so only the queued Quit can end this wait.
        wait.deadline += 60000;
        QTimer::singleShot(0, &d, [&] { clickAt(d.cmdQuit); });
    };
    clickAt(d.cmdSearchPing);
    ASSERT_GE(waitsBeforeClose, 0);
    // The wait the close came in ends with it, and no other follows.
    const QList<WaitEnd> after = clock.ends.mid(waitsBeforeClose);
    // Ends recorded from that wait onward: at most the one the close ended, and none by deadline.
    EXPECT_LE(after.size(), 1);
    EXPECT_EQ(after.count(WaitEnd::Deadline), 0);
    EXPECT_FALSE(d.isVisible());
    // The close ends the sweep before the silent console is ever contacted.
    EXPECT_TRUE(consoles.silent.sessions().isEmpty());
    // What was found before the close is kept for the next opening.
    EXPECT_EQ(LanSearchResults()[0], QStringLiteral("127.1.1.5"));
}

TEST_F(LanSearchTest, WithoutEchoRightsTheSweepSaysHowToAllowThem)
{
    // Opening the echo transport fails with error 1, so no request is sent.
    echo->script->openError = 1;
    storeRange(127, 1, 1, 1, 254);
    frmSearchLAN& d = open();
    clickAt(d.cmdSearchPing);
    EXPECT_TRUE(echo->script->requests.isEmpty());
    ASSERT_EQ(prompter.messages.size(), 1);
    // The message wraps the transport's error text. The transport is opened once and not retried.
    EXPECT_EQ(prompter.messages[0].text, icmpNotPermittedText(QStringLiteral("ICMP Error: 1")));
    EXPECT_EQ(echo->script->opens, 1);
    expectIdle();
}

TEST_F(LanSearchTest, TheMacSweepStopsAtTheWantedModuleOrListsEveryModule)
{
    storeRange(127, 1, 3, 5, 8);
    arp.table.insert(ip("127.1.3.5"), QByteArray::fromHex("0001950a0b0c"));
    arp.table.insert(ip("127.1.3.6"), QByteArray::fromHex("000195112233"));
    arp.table.insert(ip("127.1.3.7"), QByteArray::fromHex("005056000001"));
    {
        QSettings s;
        s.setValue(QStringLiteral("LANSearch/Mac3"), QStringLiteral("11"));
        s.setValue(QStringLiteral("LANSearch/Mac4"), QStringLiteral("22"));
    }
    frmSearchLAN& d = open();
    d.txtMACAdr[5]->setText(QStringLiteral("33"));
    clickAt(d.cmdSearchMAC);
    EXPECT_EQ(rows(d.listIPAdr), QStringList{QStringLiteral("IP:127.1.3.6        MAC:00-01-95-11-22-33")});
    // Without the tick, the sweep stops at the first match, after two addresses.
    EXPECT_EQ(arp.asked, (QList<quint32>{ip("127.1.3.5"), ip("127.1.3.6")}));
    expectIdle();

    arp.asked.clear();
    clickAt(d.chkFindAllQuill);
    clickAt(d.cmdSearchMAC);
    EXPECT_EQ(rows(d.listIPAdr), (QStringList{QStringLiteral("IP:127.1.3.5        MAC:00-01-95-0A-0B-0C"),
                                              QStringLiteral("IP:127.1.3.6        MAC:00-01-95-11-22-33")}));
    EXPECT_EQ(arp.asked.size(), 4);
}

TEST_F(LanSearchTest, StopEndsTheMacSweep)
{
    storeRange(127, 1, 3, 1, 20);
    frmSearchLAN& d = open();
    clickAt(d.chkFindAllQuill);
    arp.onAsk = [&](quint32 address) {
        if (address == ip("127.1.3.4"))
            clickAt(d.cmdStop);
    };
    clickAt(d.cmdSearchMAC);
    // Stop inside the fourth resolve ends the sweep after that address.
    EXPECT_EQ(arp.asked.size(), 4);
    expectIdle();
}

// Real echo requests on loopback, where this computer allows them: every
// 127.x address answers, and the console decides.
TEST_F(ConsoleCheckTest, ARealSweepOverLoopbackFindsTheConsole)
{
    {
        // The probe only tells whether a socket may be opened. The test is skipped if not.
        IcmpSocketTransport probe;
        int error = 0;
        if (!probe.open(error))
            GTEST_SKIP() << "neither a raw nor an ICMP datagram socket may be opened here (error " << error << ")";
    }
    // With the fake scope gone, the sweep sends real echoes.
    echo.reset();
    ASSERT_TRUE(consoles.listening);
    frmSearchLAN& d = openAnswering({});
    clickAt(d.cmdSearchPing);
    EXPECT_EQ(rows(d.List1), (QStringList{QStringLiteral("127.1.1.5"), QStringLiteral("127.1.1.6")}));
    EXPECT_EQ(rows(d.listIPAdr), QStringList{QStringLiteral("127.1.1.5")});
    EXPECT_TRUE(prompter.messages.isEmpty());
}

} // namespace
