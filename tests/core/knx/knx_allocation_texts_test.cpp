/*
 * Checks the display texts of the KNX allocation pages: the caption, heading and last page number
 * of each tab, the formatted value line, and the group address heading built from GroupHigh and a
 * block's sub-address. It also checks the name shown for each entry, which comes from the
 * project's IR code slots, user commands and macro records, with fixed fallback names. Each test
 * lists cases and compares one text per case.
 */
#include "knx/knx_allocation_texts.h"
#include "model/new_project_defaults.h"
#include "model/project_state.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

TEST(KnxAllocationTexts, TabsHeadingsAndPages)
{
    struct Case {
        int tab;
        const char* caption;
        const char* heading;
        int lastPage;
    };
    // Tabs follow the block numbers, and tab 12 is a list without a heading. The last pages equal
    // entries / 8 - 1 in integer arithmetic (96 gives 11, 48 gives 5, 32 gives 3, 10 gives 0).
    // Tabs 0 and 13 give empty texts.
    const Case cases[] = {
        {1, "IR1", "IR Output 1 Code 1-96", 11},
        {4, "IR4", "IR Output 4 Code 1-96", 11},
        {5, "COM1", "COM1 Usercommand 1-48", 5},
        {6, "COM2", "COM2 Usercommand 1-48", 5},
        {7, "Digital 1", "Digital Output 1", 0},
        {10, "Digital 4", "Digital Output 4", 0},
        {11, "Macro", "Macro 1-32", 3},
        {12, "List", "", 0},
        {0, "", "", 0},
        {13, "", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(knxTabCaption(c.tab), QString::fromLatin1(c.caption)) << c.tab;
        EXPECT_EQ(knxHeadCaption(c.tab), QString::fromLatin1(c.heading)) << c.tab;
        EXPECT_EQ(knxLastPage(c.tab), c.lastPage) << c.tab;
    }
}

TEST(KnxAllocationTexts, ValueText)
{
    // The decimal value is right-aligned in three places, and the hex form uses two upper-case
    // digits.
    EXPECT_EQ(knxValueText(0), QStringLiteral("Wert =   0  [0x00]"));
    EXPECT_EQ(knxValueText(5), QStringLiteral("Wert =   5  [0x05]"));
    EXPECT_EQ(knxValueText(47), QStringLiteral("Wert =  47  [0x2F]"));
    EXPECT_EQ(knxValueText(200), QStringLiteral("Wert = 200  [0xC8]"));
    EXPECT_EQ(knxValueText(255), QStringLiteral("Wert = 255  [0xFF]"));
}

TEST(KnxAllocationTexts, HeadAddress)
{
    KnxValueTables t{};
    // GroupHigh 80 splits into 80 >> 3 = 10 and 80 & 7 = 0, giving 10/0; the sub-address follows
    // as three digits.
    t.GroupHigh = 80;
    t.SubAddr[0] = 1;
    t.SubAddr[10] = 254;
    EXPECT_EQ(knxHeadAddress(t, 1, true), QStringLiteral("EIB Adr.10/0/001"));
    // Without the sub-address flag the text stops after the second slash.
    EXPECT_EQ(knxHeadAddress(t, 1, false), QStringLiteral("EIB Adr.10/0/"));
    EXPECT_EQ(knxHeadAddress(t, 11, true), QStringLiteral("EIB Adr.10/0/254"));
    t.GroupHigh = 0x3F; // 7/7
    t.SubAddr[3] = 0;
    EXPECT_EQ(knxHeadAddress(t, 4, true), QStringLiteral("EIB Adr.07/7/000"));
    // 255 gives 31/7/255, the widest address, with both parts at their largest.
    t.GroupHigh = 255;
    t.SubAddr[3] = 255;
    EXPECT_EQ(knxHeadAddress(t, 4, true), QStringLiteral("EIB Adr.31/7/255"));
}

TEST(KnxAllocationTexts, EntryNames)
{
    const auto state = test::newProjectState();
    ProjectData& d = state->ProjectData;
    // IR entry k names IrCodeSlot[k-1] by model and function text, each trimmed and joined by one
    // blank, so a missing half leaves a blank at the edge (" Licht", "Beamer "). Both halves empty
    // give "IR Command".
    d.IrCodeSlot[1].ModelText = "  TV ";
    d.IrCodeSlot[1].FunctionText = " Power";
    d.IrCodeSlot[2].FunctionText = "Licht";
    d.IrCodeSlot[3].ModelText = "Beamer";
    // Texts made only of NUL bytes count as empty, leaving the IR fallback name.
    d.IrCodeSlot[4].ModelText = QByteArray(16, '\0');
    d.IrCodeSlot[4].FunctionText = QByteArray(16, '\0');
    UserCommand& uc = d.UserCommand;
    // COM entry k uses Description[k-1] trimmed. When that is empty, the expected name is taken
    // from HexData as characters. A text that is blank after trimming, or a description that
    // starts with a NUL, falls back to "RS232 Command".
    uc.Description[0] = " Leinwand ab ";
    uc.HexData[1] = "410042";
    uc.Description[2] = QByteArray(28, '\0');
    uc.HexData[2] = "4F4E";
    uc.HexData[4] = "20";
    uc.Description[5] = QByteArray("\0xyz", 4);
    // Macro names are trimmed, and an all-NUL name falls back to "Macro".
    d.MacroRecord[0].Name = " Kino ";
    d.MacroRecord[1].Name = QByteArray(20, '\0');

    struct Case {
        int block, entry;
        QString name;
    };
    // Digital entries 1 to 3 have fixed names and entry 4 has none; outside the tables every name
    // is empty.
    const Case cases[] = {
        {1, 1, QStringLiteral("IR Command")},
        {2, 2, QStringLiteral("TV Power")},
        {3, 3, QStringLiteral(" Licht")},
        {4, 4, QStringLiteral("Beamer ")},
        {1, 5, QStringLiteral("IR Command")},
        {5, 1, QStringLiteral("Leinwand ab")},
        {6, 2, QStringLiteral("A|B")},
        {5, 3, QStringLiteral("ON")},
        {6, 4, QStringLiteral("RS232 Command")},
        {5, 5, QStringLiteral("RS232 Command")},
        {5, 6, QStringLiteral("RS232 Command")},
        {11, 1, QStringLiteral("Kino")},
        {11, 2, QStringLiteral("Macro")},
        {11, 3, QStringLiteral("Macro")},
        {7, 1, QString::fromUtf8("Kontakt öffnen (low)")},
        {9, 2, QStringLiteral("Kontakt schliessen (high)")},
        {10, 3, QStringLiteral("Kontakt wegseln (toggle)")},
        {10, 4, QString()},
        {1, 97, QString()},
        {12, 1, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(knxEntryName(d, c.block, c.entry), c.name) << c.block << "/" << c.entry;
}

} // namespace
