#include "app/frm_main.h"

#include "app/link_procedures.h"
#include "app/locked_combo_box.h"
#include "app/picture_button.h"
#include "controls/ole_color.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace ordel {

void frmMain::setLinkProcedures(LinkProcedures* link)
{
    link_ = link;
}

void frmMain::FillComPortList(QComboBox* list)
{
    if (!list)
        return;
    setBusyCursor(true);
    const int remembered = list->currentIndex();
    list->clear();
    for (int port = 1; port <= 8; ++port) {
        const PcPortEntry entry = link_ ? link_->probePcPort(port) : PcPortEntry{};
        if (entry.maxBaud > 0)
            list->addItem(entry.text.isEmpty() ? QStringLiteral("COM%1:").arg(port) : entry.text, entry.maxBaud);
        else
            list->addItem(QStringLiteral("----"), 0);
    }
    // The user's port is kept by its place in the list, even when that port
    // has gone meanwhile.
    list->setCurrentIndex(remembered >= 0 && remembered < list->count() ? remembered : 0);
    setBusyCursor(false);
}

void frmMain::EnableTransferControls(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui.cmdDalvoRefreshAll, ui.Combo5, ui.Combo6, ui.Combo7,
                                                       ui.Combo8, ui.cmdReset, ui.chkFastTransfer})
        w->setEnabled(enabled);
    // The two pictures lie on one spot: exactly one of them shows.
    ui.imgDalvoRefreshAllDisabled->setVisible(!enabled);
    ui.imgDalvoRefreshAll->setVisible(enabled);
    QPalette pal = ui.lblDalvoRefreshAll->palette();
    pal.setColor(QPalette::WindowText, enabled ? QColor(255, 0, 0) : colorFromOle(sysColor::GrayText));
    ui.lblDalvoRefreshAll->setPalette(pal);
}

void frmMain::EnableProjectControls(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui.cmdDalvoRefreshAll, ui.Combo5, ui.Combo6, ui.Combo7, ui.Combo8, ui.cmdReset, ui.chkFastTransfer,
             ui.cmdIREdit, ui.cmdUserCmdEdit, ui.cmdMacroEdit, ui.chkRelaylocked[0], ui.chkRelaylocked[1],
             ui.cmbDelayRelay[0], ui.cmbDelayRelay[1], ui.cmbDelayRelay[2], ui.cmbDelayRelay[3], ui.VSAdrArea,
             ui.VSAdrLine, ui.cmdEIBEdit, ui.cmdNew, ui.cmdLoadSave[0], ui.cmdRecentFileList, ui.cmdLoadSave[1],
             ui.CmdFileInfo})
        w->setEnabled(enabled);
    for (QWidget* container : {static_cast<QWidget*>(ui.Frame2RS232), static_cast<QWidget*>(ui.FrameTransfer),
                               ui.picOptions, static_cast<QWidget*>(ui.frameExp)})
        container->update();
    for (QToolButton* echo : ui.chkEcho)
        echo->setEnabled(enabled);
    ui.cmdEditLAN->setEnabled(enabled);
}

void frmMain::showLinkOpen()
{
    ui.cmdSearchCom->setEnabled(false);
    ui.cmdPortClose->setEnabled(true);
    ui.imgComOpen->show();
    ui.imgComClose->hide();
}

void frmMain::showLinkClosed()
{
    ui.cmdSearchCom->setEnabled(true);
    ui.cmdPortClose->setEnabled(false);
    ui.imgComOpen->hide();
    ui.imgComClose->show();
}

void frmMain::cmdPortCloseClick()
{
    if (mTransferBusy)
        return;
    // The window shows the closed state before the port goes.
    showLinkClosed();
    EnableTransferControls(false);
    if (link_)
        link_->closePort();
}

void frmMain::cmdDalvoRefreshStopClick()
{
    mStopTransfer = true;
}

void frmMain::setCustomerButtonsVisible(bool visible)
{
    ui.cmdStatus->setVisible(visible);
    ui.cmdTest2->setVisible(visible);
    ui.cmdStatus->update();
    ui.cmdTest2->update();
}

void frmMain::setBusyCursor(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void frmMain::beginLinkOperation()
{
    ++linkOperations_;
    applyLinkOperationLocks();
}

void frmMain::endLinkOperation()
{
    if (linkOperations_ > 0)
        --linkOperations_;
    applyLinkOperationLocks();
}

void frmMain::applyLinkOperationLocks()
{
    const bool idle = linkOperations_ == 0;
    for (QPushButton* b : {ui.cmdTest, ui.cmdInfo, ui.cmdTest2, ui.cmdStatus, ui.Command1, ui.cmdQuit})
        b->setEnabled(idle);
}

} // namespace ordel
