/*
 * Runs the port panel: it fills the COM port list, enables or disables groups of controls, and
 * closes the module link when the user asks or when the link was lost, showing the closed state
 * each time. Everything goes through PortPanelView and PanelList, and warnings go through
 * prompter. ShowLinkClosed is the one place that sets the closed-link look, and each close path
 * calls it together with ClosePort.
 */
#include "link/connection_controls.h"

#include "base/prompter.h"
#include "link/com_port.h"
#include "link/hardware_connection.h"
#include "link/link_state.h"
#include "link/port_binding.h"

namespace ordel {
namespace {

// Used as both the text and the data of every absent port's entry.
const QString kAbsentPort = QStringLiteral("----");

// Why a port that the list shows as absent cannot be used, when it is there
// at all.
QString portProblem(const QString& portText)
{
    // For "COM3:", this opens "COM3:9600,N,8,1" only to learn why the port is unusable. An open
    // that succeeds is closed at once and reports no problem.
    const int32_t handle = OpenComHandle(portText + QStringLiteral("9600,N,8,1"));
    if (handle != -1) {
        CloseComHandle(handle);
        return {};
    }
    const PortError error = lastPortError();
    // Only these kinds are reported, so a port number with no device behind it adds nothing to the
    // returned list.
    switch (error.kind) {
    case PortError::Kind::Busy:
    case PortError::Kind::Permission:
    case PortError::Kind::NotSerial:
    case PortError::Kind::Setup:
        return error.text.trimmed();
    default:
        return {};
    }
}

} // namespace

QStringList FillComPortList(PortPanelView& view, PanelList& list)
{
    // The busy cursor covers the slow probing of all kPcPortCount port numbers.
    view.setBusyCursor(true);
    const int selected = list.currentIndex();
    list.clear();
    QStringList problems;
    // Every number gets an entry, present or not, so the entry for COM n always sits at index n -
    // 1.
    for (int n = 1; n <= kPcPortCount; ++n) {
        const QString portText = QStringLiteral("COM%1:").arg(n);
        if (GetComMaxBaud(portText) > 0) {
            list.addItem(portText, comPortLabel(n));
        } else {
            list.addItem(kAbsentPort, kAbsentPort);
            const QString problem = portProblem(portText);
            if (!problem.isEmpty())
                problems << problem;
        }
    }
    // The choice is kept by its place, even when that port has gone.
    list.setCurrentIndex(selected >= 0 && selected < list.count() ? selected : 0);
    view.setBusyCursor(false);
    return problems;
}

void EnableProjectControls(PortPanelView& view, bool enabled)
{
    using C = PanelControl;
    for (C c : {C::cmdDalvoRefreshAll, C::Combo5, C::Combo6, C::Combo7, C::Combo8, C::cmdReset, C::chkFastTransfer,
                C::cmdIREdit, C::cmdUserCmdEdit, C::cmdMacroEdit, C::chkRelaylocked_0, C::chkRelaylocked_1,
                C::cmbDelayRelay_0, C::cmbDelayRelay_1, C::cmbDelayRelay_2, C::cmbDelayRelay_3, C::VSAdrArea,
                C::VSAdrLine, C::cmdEIBEdit, C::cmdNew, C::cmdLoadSave_0, C::cmdRecentFileList, C::cmdLoadSave_1,
                C::CmdFileInfo})
        view.setEnabled(c, enabled);
    for (C c : {C::Frame2RS232, C::FrameTransfer, C::picOptions, C::frameExp})
        view.repaint(c);
    for (C c : {C::chkEcho_0, C::chkEcho_1, C::chkEcho_2, C::chkEcho_3, C::chkEcho_4, C::chkEcho_5, C::chkEcho_6,
                C::cmdEditLAN})
        view.setEnabled(c, enabled);
}

void EnableTransferControls(PortPanelView& view, bool enabled)
{
    using C = PanelControl;
    for (C c : {C::cmdDalvoRefreshAll, C::Combo5, C::Combo6, C::Combo7, C::Combo8, C::cmdReset, C::chkFastTransfer})
        view.setEnabled(c, enabled);
    if (enabled) {
        // In the enabled case, cmdDalvoRefreshAll is set once more after the loop. The two images
        // swap and the label's colour follows the state.
        view.setEnabled(C::cmdDalvoRefreshAll, true);
        view.setVisible(C::imgDalvoRefreshAllDisabled, false);
        view.setVisible(C::imgDalvoRefreshAll, true);
        view.setForeColour(C::lblDalvoRefreshAll, PanelColour::Red);
    } else {
        view.setVisible(C::imgDalvoRefreshAllDisabled, true);
        view.setEnabled(C::cmdDalvoRefreshAll, false);
        view.setVisible(C::imgDalvoRefreshAll, false);
        view.setForeColour(C::lblDalvoRefreshAll, PanelColour::GrayText);
    }
}

void cmdPortCloseClick(PortPanelView& view)
{
    // The factory procedure works on the link as much as a transfer does.
    if (view.mTransferBusy() || view.mFactoryBusy())
        return;
    // The view shows the link as closed before the port itself is closed.
    ShowLinkClosed(view);
    ClosePort();
}

void ShowLinkClosed(PortPanelView& view)
{
    view.setEnabled(PanelControl::cmdSearchCom, true);
    view.setEnabled(PanelControl::cmdPortClose, false);
    view.setVisible(PanelControl::imgComOpen, false);
    view.setVisible(PanelControl::imgComClose, true);
    EnableTransferControls(view, false);
}

bool reportModuleLinkLost(PortPanelView& view)
{
    LinkState& s = linkState();
    if (!s.moduleLinkLost)
        return false;
    // The flag is cleared first, so each loss is reported only once.
    s.moduleLinkLost = false;
    ClosePort();
    ShowLinkClosed(view);
    prompter().warn(connectionLostText());
    return true;
}

void warnConnectionLost(PortPanelView& view)
{
    // The user is warned once in either case: by reportModuleLinkLost when the link was marked
    // lost, otherwise here.
    if (!reportModuleLinkLost(view))
        prompter().warn(connectionLostText());
}

void cmdSearchStopCOMClick()
{
    // This only raises the flag; the port search reads it to stop.
    linkState().SearchStopFlag = true;
}

} // namespace ordel
