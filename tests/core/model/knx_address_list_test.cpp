/*
 * Tests the KNX value check, the bus-address check and the text list of KNX group addresses built
 * from a project. Each test starts from the defaults of newProjectState(), changes a few table
 * entries or texts, and then calls CheckKnxValues, HasBusAddresses or BuildKnxAddressList. The
 * full list is compared byte for byte with a golden file once maskDate has replaced the time in
 * the title. List lines end in CRLF and can hold single-byte characters such as 0xF6.
 */
#include "model/knx_address_list.h"
#include "model/new_project_defaults.h"
#include "support/test_files.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::test;

namespace {

// The title line carries the date and time; everything else is fixed.
QByteArray maskDate(QByteArray list)
{
    // indexOf finds the first CRLF, and mid(end) keeps that CRLF and everything after it, so only
    // the title text is replaced.
    const qsizetype end = list.indexOf("\r\n");
    return "TALVERO Dalvo EIB/KNX Adressen <date>" + list.mid(end);
}

TEST(KnxChecks, NewProject)
{
    // A new project passes the value check and has no bus address in use.
    auto s = newProjectState();
    EXPECT_TRUE(CheckKnxValues(s->ProjectData));
    EXPECT_FALSE(HasBusAddresses(s->ProjectData));
}

TEST(KnxChecks, EveryTableEntryCountsIncludingUnusedOnes)
{
    // Each spoiler breaks one value. The "unused DO entry" and "sub-address without a block" cases
    // show that the check covers every slot of each table, not only the slots the list prints. For
    // GroupHigh, both 0 and 255 are refused.
    const std::vector<std::pair<const char*, std::function<void(KnxValueTables&)>>> spoilers{
        {"group 0", [](KnxValueTables& t) { t.GroupHigh = 0; }},
        {"group 255", [](KnxValueTables& t) { t.GroupHigh = 255; }},
        {"IR value", [](KnxValueTables& t) { t.IrValue[3][95] = 255; }},
        {"COM value", [](KnxValueTables& t) { t.ComValue[1][47] = 255; }},
        {"unused DO entry", [](KnxValueTables& t) { t.DoValue[3][9] = 255; }},
        {"macro value", [](KnxValueTables& t) { t.MacroValue[0] = 255; }},
        {"sub-address without a block", [](KnxValueTables& t) { t.SubAddr[15] = 255; }},
    };
    for (const auto& [name, spoil] : spoilers) {
        // A fresh state for each spoiler, so exactly one value is wrong at a time.
        auto s = newProjectState();
        spoil(s->ProjectData.KnxValueTables);
        EXPECT_FALSE(CheckKnxValues(s->ProjectData)) << name;
    }
    // These three changes show that the physical address is not checked and that a zero value or a
    // repeated sub-address is accepted.
    auto s = newProjectState();
    s->ProjectData.KnxValueTables.PhysAddr = {255, 255};
    s->ProjectData.KnxValueTables.IrValue[0][0] = 0;
    s->ProjectData.KnxValueTables.SubAddr[1] = s->ProjectData.KnxValueTables.SubAddr[0];
    EXPECT_TRUE(CheckKnxValues(s->ProjectData)) << "address, 0 and duplicates are not checked";
}

TEST(KnxChecks, BusAddresses)
{
    auto s = newProjectState();
    PendrelSettings& p = s->ProjectData.PendrelSettings;
    p.BusAddress = 7;
    EXPECT_FALSE(HasBusAddresses(s->ProjectData)) << "all functions unused";
    // The defaults hold 255 in every BusFunc entry, so one entry set to 1 makes address 7 count.
    p.BusFunc[31] = 1;
    EXPECT_TRUE(HasBusAddresses(s->ProjectData));
    // With a function in use, bus address 255 or 0 still gives false.
    p.BusAddress = 255;
    EXPECT_FALSE(HasBusAddresses(s->ProjectData));
    p.BusAddress = 0;
    EXPECT_FALSE(HasBusAddresses(s->ProjectData));
    // Address 254 with the last function set back to 0 gives false; this case does not tell which
    // of the two causes it.
    p.BusAddress = 254;
    p.BusFunc[31] = 0;
    EXPECT_FALSE(HasBusAddresses(s->ProjectData));
}

TEST(KnxAddressList, NewProjectShowsOnlyFixedLines)
{
    auto s = newProjectState();
    // A new project lists no user-code or IR-code lines. The COM1, COM2 and Digital 1 headings
    // stand with no entries under them, and the fixed contact and macro-abort lines come last.
    const QByteArray list = BuildKnxAddressList(s->ProjectData);
    EXPECT_TRUE(list.startsWith("TALVERO Dalvo EIB/KNX Adressen "));
    EXPECT_TRUE(list.endsWith("10/0/011 Wert =  32  [0x20]  Macro32 \r\n"));
    EXPECT_FALSE(list.contains("Usrcode"));
    EXPECT_FALSE(list.contains("IRCode"));
    EXPECT_TRUE(list.contains("\r\nCOM1\r\n\r\nCOM2\r\n\r\nDigital 1\r\n"));
    EXPECT_TRUE(list.contains("10/0/007 Wert =   0  [0x00] Kontakt \xF6" "ffnen (low)\r\n"));
    EXPECT_TRUE(list.contains("10/0/010 Wert =   2  [0x02] Kontakt wegseln (toggle)\r\n"));
    EXPECT_TRUE(list.contains("10/0/011 Wert = 255  [0xFF]Makro abbrechen (Notfall stopp)\r\n"));
    // One line per MacroValue entry; the defaults number them 1 to 32.
    EXPECT_EQ(list.count("  Macro"), 32);
}

TEST(KnxAddressList, SmallProjectGolden)
{
    // Covers both listed and unlisted cases: an IR slot named only by its model, user command 4
    // with a description but no hex bytes, and DO value 255.
    auto s = newProjectState();
    ProjectData& d = s->ProjectData;
    KnxValueTables& t = d.KnxValueTables;
    t.IrValue[1][11] = 5;
    d.IrCodeSlot[0].FunctionText = "Mute";
    d.IrCodeSlot[11].ModelText = " Sony ";
    d.IrCodeSlot[11].FunctionText = " Power";
    d.IrCodeSlot[11].Repeat = 60;
    d.IrCodeSlot[12].ModelText = "named only by model";

    UserCommand& uc = d.UserCommand;
    uc.HexData[0] = "303100";
    uc.HexLength[0] = 6;
    uc.Com1Enable[0] = kTrue;
    uc.Com2Enable[0] = kFalse;
    uc.HexData[2] = "41";
    uc.HexLength[2] = 2;
    uc.Description[2] = "Beamer an";
    uc.Com1Enable[2] = kTrue;
    uc.Com2Enable[2] = kTrue;
    t.ComValue[0][2] = 200;
    t.ComValue[1][2] = 3;
    uc.Description[4] = "no bytes, not listed";

    t.DoValue[0][0] = 10;
    t.DoValue[0][1] = 11;
    t.DoValue[0][2] = 12;
    t.DoValue[0][3] = 255; // not listed
    d.MacroRecord[0].Name = "  Start ";
    d.MacroRecord[31].Name = "Ende";
    t.MacroValue[5] = 77;

    QFile golden(QStringLiteral(ORDEL_TESTS_DIR "/core/model/data/knx_list_small.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // maskDate makes the output independent of the clock, so the golden file can hold a fixed
    // title.
    EXPECT_EQ(maskDate(BuildKnxAddressList(d)), golden.readAll());
}

TEST(KnxAddressList, GroupPrefixAndSubAddresses)
{
    auto s = newProjectState();
    // GroupHigh is shown as two parts: 29 = 8*3+5 gives the prefix 03/5, and the default 80 gives
    // 10/0.
    s->ProjectData.KnxValueTables.GroupHigh = 8 * 3 + 5;
    // SubAddr[10] is the third part of the macro-abort address. The default is 11 (giving
    // 10/0/011); here it is 200, printed with three digits.
    s->ProjectData.KnxValueTables.SubAddr[10] = 200;
    const QByteArray list = BuildKnxAddressList(s->ProjectData);
    EXPECT_TRUE(list.contains("\r\n03/5/200 Wert = 255  [0xFF]Makro abbrechen"));
}

TEST(KnxAddressList, TitleCarriesTheGivenTime)
{
    auto s = newProjectState();
    const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 7));
    // The title takes its time from the given QDateTime; only the minute text "06" is checked, so
    // the exact format is left open.
    const QByteArray list = BuildKnxAddressList(s->ProjectData, when);
    const QByteArray title = list.left(list.indexOf("\r\n"));
    EXPECT_TRUE(title.contains("TALVERO Dalvo EIB/KNX Adressen "));
    EXPECT_TRUE(title.contains("06")) << title.constData();
}

} // namespace
