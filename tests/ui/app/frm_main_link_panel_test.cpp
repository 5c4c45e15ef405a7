#include "main_window_fixture.h"

#include "app/locked_combo_box.h"
#include "app/picture_button.h"
#include "controls/ole_color.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace ordel;
using namespace ordel::test;

namespace {

TEST_F(MainWindowTest, PortListKeepsTheChosenPlaceAcrossRefills)
{
    frmMain& w = startedWindow();
    QComboBox* list = w.ui.Combo1;

    // No serial port at all: eight "----", the first selected.
    EXPECT_EQ(list->count(), 8);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(list->itemText(k), QStringLiteral("----"));
    EXPECT_EQ(list->currentIndex(), 0);

    link.ports = {{1, {115200, {}}}, {3, {57600, QStringLiteral("COM3 (/dev/ttyACM0)")}}};
    w.FillComPortList(list);
    EXPECT_EQ(list->itemText(0), QStringLiteral("COM1:"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("COM3 (/dev/ttyACM0)"));
    EXPECT_EQ(list->itemData(3).toInt(), 0);
    list->setCurrentIndex(2);

    // Port 3 goes away: its place stays selected.
    link.ports.erase(3);
    w.FillComPortList(list);
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(list->currentText(), QStringLiteral("----"));

    // Nothing selected before: the first entry after.
    list->setCurrentIndex(-1);
    w.FillComPortList(list);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(w.cursor().shape() != Qt::WaitCursor);
}

TEST_F(MainWindowTest, PortListWithoutLinkProceduresShowsNoPort)
{
    frmMain& w = makeWindow();
    w.setLinkProcedures(nullptr);
    ASSERT_TRUE(w.startUp());
    EXPECT_EQ(w.ui.Combo1->count(), 8);
    EXPECT_EQ(w.ui.Combo1->findText(QStringLiteral("----")), 0);
    EXPECT_EQ(w.ui.Combo1->itemText(7), QStringLiteral("----"));
}

TEST_F(MainWindowTest, PcPortListsTakeNoChoiceFromTheUser)
{
    frmMain& w = startedWindow();
    w.show();
    for (LockedComboBox* list : {w.ui.Combo1, w.ui.Combo2, w.ui.Combo3}) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::mouseClick(list, Qt::LeftButton);
        EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
        EXPECT_TRUE(list->isEnabled());
    }
}

TEST_F(MainWindowTest, TransferControlsFollowTheLink)
{
    frmMain& w = startedWindow();
    const std::initializer_list<QWidget*> controls = {w.ui.cmdDalvoRefreshAll, w.ui.Combo5, w.ui.Combo6, w.ui.Combo7,
                                                      w.ui.Combo8, w.ui.cmdReset, w.ui.chkFastTransfer};
    for (bool enabled : {true, false, true}) {
        w.EnableTransferControls(enabled);
        for (QWidget* c : controls)
            EXPECT_EQ(c->isEnabled(), enabled) << c->objectName().toStdString();
        EXPECT_EQ(w.ui.imgDalvoRefreshAll->isHidden(), !enabled);
        EXPECT_EQ(w.ui.imgDalvoRefreshAllDisabled->isHidden(), enabled);
        EXPECT_EQ(w.ui.lblDalvoRefreshAll->palette().color(QPalette::WindowText),
                  enabled ? QColor(255, 0, 0) : colorFromOle(sysColor::GrayText));
    }
    // Project controls are not touched.
    EXPECT_TRUE(w.ui.cmdIREdit->isEnabled());
}

TEST_F(MainWindowTest, ProjectControlsSwitchTogether)
{
    frmMain& w = startedWindow();
    const std::vector<QWidget*> controls = {
        w.ui.cmdDalvoRefreshAll, w.ui.Combo5, w.ui.Combo6, w.ui.Combo7, w.ui.Combo8, w.ui.cmdReset,
        w.ui.chkFastTransfer, w.ui.cmdIREdit, w.ui.cmdUserCmdEdit, w.ui.cmdMacroEdit, w.ui.chkRelaylocked[0],
        w.ui.chkRelaylocked[1], w.ui.cmbDelayRelay[0], w.ui.cmbDelayRelay[3], w.ui.VSAdrArea, w.ui.VSAdrLine,
        w.ui.cmdEIBEdit, w.ui.cmdNew, w.ui.cmdLoadSave[0], w.ui.cmdRecentFileList, w.ui.cmdLoadSave[1],
        w.ui.CmdFileInfo, w.ui.chkEcho[0], w.ui.chkEcho[6], w.ui.cmdEditLAN};
    w.EnableProjectControls(false);
    for (QWidget* c : controls)
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // Not project controls: the info, test and quit buttons and the factory button.
    EXPECT_TRUE(w.ui.cmdInfo->isEnabled());
    EXPECT_TRUE(w.ui.CmdFactory->isEnabled());
    EXPECT_FALSE(w.ui.imgDalvoRefreshAllDisabled->isHidden()); // pictures unchanged
    w.EnableProjectControls(true);
    for (QWidget* c : controls)
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
}

TEST_F(MainWindowTest, PortCloseButtonShowsTheClosedStateThenClosesTheLink)
{
    frmMain& w = startedWindow();
    link.open = true;
    link.closes = 0;
    w.showLinkOpen();
    w.EnableTransferControls(true);
    w.ui.lblTransferWarn->show();

    // Ignored while a transfer runs.
    w.mTransferBusy = true;
    w.cmdPortCloseClick();
    EXPECT_TRUE(link.open);
    EXPECT_TRUE(w.ui.cmdPortClose->isEnabled());
    EXPECT_FALSE(w.ui.imgComOpen->isHidden());

    w.mTransferBusy = false;
    QTest::mouseClick(w.ui.cmdPortClose, Qt::LeftButton);
    EXPECT_FALSE(link.open);
    EXPECT_EQ(link.closes, 1);
    EXPECT_TRUE(w.ui.cmdSearchCom->isEnabled());
    EXPECT_FALSE(w.ui.cmdPortClose->isEnabled());
    EXPECT_TRUE(w.ui.imgComOpen->isHidden());
    EXPECT_FALSE(w.ui.imgComClose->isHidden());
    EXPECT_FALSE(w.ui.cmdDalvoRefreshAll->isEnabled());
    // The editors stay usable; the warning stays as it was.
    EXPECT_TRUE(w.ui.cmdIREdit->isEnabled());
    EXPECT_FALSE(w.ui.lblTransferWarn->isHidden());
}

TEST_F(MainWindowTest, LinkButtonsRunTheirProcedures)
{
    frmMain& w = startedWindow();
    w.EnableTransferControls(true);
    w.ui.cmdSearchCom->click();
    w.ui.cmdSearchStopCOM->click();
    w.ui.cmdDalvoRefreshAll->click();
    w.ui.CmdFactory->click();
    w.ui.cmdReset->click();
    EXPECT_EQ(link.searches, 1);
    EXPECT_EQ(link.stops, 1);
    EXPECT_EQ(link.transfers, 1);
    EXPECT_EQ(link.factories, 1);
    EXPECT_EQ(link.resets, 1);

    w.ui.cmdDalvoRefreshStop->setEnabled(true);
    w.ui.cmdDalvoRefreshStop->click();
    EXPECT_TRUE(w.mStopTransfer);
}

TEST_F(MainWindowTest, LinkOperationLocksEverythingThatCouldDisturbIt)
{
    frmMain& w = startedWindow();
    w.setCustomerButtonsVisible(true);
    const std::initializer_list<QWidget*> locked = {w.ui.cmdTest, w.ui.cmdInfo, w.ui.cmdTest2, w.ui.cmdStatus,
                                                    w.ui.cmdQuit};
    EXPECT_FALSE(w.linkOperationRunning());
    w.beginLinkOperation();
    EXPECT_TRUE(w.linkOperationRunning());
    for (QWidget* c : locked)
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w.ui.cmdSearchStopCOM->isEnabled()); // stopping stays possible
    EXPECT_TRUE(w.ui.CmdFactory->isEnabled());
    w.endLinkOperation();
    w.endLinkOperation(); // one end too many does no harm
    for (QWidget* c : locked)
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(w.linkOperationRunning());
}

} // namespace
