/*
 * Checks the module emulator's replies as the program receives them, through SendCommand over a
 * SimulatedLink on virtual time. Each test opens COM1 at 9600 N, then sends module commands and
 * compares the raw replies with the expected text. Some tests also read or edit the emulator's
 * ModuleState, or script one-shot faults through FaultPlan. The last group covers the emulator's
 * line behaviour: speed and parity changes, throttled wire time, commands that cut into a reply,
 * and the deaf time after a hang or a restart.
 */
#include "link/com_port.h"
#include "link/line_errors.h"
#include "link/link_state.h"
#include "link/module_request.h"
#include "link/transfer_replies.h"
#include "model/crc1632.h"
#include "sim/module_faults.h"
#include "sim/simulated_link.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::sim;

namespace {

// The emulator's replies as the program receives them, on virtual time.
class Emulator : public ::testing::Test {
protected:
    // Link state is reset before the SimulatedLink is built. The port then opens at 9600 N, the
    // module's default PC line, since a plain V gets an answer there.
    void SetUp() override
    {
        resetLinkState();
        sim = std::make_unique<SimulatedLink>();
        open("9600", "N");
    }
    // Destroys the simulated link after each test, so the next SetUp starts with a fresh module
    // and clock.
    void TearDown() override { sim.reset(); }

    void open(const char* baud, const char* parity)
    {
        QString p = QString::fromLatin1(parity);
        ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QString::fromLatin1(baud), p));
    }
    // Appends the carriage return that ends each command. A silent module costs delay + 50 ms per
    // poll + 50 ms, so the defaults wait about 5.1 s for a reply that never comes.
    QByteArray send(const QByteArray& command, int polls = 100, int delay = 50)
    {
        return SendCommand(command + '\r', polls, delay);
    }
    // Edits here change what the emulator answers to the next command.
    ModuleState& module() { return sim->module.state(); }

    std::unique_ptr<SimulatedLink> sim;
};

} // namespace

TEST_F(Emulator, VersionReplyCarriesModelVersionAndVariant)
{
    const QByteArray v = send("V");
    EXPECT_EQ(v, QByteArray("Dalvo Module  V 06\r\n"));
    // The two-digit version sits at offset 16 of the reply.
    EXPECT_EQ(v.mid(16, 2), QByteArray("06"));
    module().model = "Kesto";
    module().version = 12;
    module().customerVariant = true;
    EXPECT_EQ(send("V"), QByteArray("Kesto Module  V 12 I\r\n"));
}

TEST_F(Emulator, InfoListingHasEveryKeyOnItsOwnLine)
{
    // A serial of -1 is listed as its 32-bit pattern, HSFFFFFFFF. The 650 ms delay gives the long
    // listing time to arrive.
    module().hardwareSerial = -1;
    const QByteArray info = send("I", 100, 650);
    for (const char* line : {"\r\nPC port: COM1\r\n", "\r\nCF0000\r\n", "\r\nUS9N9N\r\n", "\r\nEO11100000\r\n",
                             "\r\nRF000000000000\r\n", "\r\nEIBPhy=255 255\r\n", "\r\nEIBGrp=080\r\n",
                             "\r\nEIBNew0102030405060708090A0B0C0D0E0F10\r\n", "\r\nEIBRel000102000102000102000102\r\n",
                             "\r\nLAN192.168.112.185 255.255.255.000 192.168.001.001 6001 S toska toska\r\n",
                             "\r\nIB00000000\r\n", "\r\nFD20120501\r\n", "\r\nHSFFFFFFFF\r\n", "\r\nPM00\r\n"})
        EXPECT_TRUE(info.contains(line)) << line;
    // Only COM1 exists, and a standard module lists no MF line.
    EXPECT_FALSE(info.contains("COM2"));
    EXPECT_FALSE(info.contains("\r\nMF"));
    // Without programming-mode support the PM line goes away. The customer variant adds an MF line
    // of 64 F digits, followed by an MD line.
    module().supportsProgMode = false;
    module().customerVariant = true;
    const QByteArray variant = send("I", 100, 650);
    EXPECT_FALSE(variant.contains("\r\nPM0"));
    EXPECT_TRUE(variant.contains("\r\nMF" + QByteArray(64, 'F') + "\r\nMD"));
}

TEST_F(Emulator, PageWritesEchoPageOffsetAndCrc)
{
    // The four digits are a page and a row: PXEP000F writes 16 bytes at page 0, offset 0xF0, and
    // is echoed as 00F0. Likewise 050A lands at 5 * 256 + 0xA0.
    EXPECT_EQ(send("PXEP0000" "8F000000010000000000000000000000"), QByteArray("0000 BD OK\r\n"));
    EXPECT_EQ(send("PXEP000F" + QByteArray(32, '2').replace("22", "20")), QByteArray("00F0 74 OK\r\n"));
    EXPECT_EQ(module().memory[0], 0x8F);
    EXPECT_EQ(module().memory[4], 0x01);
    EXPECT_EQ(module().memory[0xF0], 0x20);
    EXPECT_EQ(send("PXEP050A" + QByteArray(32, 'A')).left(4), QByteArray("05A0"));
    EXPECT_EQ(module().memory[5 * 256 + 0xA0], 0xAA);
    // Refused cases: page 0x80 (the CRC list has pages 0 to 0x7F), row 0x10, too few data digits,
    // and non-hex digits.
    for (const char* bad : {"PXEP8000" "00000000000000000000000000000000", "PXEP0010" "00000000000000000000000000000000",
                            "PXEP0000" "0000", "PXEP0000" "GG000000000000000000000000000000"})
        EXPECT_EQ(send(bad), QByteArray("ERROR\r\n")) << bad;
}

TEST_F(Emulator, DumpAndCrcListLayouts)
{
    module().memory[5 * 256 + 0x17] = 0x3C;
    const QByteArray dump = send("PXED05");
    // The header "05 DUMP\r\n" is 9 bytes. Then come 16 lines of "RR: " + 32 hex digits + CRLF, 38
    // bytes each: 9 + 608 = 617.
    EXPECT_EQ(dump.size(), 617);
    EXPECT_TRUE(dump.startsWith("05 DUMP\r\n00: FFFF"));
    // Offset 0x17 is row 0x10, column 7, so seven FF bytes come before 3C.
    EXPECT_TRUE(dump.contains("\r\n10: FFFFFFFFFFFFFF3CFFFF"));
    EXPECT_EQ(send("PXED80"), QByteArray("ERROR\r\n"));

    // The list has 128 entries of four characters (page, checksum), 16 to a line, for 8 lines: 6 +
    // 512 + 120 spaces + 16 CRLF bytes + 4 = 658. Untouched pages all show the same checksum.
    const QByteArray list = send("PXE8", 100, 2500);
    EXPECT_EQ(list.size(), 658);
    EXPECT_TRUE(list.startsWith("CRC8\r\n00F3 01F3 02F3"));
    EXPECT_TRUE(list.endsWith("7FF3\r\nOK\r\n"));
    const QByteArray page5(reinterpret_cast<const char*>(module().memory.data()) + 5 * 256, 256);
    EXPECT_TRUE(list.contains(" 05" + QByteArray::number(CRC1632::CRC8(page5), 16).toUpper().rightJustified(2, '0')));

    // PXEC erases the page back to FF, undoing the 0x3C written above.
    EXPECT_EQ(send("PXEC05", 100, 0), QByteArray("OK\r\n"));
    EXPECT_EQ(module().memory[5 * 256 + 0x17], 0xFF);
}

TEST_F(Emulator, SettingsCommandsStoreTheirValues)
{
    EXPECT_EQ(send("PUEF10100001"), QByteArray("OK\r\n"));
    EXPECT_EQ(send("PRFP1122"), QByteArray("OK\r\n"));
    EXPECT_EQ(send("PXDP" "01020304050607080910"), QByteArray("OK\r\n"));
    EXPECT_EQ(send("PKRV" "0A0B0C0D0E0F101112131415"), QByteArray("OK\r\n"));
    EXPECT_EQ(send("PMC81" + QByteArray(32, '7')), QByteArray("OK\r\n"));
    EXPECT_EQ(send("PAIP010.000.000.002"), QByteArray("OK\r\n"));
    EXPECT_EQ(send("PAMD"), QByteArray("OK\r\n"));
    EXPECT_EQ(module().echoFlags, QByteArray("10100001"));
    EXPECT_EQ(module().interlock, QByteArray("1122"));
    // 0x10 is the tenth PXDP byte and lands in doLockTime[3], so six comLockTime bytes come first.
    // Likewise PKRV's fourth byte, 0x0D, is doValue[1][0].
    EXPECT_EQ(module().comLockTime[1], 0x02);
    EXPECT_EQ(module().doLockTime[3], 0x10);
    EXPECT_EQ(module().doValue[1][0], 0x0D);
    // PMC81 fills macroCrc from index 16 and leaves index 15 untouched.
    EXPECT_EQ(module().macroCrc[16], 0x77);
    EXPECT_EQ(module().macroCrc[15], 0x00);
    // PAMD changes the mode letter in the LAN line from S to D.
    EXPECT_TRUE(send("I", 100, 650).contains("LAN010.000.000.002 255.255.255.000 192.168.001.001 6001 D toska"));
    // Refused cases: short fields, a dotted address without leading zeros, missing arguments, an
    // address byte of 256, and an unknown command.
    for (const char* bad : {"PUEF1010", "PRFP12", "PAIP10.0.0.2", "PAAU", "PAAP12345678901", "PKAP256000", "XYZ"})
        EXPECT_EQ(send(bad), QByteArray("ERROR\r\n")) << bad;
}

TEST_F(Emulator, CustomerVariantCommands)
{
    // Outside the customer variant, the monitor command is refused.
    EXPECT_EQ(send("PXIM??", 100, 0), QByteArray("ERROR\r\n"));
    module().customerVariant = true;
    EXPECT_EQ(send("PXIA1F03", 100, 0), QByteArray("OK\r\n"));
    EXPECT_EQ(send("PXIS" + QByteArray("01") + QByteArray(30, '2'), 100, 0), QByteArray("OK\r\n"));
    EXPECT_EQ(send("PXIP2" + QByteArray(32, '1'), 100, 0), QByteArray("OK\r\n"));
    EXPECT_EQ(module().customer.powerOnStatus, 3);
    EXPECT_EQ(module().customer.busData1[0], 0x11);
    // PXIP wrote 16 bytes, so busData1[16] keeps its FF.
    EXPECT_EQ(module().customer.busData1[16], 0xFF);
    EXPECT_EQ(send("PXIM??", 100, 0), QByteArray("PXM01" + QByteArray(30, '2') + "1F01020\r\n"));
    module().customer.running = true;
    module().customer.totalSeconds = 120;
    module().customer.elapsedSeconds = 45;
    // While running, the reply adds the total and elapsed seconds, 120 and 45, as four decimal
    // digits each.
    EXPECT_TRUE(send("PXIM??", 100, 0).endsWith("1F0102201200045\r\n"));
}

TEST_F(Emulator, IrSendTestChunks)
{
    EXPECT_EQ(send("PXS000" + QByteArray(32, 'A'), 1, 0), QByteArray("OK\r\n"));
    EXPECT_EQ(send("PXS0014" + QByteArray(32, 'B'), 1, 0), QByteArray("OK\r\n"));
    // Each 16-byte chunk sets its bit in irChunks, and chunk 14 starts at byte 14 * 16.
    EXPECT_EQ(module().irChunks, (1u << 0) | (1u << 14));
    EXPECT_EQ(module().irBlock[14 * 16], 0xBB);
    EXPECT_EQ(send("PXS3", 100, 0), QByteArray("OK\r\n"));
    EXPECT_EQ(module().lastPlayedOutput, 3);
    EXPECT_EQ(send("PIS300", 1, 0), QByteArray("OK\r\n"));
}

TEST_F(Emulator, PortSwitchAnswersAtTheOldSpeedThenFollowsTheNew)
{
    // The OK still goes out at the old speed; only later traffic uses the new setting.
    EXPECT_EQ(send("PU11N"), QByteArray("OK\r\n"));
    EXPECT_EQ(module().ports[0], (ModulePortSetting{'1', 'N'}));
    // Still at 9600 on the PC side: the module hears nothing.
    EXPECT_EQ(send("V", 2, 0), QByteArray());
    ClosePort();
    open("19200", "N");
    EXPECT_EQ(send("PPM0"), QByteArray("OK\r\n"));
    // Switching the other module port leaves the line alone.
    EXPECT_EQ(send("PU29E"), QByteArray("OK\r\n"));
    // Switching the other module port leaves the PC line as it was, so V is still heard.
    EXPECT_EQ(send("V", 2, 0).left(5), QByteArray("Dalvo"));
}

TEST_F(Emulator, ParityMismatchGivesParityErrors)
{
    ClosePort();
    open("9600", "E");
    // The PC sends with even parity to a module on N. A reply still arrives, but SendCommand
    // reports a parity error until the module's PC line also uses E.
    bool p = false, f = false, b = false;
    EXPECT_FALSE(SendCommand("V\r", 10, 0, p, f, b).isEmpty());
    EXPECT_TRUE(p);
    module().pcLine().parity = 'E';
    EXPECT_FALSE(SendCommand("V\r", 10, 0, p, f, b).isEmpty());
    EXPECT_FALSE(p);
}

TEST_F(Emulator, ThrottledRepliesTakeTheirWireTime)
{
    ClosePort();
    module().pcLine() = {'1', 'N'};
    open("19200", "N");
    sim->module.setThrottle(true);
    sim->module.setTurnaround(2);
    const qint64 start = sim->clock.now();
    const QByteArray dump = send("PXED00");
    EXPECT_EQ(dump.size(), 617);
    // 7 bytes out, 2 ms turnaround, 617 bytes back at 1920 bytes/s, then the 50 ms quiet gap.
    const double wire = (7 + 617) * 10.0 / 19200 * 1000;
    const qint64 elapsed = sim->clock.now() - start;
    EXPECT_GE(elapsed, static_cast<qint64>(wire) + 2 + 50);
    EXPECT_LE(elapsed, static_cast<qint64>(wire) + 2 + 50 + 3);
}

TEST_F(Emulator, FaultsShowOnTheirCommandOnly)
{
    struct Case {
        const char* name;
        Fault fault;
        QByteArray command;
        QByteArray reply;
    };
    const Case cases[] = {
        {"silence", {"PPM1", FaultKind::Silence}, "PPM1", ""},
        {"refuse", {"PPM1", FaultKind::Refuse}, "PPM1", "ERROR\r\n"},
        {"short echo", {"PXEP", FaultKind::ShortEcho}, "PXEP0101" + QByteArray(32, '0'), "OK\r\n"},
        {"wrong page echo", {"PXEP", FaultKind::WrongPage}, "PXEP0101" + QByteArray(32, '0'), "0210 F9 OK\r\n"},
        {"answer", {"V", FaultKind::Answer, 1, 0, "hello\r\n"}, "V", "hello\r\n"},
        {"late beyond the polls", {"V", FaultKind::Late, 1, 5200}, "V", ""},
        {"split beyond the gap", {"V", FaultKind::Split, 1, 80}, "V", "Dalvo Modu"},
        {"split within the gap", {"V", FaultKind::Split, 1, 30}, "V", "Dalvo Module  V 06\r\n"},
    };
    // Each fault fires once. Late: 5200 ms is past the last poll at 50 + 50 * 101 = 5100 ms.
    // Split: the second part comes after a gap of 80 ms, more than the 50 ms quiet gap that ends a
    // reply, so the reply stops at "Dalvo Modu"; a gap of 30 ms keeps it whole. Advancing 6000 ms
    // lets any delayed part go by before the next case.
    for (const Case& c : cases) {
        sim->module.faults().add(c.fault);
        EXPECT_EQ(send(c.command), c.reply) << c.name;
        // Used up: the next one is normal.
        EXPECT_FALSE(send(c.command).isEmpty()) << c.name;
        sim->clock.advance(6000);
    }
    // WrongPage on a dump names page 06 instead of 05. Garbage keeps the 617-byte length but loses
    // the header.
    sim->module.faults().add({"PXED05", FaultKind::WrongPage});
    EXPECT_TRUE(send("PXED05").startsWith("06 DUMP"));
    sim->module.faults().add({"PXED", FaultKind::Garbage});
    const QByteArray garbage = send("PXED05");
    EXPECT_EQ(garbage.size(), 617);
    EXPECT_FALSE(garbage.contains("DUMP"));
}

TEST_F(Emulator, ABadChecksumListGetsOnePagesChecksumWrong)
{
    // Page 0x7F gets a byte that sets its checksum apart from the erased pages.
    module().memory[0x7F * 256 + 3] = 0x42;
    const auto good = parsePageCrcList(send("PXE8"));
    sim->module.faults().add({"PXE8", FaultKind::BadCrc, 1, 0x7F});
    const auto bad = parsePageCrcList(send("PXE8"));
    const auto again = parsePageCrcList(send("PXE8"));
    ASSERT_TRUE(good && bad && again);
    EXPECT_EQ((*good)[0x7F], CRC1632::CRC8(QByteArrayView(reinterpret_cast<const char*>(module().memory.data()) +
                                                              0x7F * 256,
                                                          256)));
    // Only page 0x7F differs in the faulty list, and the third read matches the first.
    for (int page = 0; page < 128; ++page)
        EXPECT_EQ((*bad)[page] == (*good)[page], page != 0x7F) << page;
    EXPECT_EQ(*again, *good);
    EXPECT_EQ(FaultPlan::parse(QStringLiteral("PXE8:badcrc:5"))->kind, FaultKind::BadCrc);
}

// A digit changed on the line: only the digit at the fault's offset differs,
// and it stays a hex digit.
TEST_F(Emulator, AFlippedDigitChangesOneHexDigitOfTheReply)
{
    const struct {
        uint8_t byte;
        const char* sent;
        const char* received;
    } cases[] = {{0x3C, "3", "2"}, {0xA0, "A", "B"}, {0xF0, "F", "E"}};
    for (const auto& c : cases) {
        module().memory[5 * 256] = c.byte;
        const QByteArray normal = send("PXED05");
        ASSERT_EQ(FaultPlan::parse(QStringLiteral("PXED05:flip:13"))->kind, FaultKind::Flip);
        sim->module.faults().add(*FaultPlan::parse(QStringLiteral("PXED05:flip:13")));
        QByteArray flipped = send("PXED05");
        ASSERT_EQ(flipped.size(), normal.size()) << c.sent;
        EXPECT_EQ(normal.mid(13, 1), QByteArray(c.sent));
        EXPECT_EQ(flipped.mid(13, 1), QByteArray(c.received));
        EXPECT_EQ(flipped.replace(13, 1, c.sent), normal);
        EXPECT_EQ(send("PXED05"), normal) << "used up";
    }
}

// A character lost on the line: the reply is one shorter, the rest intact.
TEST_F(Emulator, ADroppedCharacterIsMissingFromTheReply)
{
    const QByteArray normal = send("PXE8");
    ASSERT_EQ(FaultPlan::parse(QStringLiteral("PXE8:drop:6"))->kind, FaultKind::Drop);
    sim->module.faults().add(*FaultPlan::parse(QStringLiteral("PXE8:drop:6")));
    // Offset 6 is the first character after "CRC8\r\n". The shortened entry makes parsePageCrcList
    // reject the list.
    const QByteArray dropped = send("PXE8");
    EXPECT_EQ(dropped, QByteArray(normal).remove(6, 1));
    EXPECT_TRUE(dropped.endsWith("OK\r\n"));
    EXPECT_FALSE(parsePageCrcList(dropped));
    EXPECT_EQ(send("PXE8"), normal) << "used up";
}

// A command heard before the reply to the one before has gone out whole is
// marked: the PC did not wait for its answer.
TEST_F(Emulator, ACommandThatCutsIntoAReplyIsMarked)
{
    // With 20 ms of turnaround, the second V arrives before the first reply has gone out. After
    // 200 ms the third finds the line idle.
    sim->module.setTurnaround(20);
    sim->module.receive("V\r");
    sim->module.receive("V\r");
    sim->clock.advance(200);
    sim->module.receive("V\r");
    sim->clock.advance(200);
    const auto& heard = sim->module.commands();
    ASSERT_EQ(heard.size(), 3);
    EXPECT_FALSE(heard[0].whileReplying);
    EXPECT_TRUE(heard[1].whileReplying);
    EXPECT_FALSE(heard[2].whileReplying);
    EXPECT_FALSE(send("V").isEmpty());
    EXPECT_FALSE(sim->module.commands().last().whileReplying) << "a command after its reply";
}

TEST_F(Emulator, HangAndRestartMakeTheModuleDeafForAWhile)
{
    // While hung for 1000 ms, the module answers neither PXWL nor the next V.
    sim->module.faults().add({"PXWL", FaultKind::Hang, 1, 1000});
    EXPECT_EQ(send("PXWL", 2, 0), QByteArray());
    EXPECT_EQ(send("V", 2, 0), QByteArray());
    sim->clock.advance(1000);
    EXPECT_FALSE(send("V", 2, 0).isEmpty());

    // After PXR answers OK, the module is deaf to V until 800 ms have passed.
    EXPECT_EQ(send("PXR"), QByteArray("OK\r\n"));
    EXPECT_EQ(send("V", 2, 0), QByteArray());
    sim->clock.advance(800);
    EXPECT_FALSE(send("V", 2, 0).isEmpty());
    EXPECT_EQ(module().resets, 1);
}

TEST_F(Emulator, StrictProgrammingModeLocksMemoryAndPort)
{
    // In strict mode, page erase and port switches are refused until programming mode is turned
    // on.
    module().strictProgMode = true;
    EXPECT_EQ(send("PXEC00", 100, 0), QByteArray("ERROR\r\n"));
    EXPECT_EQ(send("PU11N"), QByteArray("ERROR\r\n"));
    EXPECT_EQ(send("PPM1"), QByteArray("OK\r\n"));
    EXPECT_EQ(send("PXEC00", 100, 0), QByteArray("OK\r\n"));
}

TEST(FaultPlan, ParsesTheCommandLineForm)
{
    // The form is prefix:kind[:value[:times]]. Times defaults to 1, and an answer's text gets CRLF
    // appended.
    const auto a = FaultPlan::parse(QStringLiteral("PXED05:silence"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->prefix, QByteArray("PXED05"));
    EXPECT_EQ(a->kind, FaultKind::Silence);
    EXPECT_EQ(a->times, 1);
    const auto b = FaultPlan::parse(QStringLiteral("V:late:200:-1"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->kind, FaultKind::Late);
    EXPECT_EQ(b->value, 200);
    EXPECT_EQ(b->times, -1);
    const auto c = FaultPlan::parse(QStringLiteral("PPM1:answer:NO"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text, QByteArray("NO\r\n"));
    // Refused cases: no kind, an unknown kind, a non-numeric value, times of 0, and too many
    // fields.
    for (const char* bad : {"PXED05", "V:explode", "V:late:x", "V:late:1:0", "a:b:c:d:e"})
        EXPECT_FALSE(FaultPlan::parse(QString::fromLatin1(bad))) << bad;

    FaultPlan plan;
    // One fault with prefix PX matches both PXR and PXDC and is used up after two takes. A V that
    // does not match leaves it alone.
    plan.add({"PX", FaultKind::Refuse, 2});
    EXPECT_TRUE(plan.take("PXR"));
    EXPECT_FALSE(plan.take("V"));
    EXPECT_TRUE(plan.take("PXDC"));
    EXPECT_FALSE(plan.take("PXR"));
}

TEST_F(Emulator, SendPanelPlayCommandsAreAnsweredWithinTheirRanges)
{
    struct Case {
        QByteArray command;
        bool known;
    };
    // Ranges are checked per command, including digit count and hex letters. Only commands
    // answered OK are appended to played, in the order sent.
    const Case cases[] = {
        {"PIS101", true},  {"PIS496", true},  {"PIS400", true},  {"PIS497", false}, {"PIS501", false},
        {"PUS101", true},  {"PUS248", true},  {"PUS249", false}, {"PUS300", false}, {"PUS1AB", false},
        {"PR010", true},   {"PR042", true},   {"PR043", false},  {"PR051", false},  {"PMST01", true},
        {"PMST32", true},  {"PMST33", false}, {"PMST00", false}, {"PMST1", false},
    };
    QList<QByteArray> played;
    for (const Case& c : cases) {
        EXPECT_EQ(send(c.command, 1, 0), QByteArray(c.known ? "OK\r\n" : "ERROR\r\n")) << c.command.constData();
        if (c.known)
            played << c.command;
    }
    EXPECT_EQ(module().played, played);
}
