/*
 * Drives the KNX allocation editor through clicks on its window and checks what each page shows.
 * The tests cover which tab the half-second opening timer chooses, and how each block's entries
 * split into pages of eight rows under the scroll bar. They cover how expert mode swaps the value
 * labels for drop-down lists that write straight into the project's value tables, and how
 * duplicate frames, warning pictures and sub-address conflicts follow the page and tab. They also
 * check that a stored 255 is reported once. Every test builds its own editor through the fixture's
 * open(), which by default runs the timer's tick itself so the tab cannot move under the test.
 */
#include "frm_eibex_fixture.h"

#include <QSignalSpy>

using namespace ordel;
using namespace ordel::test;

namespace {

using KnxEditorPages = KnxEditorTest;

// Entry 2 of IR output 1 gets 130 and its slot gets model and function texts; the row then shows
// both texts joined, and only that row is warned.
TEST_F(KnxEditorPages, OpensOnTheFirstIrOutputInNormalMode)
{
    tables().IrValue[0][1] = 130;
    state->ProjectData.IrCodeSlot[1].ModelText = "TV";
    state->ProjectData.IrCodeSlot[1].FunctionText = "Power";
    frmEIBEx& d = open();

    EXPECT_EQ(d.windowTitle(), QStringLiteral("EIB/KNX allocation"));
    // Opening the editor leaves the backup equal to the project, so nothing counts as changed yet.
    EXPECT_EQ(state->ProjectBackup, state->ProjectData);
    const QStringList captions = {QStringLiteral("IR1"),       QStringLiteral("IR2"),       QStringLiteral("IR3"),
                                  QStringLiteral("IR4"),       QStringLiteral("COM1"),      QStringLiteral("COM2"),
                                  QStringLiteral("Digital 1"), QStringLiteral("Digital 2"), QStringLiteral("Digital 3"),
                                  QStringLiteral("Digital 4"), QStringLiteral("Macro"),     QStringLiteral("List")};
    // Tabs are numbered from 1, and each caption carries one space on either side.
    ASSERT_EQ(d.EIBTab1->TabCount(), 12);
    for (int tab = 1; tab <= 12; ++tab)
        EXPECT_EQ(d.EIBTab1->GetTabCaption(tab), QLatin1Char(' ') + captions[tab - 1] + QLatin1Char(' '));
    EXPECT_EQ(d.EIBTab1->CurrentTabIndex(), 1);
    EXPECT_FALSE(d.chkExpertMode->isChecked());
    EXPECT_EQ(d.lblEIBHeadCaption->text(), QStringLiteral("IR Output 1 Code 1-96"));
    // In normal mode the block's sub-address is part of the head label's text and its list stays
    // hidden.
    EXPECT_EQ(d.lblEIBHeadAdr->text(), QStringLiteral("EIB Adr.10/0/001"));
    EXPECT_FALSE(shown(d.cmdEIBAdrLo));
    // Output 1 has 96 codes; at eight per page that is 12 pages, so the scroll bar runs from 0 to
    // 11.
    EXPECT_EQ(d.VSEIB1->maximum(), 11);
    EXPECT_EQ(shownNumbers(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(d.lblEIBFuncname[0]->text(), QStringLiteral("IR Command"));
    EXPECT_EQ(d.lblEIBFuncname[1]->text(), QStringLiteral("TV Power"));
    // The value label pads the decimal value to three places and adds the hex value.
    EXPECT_EQ(d.lblEIBValue[0]->text(), QStringLiteral("Wert =   1  [0x01]"));
    EXPECT_EQ(d.lblEIBValue[1]->text(), QStringLiteral("Wert = 130  [0x82]"));
    EXPECT_EQ(warnedRows(), QList<int>{1});
    EXPECT_TRUE(framedRows().isEmpty());
    // Each value list holds 255 entries for the values 0 to 254, so a stored 255 has no entry of
    // its own.
    for (QComboBox* list : d.cmdEIBValue) {
        EXPECT_FALSE(shown(list));
        ASSERT_EQ(list->count(), 255);
        EXPECT_EQ(list->itemText(254), QStringLiteral("Wert = 254  [0xFE]"));
    }
    // The sub-address list offers 1 to 254, so entry 0 reads "001" and entry 253 holds 254.
    ASSERT_EQ(d.cmdEIBAdrLo->count(), 254);
    EXPECT_EQ(d.cmdEIBAdrLo->itemText(0), QStringLiteral("001"));
    EXPECT_EQ(d.cmdEIBAdrLo->itemData(253).toInt(), 254);
    EXPECT_FALSE(shown(d.txtEIBList));
    EXPECT_FALSE(shown(d.cmdPrintEIBList));
    EXPECT_FALSE(shown(d.cmdEIBListSave));
    EXPECT_FALSE(shown(d.imgWarn2));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// The main window's selection is 0-based: 4 opens tab 5, 10 opens tab 11 and 0 opens tab 1, while
// 11 and -1 leave the user's tab.
TEST_F(KnxEditorPages, TheTimerMovesOnceToTheBlockChosenInTheMainWindow)
{
    struct Case {
        int32_t selected;
        int tab;
    };
    const Case cases[] = {{4, 5}, {10, 11}, {0, 1}, {11, 1}, {-1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        state->SelectedKnxFunction = c.selected;
        frmEIBEx& d = open(false);
        EXPECT_EQ(d.Timer1->interval(), 500);
        EXPECT_TRUE(timerStartedAtOpening);
        // A tab the user picks meanwhile gives way to the main window's
        // choice. The timer is held while the user clicks, however slow the
        // machine, and then left to run out by itself.
        d.Timer1->stop();
        selectTab(3);
        QSignalSpy ticks(d.Timer1, &QTimer::timeout);
        d.Timer1->start();
        ASSERT_TRUE(ticks.wait(5000));
        // For selections outside 0-10 the tab the user clicked, 3, stays; the case's tab field is
        // not used then.
        EXPECT_EQ(d.EIBTab1->CurrentTabIndex(), c.selected >= 0 && c.selected <= 10 ? c.tab : 3);
        EXPECT_FALSE(d.Timer1->isActive()) << "it ticks once";
    }

    // On its own, half a second after opening.
    state->SelectedKnxFunction = 4;
    // Without the fixture's manual tick the timer fires by itself; COM1 has 48 commands, which is
    // six pages, so the maximum is 5.
    frmEIBEx& d = open(false);
    ASSERT_TRUE(QTest::qWaitFor([&d] { return !d.Timer1->isActive(); }, 5000));
    EXPECT_EQ(d.EIBTab1->CurrentTabIndex(), 5);
    EXPECT_EQ(d.lblEIBHeadCaption->text(), QStringLiteral("COM1 Usercommand 1-48"));
    EXPECT_EQ(d.VSEIB1->maximum(), 5);
}

// Each case gives a tab, the arrow clicks, the numbers on the page reached and the scroll maximum.
// Tab 3 has 96 entries, so 11 clicks reach 89-96. The macro tab has 32, so 3 clicks reach 25-32.
// COM2 has 48 and one click shows 9-16. Digital 2 has three entries on one page.
TEST_F(KnxEditorPages, PagesOfEightEntriesPerBlock)
{
    // Macro 27 sits in row 2 of the last macro page, entries 25-32; unnamed macros show "Macro".
    state->ProjectData.MacroRecord[26].Name = "Kino";
    frmEIBEx& d = open();
    struct Case {
        int tab, pages;
        QStringList numbers;
        int maximum;
    };
    const Case cases[] = {
        {3, 11, {"89", "90", "91", "92", "93", "94", "95", "96"}, 11},
        {11, 3, {"25", "26", "27", "28", "29", "30", "31", "32"}, 3},
        {6, 1, {"9", "10", "11", "12", "13", "14", "15", "16"}, 5},
        {8, 0, {"1", "2", "3"}, 0},
    };
    for (const Case& c : cases) {
        selectTab(c.tab);
        EXPECT_EQ(d.VSEIB1->maximum(), c.maximum) << c.tab;
        pageDown(c.pages);
        EXPECT_EQ(d.VSEIB1->value(), c.pages) << c.tab;
        EXPECT_EQ(shownNumbers(), c.numbers) << c.tab;
    }
    selectTab(11);
    pageDown(3);
    EXPECT_EQ(d.lblEIBFuncname[2]->text(), QStringLiteral("Kino"));
    EXPECT_EQ(d.lblEIBFuncname[3]->text(), QStringLiteral("Macro"));
    // Macro entry 32 holds 32 unless it is changed, shown as 0x20.
    EXPECT_EQ(d.lblEIBValue[7]->text(), QStringLiteral("Wert =  32  [0x20]"));

    // A new tab starts on its first page.
    selectTab(2);
    EXPECT_EQ(d.VSEIB1->value(), 0);
    EXPECT_EQ(shownNumbers().first(), QStringLiteral("1"));

    // A digital output has three entries, so rows 3-7 hide their value, name and separator.
    selectTab(9);
    EXPECT_EQ(d.lblEIBHeadCaption->text(), QStringLiteral("Digital Output 3"));
    EXPECT_EQ(d.lblEIBFuncname[0]->text(), QString::fromUtf8("Kontakt öffnen (low)"));
    EXPECT_EQ(d.lblEIBFuncname[2]->text(), QStringLiteral("Kontakt wegseln (toggle)"));
    EXPECT_EQ(d.lblEIBValue[2]->text(), QStringLiteral("Wert =   2  [0x02]"));
    for (int j = 3; j < 8; ++j) {
        const auto i = static_cast<std::size_t>(j);
        EXPECT_FALSE(shown(d.lblEIBValue[i]) || shown(d.lblEIBFuncname[i]) || shown(d.lineSeperator[i])) << j;
    }
}

// In expert mode every row shows its list, and the head leaves out the number because the
// sub-address list carries it.
TEST_F(KnxEditorPages, ExpertModeChoosesValuesIntoTheProjectAtOnce)
{
    frmEIBEx& d = open();
    selectTab(5);
    toggleExpertMode();
    ASSERT_TRUE(d.chkExpertMode->isChecked());
    for (QComboBox* list : d.cmdEIBValue)
        EXPECT_TRUE(shown(list));
    EXPECT_TRUE(shown(d.cmdEIBAdrLo));
    EXPECT_EQ(d.lblEIBHeadAdr->text(), QStringLiteral("EIB Adr.10/0/"));
    EXPECT_EQ(d.cmdEIBValue[2]->currentText(), QStringLiteral("Wert =   3  [0x03]"));

    // Two equal commands of COM1 on one page are both framed.
    pickValue(6, 2);
    EXPECT_EQ(tables().ComValue[0][6], 2);
    EXPECT_EQ(tables().ComValue[1][6], 7);
    EXPECT_EQ(framedRows(), (QList<int>{1, 6}));
    EXPECT_EQ(warnedRows(), QList<int>{6});

    // Back to the default: the marks go at once.
    pickValue(6, 7);
    EXPECT_TRUE(framedRows().isEmpty());
    EXPECT_TRUE(warnedRows().isEmpty());

    // The same on a digital tab.
    selectTab(10);
    // Tab 10 is Digital 4, whose values sit in DoValue[3].
    pickValue(0, 200);
    EXPECT_EQ(tables().DoValue[3][0], 200);
    EXPECT_EQ(warnedRows(), QList<int>{0});
    pickValue(0, 0);
    EXPECT_TRUE(warnedRows().isEmpty());

    // Mode and tab switches keep what was chosen.
    selectTab(11);
    // Two pages down on the macro tab show entries 17-24, so row 3 is entry 20, MacroValue[19].
    pageDown(2);
    pickValue(3, 150);
    EXPECT_EQ(tables().MacroValue[19], 150);
    toggleExpertMode();
    EXPECT_FALSE(shown(d.cmdEIBValue[3]));
    EXPECT_EQ(d.lblEIBValue[3]->text(), QStringLiteral("Wert = 150  [0x96]"));
    EXPECT_EQ(d.lblEIBHeadAdr->text(), QStringLiteral("EIB Adr.10/0/011"));
    selectTab(1);
    selectTab(11);
    pageDown(2);
    toggleExpertMode();
    EXPECT_EQ(d.cmdEIBValue[3]->currentText(), QStringLiteral("Wert = 150  [0x96]"));
    EXPECT_EQ(tables().MacroValue[19], 150);
    // The lists write into the value tables, yet the project is not marked modified.
    EXPECT_FALSE(state->ProjectModified);
}

// Entries 4-8 of IR2 all hold 50, so on its first page rows 3-7 are framed and warned, and the
// second page has no equal values.
TEST_F(KnxEditorPages, DuplicateFramesFollowThePageShown)
{
    for (int k = 3; k < 8; ++k)
        tables().IrValue[1][static_cast<std::size_t>(k)] = 50;
    frmEIBEx& d = open();
    selectTab(2);
    EXPECT_EQ(framedRows(), (QList<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(warnedRows(), (QList<int>{3, 4, 5, 6, 7}));
    pageDown(1);
    EXPECT_TRUE(framedRows().isEmpty());
    selectTab(2);
    selectTab(7);
    EXPECT_TRUE(framedRows().isEmpty());
    EXPECT_TRUE(warnedRows().isEmpty());
    (void)d;
}

// Entry 0 of the list is sub-address 1. The block's own warning picture shows only on its tab,
// while the red head and the frame show on every tab as long as the conflict lasts.
TEST_F(KnxEditorPages, SubAddressConflictsShowOnEveryTab)
{
    frmEIBEx& d = open();
    const QColor red(Qt::red);
    toggleExpertMode();
    selectTab(2);
    pick(d.cmdEIBAdrLo, 0); // block 2 onto sub-address 1, where block 1 is
    EXPECT_EQ(tables().SubAddr[1], 1);
    EXPECT_TRUE(shown(d.imgWarn2));
    EXPECT_EQ(d.lblEIBHeadAdr->palette().color(QPalette::WindowText), red);
    EXPECT_TRUE(shown(d.shpEIBAdrLo));

    selectTab(9);
    EXPECT_FALSE(shown(d.imgWarn2));
    EXPECT_EQ(d.lblEIBHeadAdr->palette().color(QPalette::WindowText), red);
    EXPECT_TRUE(shown(d.shpEIBAdrLo));
    toggleExpertMode();
    EXPECT_FALSE(shown(d.shpEIBAdrLo)); // the frame belongs to the list
    EXPECT_EQ(d.lblEIBHeadAdr->text(), QStringLiteral("EIB Adr.10/0/009"));
    EXPECT_EQ(d.lblEIBHeadAdr->palette().color(QPalette::WindowText), red);

    // Solved on another tab: the marks go everywhere.
    toggleExpertMode();
    selectTab(1);
    // Entry 99 is sub-address 100, which ends the conflict with block 2.
    pick(d.cmdEIBAdrLo, 99);
    EXPECT_EQ(tables().SubAddr[0], 100);
    EXPECT_FALSE(shown(d.shpEIBAdrLo));
    EXPECT_NE(d.lblEIBHeadAdr->palette().color(QPalette::WindowText), red);
    // The second warning picture is decided per tab: after the change it shows on tab 1 but not on
    // tab 3.
    EXPECT_TRUE(shown(d.imgWarn2));
    selectTab(3);
    EXPECT_FALSE(shown(d.imgWarn2));
}

// Sub-addresses 0 and 255 lie outside the list's 1-254; the list then gets an extra first entry
// holding the stored value.
TEST_F(KnxEditorPages, ASubAddressTheListDoesNotOfferIsShownAsStored)
{
    tables().SubAddr[2] = 0;
    tables().SubAddr[3] = 255;
    frmEIBEx& d = open();
    selectTab(3);
    EXPECT_EQ(d.lblEIBHeadAdr->text(), QStringLiteral("EIB Adr.10/0/000"));
    toggleExpertMode();
    EXPECT_EQ(d.cmdEIBAdrLo->currentText(), QStringLiteral("000"));

    // Choosing what is shown changes nothing.
    pick(d.cmdEIBAdrLo, 0);
    EXPECT_EQ(tables().SubAddr[2], 0);

    // Tab 4's stored 255 adds its entry, giving 255 entries, while tab 5's stored 5 is already
    // offered.
    selectTab(4);
    EXPECT_EQ(d.cmdEIBAdrLo->currentText(), QStringLiteral("255"));
    EXPECT_EQ(d.cmdEIBAdrLo->count(), 255);
    selectTab(5);
    EXPECT_EQ(d.cmdEIBAdrLo->currentText(), QStringLiteral("005"));
    EXPECT_EQ(d.cmdEIBAdrLo->count(), 254);

    // A real choice replaces it, and the list offers 1-254 again.
    selectTab(4);
    // The extra entry takes index 0, so index 20 is sub-address 20, not 21.
    pick(d.cmdEIBAdrLo, 20); // the stored value's entry sits first
    EXPECT_EQ(tables().SubAddr[3], 20);
    EXPECT_EQ(d.cmdEIBAdrLo->count(), 254);
    EXPECT_EQ(d.cmdEIBAdrLo->currentText(), QStringLiteral("020"));
}

// Two stored 255s in IR1 give one warning at opening. The label shows 255, while the list, which
// has no 255, stands at index 0 and the stored value stays.
TEST_F(KnxEditorPages, AStored255IsReportedOncePerOpening)
{
    tables().IrValue[0][2] = 255;
    tables().IrValue[0][5] = 255;
    frmEIBEx& d = open();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("EIBwerte stimmen nicht !\r\n"
                                                        "Bitte klicken sie auf Button 'Werte zurücksetzen'"));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(d.lblEIBValue[2]->text(), QStringLiteral("Wert = 255  [0xFF]"));
    EXPECT_EQ(d.cmdEIBValue[2]->currentIndex(), 0);

    // Redraws do not ask again.
    toggleExpertMode();
    pageDown(1);
    selectTab(1);
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(tables().IrValue[0][2], 255);

    // Nor does the next 255 of another block.
    tables().MacroValue[0] = 255;
    selectTab(11);
    EXPECT_EQ(prompter.messages.size(), 1);
}

} // namespace
