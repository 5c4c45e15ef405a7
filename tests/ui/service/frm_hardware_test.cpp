/*
 * Tests the hardware view, which shows hex pages of the read image and of the write image built
 * when the view opens. It also covers the section buttons and scroll bars that move the two views,
 * the file information, the customer switch stored in QSettings, the run-state strip and bus
 * address panel, and READ/WRITE exchanges with a simulated module. A page is 256 bytes shown as 16
 * lines of 16 bytes, and each scroll bar's value is the page's high address byte, so value 127
 * shows 0x7F00 to 0x7FFF. Each test clears the settings, the project state and the link state
 * before and after it runs. It then applies new-project defaults and opens the view through
 * openView.
 */
#include "app/picture_label.h"
#include "link/com_port.h"
#include "link/link_state.h"
#include "model/eeprom_builder.h"
#include "model/new_project_defaults.h"
#include "model/project_state.h"
#include "service/frm_hardware.h"
#include "service/run_state_strip.h"
#include "sim/simulated_link.h"
#include "support/fake_prompter.h"
#include "support/window_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::test;

namespace {

class HardwareView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing the settings keeps an "Options/Pendrel" value stored by another test from
        // ticking the customer switch.
        QSettings().clear();
        resetProjectState();
        resetLinkState();
        NewProjectDefaults(projectState());
    }
    void TearDown() override
    {
        view.reset();
        resetProjectState();
        resetLinkState();
        QSettings().clear();
    }

    frmHardware& openView()
    {
        // The callback records each visibility the view asks for, so tests can see when the
        // customer buttons were switched and to what.
        view = std::make_unique<frmHardware>(projectState(), [this](bool visible) { customerButtons << visible; });
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return *view;
    }

    // A click on the scroll bar's arrow at its lower end: one page on.
    static void nextPage(QScrollBar* bar) { clickAt(bar, QPoint(bar->width() / 2, bar->height() - 4)); }

    // Split on \n, a page of 16 lines that ends in a line break gives 17 entries, the last one
    // empty.
    static QStringList lines(const QPlainTextEdit* box) { return box->toPlainText().split(u'\n'); }

    FakePrompter prompter;
    QList<bool> customerButtons;
    std::unique_ptr<frmHardware> view;
};

TEST_F(HardwareView, ShowsTheReadImageAndTheWriteImageBuiltAtOpening)
{
    ProjectState& state = projectState();
    // Bytes 0 and 1 differ from the 0xFF fill on page 0, and 127 * 256 + 255 = 0x7FFF is the last
    // byte of the last page.
    state.ReadImage.bytes.fill(0xFF);
    state.ReadImage.bytes[0] = 0x41;
    state.ReadImage.bytes[1] = 0x0D;
    state.ReadImage.bytes[127 * 256 + 255] = 0x7E;
    state.ProjectData.MacroRecord[0].Name = "Kino";
    state.WriteImage.bytes.fill(0x55);
    ProjectData copy = state.ProjectData;
    EepromImage built;
    // The image is built from a copy of the project data. Because WriteImage starts filled with
    // 0x55, the equality after opening shows that the view rebuilt it.
    ASSERT_TRUE(BuildEepromImage(copy, built));

    frmHardware& v = openView();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Hardware"));
    EXPECT_EQ(state.WriteImage, built);
    EXPECT_EQ(v.Label1->text(), QStringLiteral("AddressHi:0x00"));
    EXPECT_EQ(v.Label2->text(), QStringLiteral("AddressHi:0x00"));
    const QStringList input = lines(v.txtEEPROM);
    EXPECT_EQ(input.size(), 17);
    // 16 bytes give 32 hex digits, "410D" and 28 F. In the text column 0x41 shows as 'A', 0x0D as
    // '|' and each 0xFF as 'ÿ', which makes 2 + 14 characters.
    EXPECT_EQ(input[0],
              QStringLiteral("0x0000: 410D") + QString(28, u'F') + QStringLiteral(" A|") + QString(14, u'ÿ'));
    EXPECT_TRUE(lines(v.txtApp)[15].startsWith(QStringLiteral("0x00F0: ")));

    // The macro names stand at the start of the macros' application data.
    clickAt(v.cmdGoto[6]);
    // Section 6 starts at page 124. Its first line's text column ends with "Kino" followed by 12
    // blanks, filling the 16 characters.
    EXPECT_TRUE(lines(v.txtApp)[0].endsWith(QStringLiteral(" Kino") + QString(12, u' ')));

    // The last page: three pages on.
    for (int k = 0; k < 3; ++k)
        nextPage(v.VSEEPROM);
    // From page 124, three clicks on the lower arrow reach page 127, the last one.
    EXPECT_EQ(v.VSEEPROM->value(), 127);
    EXPECT_EQ(v.Label1->text(), QStringLiteral("AddressHi:0x7F"));
    const QStringList last = lines(v.txtEEPROM);
    for (int j = 0; j < 16; ++j)
        EXPECT_TRUE(last[j].startsWith(QStringLiteral("0x7F%1").arg(QString::number(j, 16).toUpper()) + u'0'));
    // Byte 0x7FFE is still 0xFF and 0x7FFF is 0x7E, which the text column shows as '~' after 15
    // 'ÿ'.
    EXPECT_TRUE(last[15].endsWith(QStringLiteral("FF7E ") + QString(15, u'ÿ') + u'~'));
    // Without "sync scroll" the other view stays where it was.
    EXPECT_EQ(v.VSApp->value(), 124);

    // A page shown again reads the image as it is now.
    state.ReadImage.bytes[127 * 256] = 0x42;
    // Command2 puts the read view on the application view's page (124 here). Three more clicks
    // return it to page 127, which is drawn again from the changed image.
    clickAt(v.Command2);
    nextPage(v.VSEEPROM);
    nextPage(v.VSEEPROM);
    nextPage(v.VSEEPROM);
    EXPECT_TRUE(lines(v.txtEEPROM)[0].startsWith(QStringLiteral("0x7F00: 42FF")));
}

TEST_F(HardwareView, SectionButtonsMoveBothViews)
{
    frmHardware& v = openView();
    // The first page of each of the seven sections. The buttons are visited out of order, so each
    // jump is shown not to depend on where the bars stood before.
    const int firstPage[7] = {0, 96, 102, 110, 112, 118, 124};
    for (int i : {3, 0, 6, 1, 5, 2, 4}) {
        clickAt(v.cmdGoto[i]);
        EXPECT_EQ(v.VSEEPROM->value(), firstPage[i]) << i;
        EXPECT_EQ(v.VSApp->value(), firstPage[i]) << i;
    }
    clickAt(v.cmdGoto[3]);
    // Page 110 is 0x6E, so both labels and both views start at address 0x6E00.
    EXPECT_EQ(v.Label1->text(), QStringLiteral("AddressHi:0x6E"));
    EXPECT_EQ(v.Label2->text(), QStringLiteral("AddressHi:0x6E"));
    EXPECT_TRUE(lines(v.txtApp)[0].startsWith(QStringLiteral("0x6E00:")));
    EXPECT_TRUE(lines(v.txtEEPROM)[15].startsWith(QStringLiteral("0x6EF0:")));
}

TEST_F(HardwareView, SyncScrollKeepsBothViewsOnOnePage)
{
    frmHardware& v = openView();
    // Check1 is the sync-scroll box: with it ticked, paging one bar moves the other to the same
    // page.
    clickAt(v.Check1);
    ASSERT_TRUE(v.Check1->isChecked());
    for (int k = 0; k < 5; ++k)
        nextPage(v.VSApp);
    EXPECT_EQ(v.VSApp->value(), 5);
    EXPECT_EQ(v.VSEEPROM->value(), 5);
    EXPECT_EQ(v.Label1->text(), QStringLiteral("AddressHi:0x05"));
    EXPECT_EQ(v.Label2->text(), QStringLiteral("AddressHi:0x05"));

    // Unticked, each view goes its own way until a copy button joins them.
    clickAt(v.Check1);
    nextPage(v.VSEEPROM);
    EXPECT_EQ(v.VSApp->value(), 5);
    // Unticked, paging the read view took it to 6 while the application view stayed at 5. Command1
    // copies the read view's page to the application view, and Command2 copies the other way (7).
    clickAt(v.Command1);
    EXPECT_EQ(v.VSApp->value(), 6);
    EXPECT_EQ(v.Label2->text(), QStringLiteral("AddressHi:0x06"));
    nextPage(v.VSApp);
    clickAt(v.Command2);
    EXPECT_EQ(v.VSEEPROM->value(), 7);
}

TEST_F(HardwareView, FileInformationOfTheLoadedFile)
{
    ProjectState& state = projectState();
    // The header and device values are set before the view opens, and the view shows them as they
    // are at opening. The CRC comes out as eight uppercase hex digits without "0x".
    state.ProjectHeader.Version = 2;
    state.ProjectHeader.SaveTime = "20240131120502";
    state.ProjectHeader.Crc32 = 0x1234ABCD;
    state.FileDeviceInfo.ModulePort = 2;
    state.FileDeviceInfo.FirmwareDate = "12.03.21";
    state.ProjectData.DeviceInfo.I2cFlags[7] = 1;
    frmHardware& v = openView();
    const QStringList info = lines(v.txtFileinfo);
    EXPECT_EQ(info.mid(0, 6), (QStringList{"FileVersion:2", "FileDate:20240131120502", "FileCRC32:1234ABCD",
                                           "Hardware", "COMID:2", "FirmwareDate:12.03.21"}));
    // The eight I2C flags are written in index order, so flag 7 set gives "00000001".
    EXPECT_EQ(info[8], QStringLiteral("I2CBus:00000001"));
    EXPECT_EQ(info[9], QStringLiteral("Intern EEPROM:"));
    EXPECT_EQ(info.size(), 10 + 16 + 1);
}

TEST_F(HardwareView, TheCustomerSwitchShowsTheButtonsAndIsStoredOnClose)
{
    frmHardware& v = openView();
    EXPECT_FALSE(v.chkPendrel->isChecked());
    EXPECT_TRUE(customerButtons.isEmpty());
    clickAt(v.chkPendrel);
    // The click reports the new visibility at once, but the setting is written only when the view
    // closes.
    EXPECT_EQ(customerButtons, QList<bool>{true});
    // Nothing is stored before the view closes.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Options/Pendrel")));
    v.close();
    EXPECT_EQ(QSettings().value(QStringLiteral("Options/Pendrel")).toString(), QStringLiteral("1"));

    customerButtons.clear();
    frmHardware& again = openView();
    EXPECT_TRUE(again.chkPendrel->isChecked());
    // Reopening with "1" stored ticks the switch and reports true straight away.
    EXPECT_EQ(customerButtons, QList<bool>{true});
    clickAt(again.chkPendrel);
    EXPECT_EQ(customerButtons, (QList<bool>{true, false}));
    again.close();
    EXPECT_EQ(QSettings().value(QStringLiteral("Options/Pendrel")).toString(), QStringLiteral("0"));

    // A stored value other than "1", here "ja", leaves the switch unticked.
    QSettings().setValue(QStringLiteral("Options/Pendrel"), QStringLiteral("ja"));
    EXPECT_FALSE(openView().chkPendrel->isChecked());
}

TEST_F(HardwareView, SquaresUnderThePointer)
{
    struct Point {
        int x, y, square;
    };
    // From the cases: squares are 22 pixels wide from x = 0, and the strip is 22 pixels high (y =
    // 22 is outside). x = 109 is still square 4 but 110 is in none, and 120 is square 5. x = 742
    // is square 31 and 764 lies past the last square.
    for (const Point& p : {Point{0, 0, 0}, Point{21, 21, 0}, Point{22, 5, 1}, Point{109, 5, 4}, Point{110, 5, -1},
                           Point{120, 5, 5}, Point{10, 22, -1}, Point{742, 3, 31}, Point{764, 3, -1}})
        EXPECT_EQ(RunStateStrip::squareAt(p.x, p.y), p.square) << p.x << "," << p.y;
}

// The variant panel lies below the window's area, so no user reaches it;
// its handlers are called as its controls would call them.
TEST_F(HardwareView, VariantPanelEditsAddressAndRunStatesWithoutMarkingTheProject)
{
    PendrelSettings& pendrel = projectState().ProjectData.PendrelSettings;
    pendrel.BusAddress = 0x1F;
    pendrel.MacroRunState[1] = '2';
    pendrel.MacroRunState[2] = 'x';
    pendrel.VgaChannel = 3;
    projectState().ProjectData.MacroRecord[2].Name = " Kino ";
    frmHardware& v = openView();
    // The panel's top lies below the window's height, which is why its handlers are called
    // directly.
    EXPECT_GT(v.Frame4->y(), v.height());

    // One entry per bus address 0 to 255, each written as three decimal digits and then 0x with
    // two hex digits. Address 0x1F (31) is selected from the project.
    ASSERT_EQ(v.Combo1->count(), 256);
    EXPECT_EQ(v.Combo1->itemText(0), QStringLiteral("000 0x00"));
    EXPECT_EQ(v.Combo1->itemText(255), QStringLiteral("255 0xFF"));
    EXPECT_EQ(v.Combo1->currentText(), QStringLiteral("031 0x1F"));
    EXPECT_EQ(v.Label17->text(), QStringLiteral("VGAChannel3 HDMIChannel0"));
    // Choosing an entry writes the address into the project at once.
    v.Combo1->setCurrentIndex(200);
    EXPECT_EQ(pendrel.BusAddress, 200);

    // Drawing puts every state that is none of "0", "1", "2" to "0".
    EXPECT_EQ(pendrel.MacroRunState[2], '0');
    // The 'x' at index 2 was turned into '0' when the strip was drawn, while the '2' at index 1
    // was kept.
    EXPECT_EQ(pendrel.MacroRunState[0], '0');
    EXPECT_EQ(v.Picture1->state(1), '2');
    const int y = 10;
    const int x1 = RunStateStrip::squareLeft(1) + 5;
    const int x0 = RunStateStrip::squareLeft(0) + 5;
    // Clicks traced here: '0' goes to '1', a second click turns '1' back to '0', and a '2' clicked
    // becomes '0'.
    v.Picture1MouseDown(x0, y);
    EXPECT_EQ(pendrel.MacroRunState[0], '1');
    EXPECT_EQ(v.Picture1->state(0), '1');
    v.Picture1MouseDown(x0, y);
    v.Picture1MouseDown(x1, y);
    EXPECT_EQ(pendrel.MacroRunState[0], '0');
    EXPECT_EQ(pendrel.MacroRunState[1], '0');

    v.Picture1MouseMove(RunStateStrip::squareLeft(2) + 3, y);
    // The hover text gives the 1-based macro number and the name with its blanks trimmed. Below
    // the strip (y = 30) the text is cleared.
    EXPECT_EQ(v.lblMacroInfo->text(), QStringLiteral("Macro3 Kino"));
    v.Picture1MouseMove(RunStateStrip::squareLeft(2) + 3, 30);
    EXPECT_EQ(v.lblMacroInfo->text(), QString());

    // Answers are used in order: Yes for Label14's question, which sets all 32 states to '1', and
    // then No for Label13, which leaves state 5 at '1'.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No};
    v.Label14Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Alles auf 'wurde ausgeführt' setzen ?")});
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pendrel.MacroRunState.data()), 32), QByteArray(32, '1'));
    v.Label13Click();
    EXPECT_EQ(pendrel.MacroRunState[5], '1');
    // None of these panel edits marks the project as modified.
    EXPECT_FALSE(projectState().ProjectModified);
}

TEST_F(HardwareView, ExchangeNeedsAnOpenLinkToTheCustomerVariant)
{
    frmHardware& v = openView();
    // With the port closed, READ only warns. Both buttons are enabled again afterwards.
    v.cmdReadClick();
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("Schnittstelle geschlossen.\r\nKeine aktive RS232-verbindung zum Modul !")});
    EXPECT_TRUE(v.cmdRead->isEnabled());
    EXPECT_TRUE(v.cmdWrite->isEnabled());

    sim::SimulatedLink link;
    QString parity = QStringLiteral("N");
    ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
    prompter.messages.clear();
    // The port is open, but the link state does not mark the customer variant, so WRITE warns and
    // sends nothing to the module.
    v.cmdWriteClick();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Keine Pendrel-Modul !")});
    EXPECT_TRUE(link.module.commandTexts().isEmpty());

    // The customer variant: READ takes the module's state, WRITE sends the project's.
    link.module.state().customerVariant = true;
    link.module.state().customer.busAddress = 0x2A;
    link.module.state().customer.runStates = QByteArray("012") + QByteArray(29, '0');
    linkState().PendrelVariant = true;
    prompter.messages.clear();
    // READ polls the module and copies its address and run states into the project, the address
    // list and the strip.
    v.cmdReadClick();
    PendrelSettings& pendrel = projectState().ProjectData.PendrelSettings;
    EXPECT_EQ(pendrel.BusAddress, 0x2A);
    EXPECT_EQ(v.Combo1->currentIndex(), 0x2A);
    EXPECT_EQ(v.Picture1->state(2), '2');
    EXPECT_TRUE(v.lblWait->isHidden());

    pendrel.BusAddress = 0x1F;
    v.Check2->setChecked(false);
    // With Check2 off, WRITE sends only the address as two hex digits. With Check2 on, it sends
    // the address again and then "PXIS" followed by all 32 state characters.
    v.cmdWriteClick();
    v.Check2->setChecked(true);
    v.cmdWriteClick();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(link.module.commandTexts(),
              (QList<QByteArray>{"PXIM??", "PXIA1F", "PXIA1F", "PXIS" + QByteArray("012") + QByteArray(29, '0')}));
    EXPECT_TRUE(v.cmdRead->isEnabled() && v.cmdWrite->isEnabled());
    // The view is destroyed here, while the local simulated link still exists.
    view.reset();
}

} // namespace
