/*
 * Checks the main window's start-up: how it reads the language ID, the customer option and the
 * recent-file list from the settings, how it treats a small screen, and the state every start
 * leaves behind. Most tests write settings or files first, then build the window with makeWindow
 * and call startUp, or take startedWindow. startUp returns false when the user answers Yes to the
 * small-screen question. The parameterised suites run one case per table row. SettingNumbers tests
 * parseInt16 on its own, with edges like those the language rows use.
 */
#include "main_window_fixture.h"

#include "app/locked_combo_box.h"
#include "app/settings_values.h"
#include "controls/ole_color.h"
#include "text/message_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace ordel;
using namespace ordel::test;

namespace {

// One language case: the stored Language/ID text or none, whether a language file exists, the
// LanguageId expected after start-up, and cmdQuit's caption in that language.
struct LanguageCase {
    const char* stored; // nullptr: no key
    bool languageFile;
    int16_t languageId;
    const char* quitCaption;
};

class StartUpLanguage : public MainWindowTest, public ::testing::WithParamInterface<LanguageCase> { };

TEST_P(StartUpLanguage, ChoosesTheLanguageFromTheSettings)
{
    const LanguageCase& c = GetParam();
    if (c.languageFile)
        writeLanguageFile();
    if (c.stored)
        QSettings().setValue(QStringLiteral("Language/ID"), QString::fromLatin1(c.stored));

    frmMain& w = makeWindow();
    // startUp is called directly so that its result can be asserted.
    ASSERT_TRUE(w.startUp());

    EXPECT_EQ(LanguageId(), c.languageId);
    EXPECT_EQ(w.ui.cmdQuit->text(), QString::fromUtf8(c.quitCaption));
    // With the built-in texts the messages come with them.
    if (c.languageId == 0) {
        // Language 0 means the built-in table, so message texts come from it as well.
        EXPECT_EQ(LanguageText(1165), builtInMessageText(1165));
    }
    // Reading the language writes nothing.
    EXPECT_EQ(QSettings().value(QStringLiteral("Language/ID")).toString(),
              c.stored ? QString::fromLatin1(c.stored) : QString());
}

// Rows in order. With no key, the default 2 is used if a language file exists, and without the
// file the built-in 0 is used. A stored "0" gives 0. Text that is not a number, a value beyond 16
// bits such as 70000, and an ID the file has no column for such as 9 all fall back to 0. A stored
// 3 is honoured only when the file exists.
INSTANTIATE_TEST_SUITE_P(Table, StartUpLanguage,
                         ::testing::Values(LanguageCase{nullptr, true, 2, "Quit"},   // default 2
                                           LanguageCase{nullptr, false, 0, "Beenden"}, // no file: built in
                                           LanguageCase{"0", true, 0, "Beenden"},
                                           LanguageCase{"abc", true, 0, "Beenden"}, // not a number
                                           LanguageCase{"70000", true, 0, "Beenden"}, // beyond 16 bits
                                           LanguageCase{"3", true, 3, "Quitter"},
                                           LanguageCase{"3", false, 0, "Beenden"},
                                           LanguageCase{"9", true, 0, "Beenden"})); // no such column

// The stored option text, or none, and whether the two customer buttons should show.
struct CustomerCase {
    const char* stored;
    bool visible;
};

class StartUpCustomerOption : public MainWindowTest, public ::testing::WithParamInterface<CustomerCase> { };

TEST_P(StartUpCustomerOption, ShowsTheCustomerButtonsOnlyForOne)
{
    if (GetParam().stored)
        QSettings().setValue(QStringLiteral("Options/Pendrel"), QString::fromLatin1(GetParam().stored));
    frmMain& w = startedWindow();
    // isHidden reads the widget's own hidden flag, whether or not its window is on screen.
    EXPECT_EQ(!w.ui.cmdStatus->isHidden(), GetParam().visible);
    EXPECT_EQ(!w.ui.cmdTest2->isHidden(), GetParam().visible);
}

// Only text that reads as the number 1 shows the buttons. " 1 " counts because surrounding spaces
// are ignored; "0", "2", "yes" and a missing key do not.
INSTANTIATE_TEST_SUITE_P(Table, StartUpCustomerOption,
                         ::testing::Values(CustomerCase{"1", true}, CustomerCase{" 1 ", true},
                                           CustomerCase{"0", false}, CustomerCase{"2", false},
                                           CustomerCase{"yes", false}, CustomerCase{nullptr, false}));

TEST_F(MainWindowTest, StartUpReadsTheRecentFilesAndOffersThoseThatExist)
{
    // a.dkp and c.dkp exist on disk and gone.dkp does not. Slot 7 names a path outside the program
    // folder, and slots 3 to 6, 8 and 9 stay unset.
    writeProgramFile(QStringLiteral("a.dkp"), "x");
    writeProgramFile(QStringLiteral("c.dkp"), "x");
    QSettings s;
    s.setValue(QStringLiteral("RecentFileList/0"), programFile(QStringLiteral("a.dkp")));
    s.setValue(QStringLiteral("RecentFileList/1"), programFile(QStringLiteral("gone.dkp")));
    s.setValue(QStringLiteral("RecentFileList/2"), programFile(QStringLiteral("c.dkp")));
    s.setValue(QStringLiteral("RecentFileList/7"), QStringLiteral("/seven.dkp"));
    s.sync();

    frmMain& w = startedWindow();

    // RecentFiles keeps every stored entry, whether or not its file exists, and unset slots read
    // empty.
    EXPECT_EQ(w.RecentFiles.entries[0], programFile(QStringLiteral("a.dkp")));
    EXPECT_EQ(w.RecentFiles.entries[1], programFile(QStringLiteral("gone.dkp")));
    EXPECT_EQ(w.RecentFiles.entries[7], QStringLiteral("/seven.dkp"));
    EXPECT_TRUE(w.RecentFiles.entries[9].isEmpty());
    // Each menu item stands at its entry's place.
    const auto& items = w.ui.mnuRecentFileList;
    // Menu item k stands for entry k. Item 0 shows a.dkp's path compacted to 50 characters, item 1
    // is hidden because gone.dkp is missing, and item 2 shows c.dkp.
    EXPECT_TRUE(items[0]->isVisible() && items[0]->isEnabled());
    EXPECT_EQ(items[0]->text(), CompactPath(programFile(QStringLiteral("a.dkp")), 50));
    EXPECT_FALSE(items[1]->isVisible());
    EXPECT_TRUE(items[2]->isVisible());
    // Slot 3 was never stored, so its item is hidden too.
    EXPECT_FALSE(items[3]->isVisible());
}

TEST_F(MainWindowTest, AnEmptyRecentListKeepsTheFirstMenuItemButDisabled)
{
    frmMain& w = startedWindow();
    // With no entries at all, item 0 stays visible as an empty, disabled placeholder and items 1
    // to 4 are hidden.
    EXPECT_TRUE(w.ui.mnuRecentFileList[0]->isVisible());
    EXPECT_FALSE(w.ui.mnuRecentFileList[0]->isEnabled());
    EXPECT_TRUE(w.ui.mnuRecentFileList[0]->text().isEmpty());
    for (int k = 1; k < 5; ++k)
        EXPECT_FALSE(w.ui.mnuRecentFileList[static_cast<std::size_t>(k)]->isVisible());
}

struct ScreenCase {
    int width, height;
    bool asked;
};

class StartUpScreen : public MainWindowTest, public ::testing::WithParamInterface<ScreenCase> { };

TEST_P(StartUpScreen, AsksOnlyWhenTheScreenIsBothNarrowAndLow)
{
    // screen sets the size the window sees during startUp.
    screen = QSize(GetParam().width, GetParam().height);
    prompter.answers = {MsgAnswer::No};
    frmMain& w = makeWindow();
    EXPECT_TRUE(w.startUp());
    EXPECT_EQ(prompter.messages.size(), GetParam().asked ? 1 : 0);
}

// The question comes only when the width is below 1024 and the height below 768. 1023x767 asks,
// but 1024x767 and 1023x768 do not, and neither does 800x1024, which is narrow but tall enough.
INSTANTIATE_TEST_SUITE_P(Table, StartUpScreen,
                         ::testing::Values(ScreenCase{800, 600, true}, ScreenCase{1023, 767, true},
                                           ScreenCase{1024, 767, false}, ScreenCase{1023, 768, false},
                                           ScreenCase{1280, 720, false}, ScreenCase{800, 1024, false}));

TEST_F(MainWindowTest, SmallScreenQuestionYesEndsBeforeAnythingIsWritten)
{
    screen = QSize(800, 600);
    prompter.answers = {MsgAnswer::Yes};
    frmMain& w = makeWindow();

    // Yes ends start-up at once, and startUp reports it by returning false.
    EXPECT_FALSE(w.startUp());

    ASSERT_EQ(prompter.messages.size(), 1);
    const Message& m = prompter.messages[0];
    EXPECT_EQ(m.text, QStringLiteral("Die Bildschirmauflösung ist zu klein !\r\nMin. 1024 x 768\r\nAnwendung beenden ?"));
    EXPECT_EQ(m.icon, MsgIcon::Question);
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_TRUE(m.title.isEmpty()); // the program's name
    // No key at all proves that the question comes before every settings write, defaults included.
    EXPECT_TRUE(QSettings().allKeys().isEmpty());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(autoSaves, 0);
}

TEST_F(MainWindowTest, SmallScreenQuestionNoStartsNormally)
{
    screen = QSize(800, 600);
    prompter.answers = {MsgAnswer::No};
    frmMain& w = makeWindow();
    ASSERT_TRUE(w.startUp());
    // No carries on with a normal start: the lists are filled and the connection-dependent
    // controls stay off.
    EXPECT_EQ(w.ui.Combo2->count(), 5);
    EXPECT_FALSE(w.ui.cmdDalvoRefreshAll->isEnabled());
}

// Everything is left dirty first: a modified project, non-zero selections, an open link, a mapped
// port, and busy flags set on the window. This shows that startUp resets all of them.
TEST_F(MainWindowTest, EndStateAfterStartUp)
{
    ProjectState& state = projectState();
    state.ProjectModified = true;
    state.SelectedMacroIndex = 7;
    state.SelectedKnxFunction = 3;
    // kPortsEnvVar maps COM2 to a device path, while COM5 is added with no mapping.
    qputenv(kPortsEnvVar, "COM2=/dev/ttyUSB0");
    ports.addDevice(QStringLiteral("COM2"));
    ports.addDevice(QStringLiteral("COM5"));
    openLink();

    frmMain& w = makeWindow();
    w.mTransferBusy = true;
    w.mFactoryBusy = true;
    ASSERT_TRUE(w.startUp());

    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_FALSE(state.ProjectModified);
    EXPECT_EQ(state.SelectedIrIndex + state.SelectedUserCmdIndex + state.SelectedMacroIndex + state.SelectedKnxFunction, 0);
    EXPECT_FALSE(w.mTransferBusy || w.mFactoryBusy || w.mSuppressEvents);
    EXPECT_FALSE(linkOpen());                                    // the link starts closed
    // The project data hold a new project's defaults, whose first COM code is '9'.
    EXPECT_EQ(state.ProjectData.SerialSettings.ComCodes[0], '9'); // a new project
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" TALVERO Ordel"));
    EXPECT_EQ(w.ui.lblVersionInfo->text(), QStringLiteral("Version ") + QStringLiteral(ORDEL_VERSION));

    // Port-setting lists: fixed entries with the module's codes, entry 0 shown.
    const QStringList baud = {QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                              QStringLiteral("57600"), QStringLiteral("4800")};
    const QStringList parity = {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even"),
                                QStringLiteral("Mark"), QStringLiteral("Space")};
    const std::vector<std::pair<QComboBox*, QStringList>> lists = {
        {w.ui.Combo2, baud}, {w.ui.Combo3, parity}, {w.ui.Combo5, baud},
        {w.ui.Combo6, parity}, {w.ui.Combo7, baud}, {w.ui.Combo8, parity}};
    for (const auto& [list, texts] : lists) {
        SCOPED_TRACE(list->objectName().toStdString());
        ASSERT_EQ(list->count(), 5);
        EXPECT_EQ(list->currentIndex(), 0);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(list->itemText(k), texts[k]);
            // An item's data is the Unicode value of its text's first character: "19200" gives '1'
            // = 49 and "Space" gives 'S' = 83.
            EXPECT_EQ(list->itemData(k).toInt(), texts[k].at(0).unicode());
        }
    }
    EXPECT_EQ(w.ui.Combo2->itemData(1).toInt(), 49);
    EXPECT_EQ(w.ui.Combo3->itemData(4).toInt(), 83);

    // Lock-time lists: 0 to 60 seconds, the new project's 0 s chosen.
    for (QComboBox* list : w.ui.cmbDelayRelay) {
        // 61 entries for 0 to 60 inclusive. Entry k carries k as its data, and its text is the
        // number with four leading spaces and " sek".
        ASSERT_EQ(list->count(), 61);
        EXPECT_EQ(list->itemText(0), QStringLiteral("    0 sek"));
        EXPECT_EQ(list->itemText(60), QStringLiteral("    60 sek"));
        EXPECT_EQ(list->itemData(42).toInt(), 42);
        EXPECT_EQ(list->currentIndex(), 0);
    }

    // PC ports 1 to 8, the first selected; COM1 was the module link's and
    // is free again. A port shows its device where it has one.
    PanelList& pcPorts = w.portPanel().Combo1();
    // Eight PC ports. A port without a device reads "----" in both views. COM2's device shows in
    // brackets in the combo but not in the panel's text, and COM5 shows bare.
    ASSERT_EQ(w.ui.Combo1->count(), 8);
    EXPECT_EQ(pcPorts.text(0), QStringLiteral("COM1:"));
    EXPECT_EQ(pcPorts.text(1), QStringLiteral("COM2:"));
    EXPECT_EQ(w.ui.Combo1->itemText(1), QStringLiteral("COM2 (/dev/ttyUSB0)"));
    EXPECT_EQ(pcPorts.text(2), QStringLiteral("----"));
    EXPECT_EQ(w.ui.Combo1->itemText(2), QStringLiteral("----"));
    EXPECT_EQ(pcPorts.text(4), QStringLiteral("COM5:"));
    EXPECT_EQ(w.ui.Combo1->itemText(4), QStringLiteral("COM5"));
    EXPECT_EQ(w.ui.Combo1->currentIndex(), 0);
    // The narrow box shows the port readably, never a path cut in the
    // middle; the whole entry stays in the list and the tooltip.
    w.portPanel().Combo1().setCurrentIndex(1);
    // The box may show the full entry, the entry with its path cut to the last part, or the bare
    // port, as long as it fits the box's text width. The tooltip always keeps the whole entry.
    const QString shown = w.ui.Combo1->shownText();
    EXPECT_TRUE(QStringList({QStringLiteral("COM2 (/dev/ttyUSB0)"), QStringLiteral("COM2 (ttyUSB0)"),
                             QStringLiteral("COM2")})
                    .contains(shown))
        << shown.toStdString();
    EXPECT_LE(w.ui.Combo1->fontMetrics().horizontalAdvance(shown), w.ui.Combo1->textWidth());
    EXPECT_EQ(w.ui.Combo1->toolTip(), QStringLiteral("COM2 (/dev/ttyUSB0)"));
    w.portPanel().Combo1().setCurrentIndex(4);
    // An entry with no device needs no shortening, so it is shown as it is.
    EXPECT_EQ(w.ui.Combo1->shownText(), QStringLiteral("COM5"));
    w.portPanel().Combo1().setCurrentIndex(0);

    // The connection-dependent controls are off, the link panel closed.
    for (QWidget* c : std::initializer_list<QWidget*>{w.ui.cmdDalvoRefreshAll, w.ui.Combo5, w.ui.Combo6, w.ui.Combo7,
                                                      w.ui.Combo8, w.ui.cmdReset, w.ui.chkFastTransfer,
                                                      w.ui.cmdPortClose, w.ui.cmdDalvoRefreshStop})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w.ui.cmdSearchCom->isEnabled());
    // Without a link, the disabled image shows and the enabled one is hidden, and the label takes
    // the system grey-text colour.
    EXPECT_FALSE(w.ui.imgDalvoRefreshAllDisabled->isHidden());
    EXPECT_TRUE(w.ui.imgDalvoRefreshAll->isHidden());
    EXPECT_EQ(w.ui.lblDalvoRefreshAll->palette().color(QPalette::WindowText), colorFromOle(sysColor::GrayText));
    // The closed-port image shows in place of the open one.
    EXPECT_TRUE(w.ui.imgComOpen->isHidden());
    EXPECT_FALSE(w.ui.imgComClose->isHidden());
    EXPECT_TRUE(w.ui.cmdStatus->isHidden());

    // The language menu reads "Default" without a language file.
    for (QAction* item : w.ui.mnuLanguageList)
        EXPECT_EQ(item->text(), QStringLiteral("Default"));
}

// The text to parse and its expected value, or nullopt when the text must be rejected.
struct Int16Case {
    const char* text;
    std::optional<int16_t> value;
};

class SettingNumbers : public ::testing::TestWithParam<Int16Case> { };

TEST_P(SettingNumbers, AreSixteenBitDecimalsOrNothing)
{
    EXPECT_EQ(parseInt16(QString::fromLatin1(GetParam().text)), GetParam().value);
}

// Surrounding spaces and a single sign are accepted. Values outside -32768 to 32767, empty text,
// trailing letters, a hex prefix, two signs and a space after the sign all give nullopt.
INSTANTIATE_TEST_SUITE_P(Table, SettingNumbers,
                         ::testing::Values(Int16Case{"3", 3}, Int16Case{" 3 ", 3}, Int16Case{"+3", 3},
                                           Int16Case{"-1", -1}, Int16Case{"32767", 32767},
                                           Int16Case{"-32768", -32768}, Int16Case{"32768", std::nullopt},
                                           Int16Case{"", std::nullopt}, Int16Case{"abc", std::nullopt},
                                           Int16Case{"3x", std::nullopt}, Int16Case{"0x10", std::nullopt},
                                           Int16Case{"+-3", std::nullopt}, Int16Case{"- 3", std::nullopt}));

} // namespace
