/*
 * Maps each panel control to the objectName the main window gives its widget, so the window can
 * find the widget a procedure refers to. The function is one switch, generated by a local macro,
 * that returns each enumerator's own spelling.
 */
#include "link/port_panel_view.h"

namespace ordel {

QString panelControlName(PanelControl control)
{
    switch (control) {
// The macro turns the enumerator into a string, so the name is exactly the identifier:
// PanelControl::chkEcho_3 gives "chkEcho_3". A control added to the enum needs its own line here,
// or it maps to the empty name below.
#define ORDEL_PANEL_NAME(c)                                                                                           \
    case PanelControl::c:                                                                                             \
        return QStringLiteral(#c);
        ORDEL_PANEL_NAME(cmdSearchCom)
        ORDEL_PANEL_NAME(cmdSearchStopCOM)
        ORDEL_PANEL_NAME(cmdPortClose)
        ORDEL_PANEL_NAME(imgComOpen)
        ORDEL_PANEL_NAME(imgComClose)
        ORDEL_PANEL_NAME(lblRunFind)
        ORDEL_PANEL_NAME(lblCOMID)
        ORDEL_PANEL_NAME(lblFirmwareDate)
        ORDEL_PANEL_NAME(lblHardwareSerial)
        ORDEL_PANEL_NAME(lblModulVersionView)
        ORDEL_PANEL_NAME(lblTransferWarn)
        ORDEL_PANEL_NAME(imgHardware_0)
        ORDEL_PANEL_NAME(imgHardware_1)
        ORDEL_PANEL_NAME(imgHardware_2)
        ORDEL_PANEL_NAME(imgPendrel)
        ORDEL_PANEL_NAME(cmdDalvoRefreshAll)
        ORDEL_PANEL_NAME(imgDalvoRefreshAll)
        ORDEL_PANEL_NAME(imgDalvoRefreshAllDisabled)
        ORDEL_PANEL_NAME(lblDalvoRefreshAll)
        ORDEL_PANEL_NAME(Combo5)
        ORDEL_PANEL_NAME(Combo6)
        ORDEL_PANEL_NAME(Combo7)
        ORDEL_PANEL_NAME(Combo8)
        ORDEL_PANEL_NAME(cmdReset)
        ORDEL_PANEL_NAME(chkFastTransfer)
        ORDEL_PANEL_NAME(cmdDalvoRefreshStop)
        ORDEL_PANEL_NAME(lblTransferStatus)
        ORDEL_PANEL_NAME(lblTransferStatusTime)
        ORDEL_PANEL_NAME(Check1)
        ORDEL_PANEL_NAME(CmdFactory)
        ORDEL_PANEL_NAME(lblWait)
        ORDEL_PANEL_NAME(cmdIREdit)
        ORDEL_PANEL_NAME(cmdUserCmdEdit)
        ORDEL_PANEL_NAME(cmdMacroEdit)
        ORDEL_PANEL_NAME(chkRelaylocked_0)
        ORDEL_PANEL_NAME(chkRelaylocked_1)
        ORDEL_PANEL_NAME(cmbDelayRelay_0)
        ORDEL_PANEL_NAME(cmbDelayRelay_1)
        ORDEL_PANEL_NAME(cmbDelayRelay_2)
        ORDEL_PANEL_NAME(cmbDelayRelay_3)
        ORDEL_PANEL_NAME(VSAdrArea)
        ORDEL_PANEL_NAME(VSAdrLine)
        ORDEL_PANEL_NAME(cmdEIBEdit)
        ORDEL_PANEL_NAME(cmdNew)
        ORDEL_PANEL_NAME(cmdLoadSave_0)
        ORDEL_PANEL_NAME(cmdRecentFileList)
        ORDEL_PANEL_NAME(cmdLoadSave_1)
        ORDEL_PANEL_NAME(CmdFileInfo)
        ORDEL_PANEL_NAME(chkEcho_0)
        ORDEL_PANEL_NAME(chkEcho_1)
        ORDEL_PANEL_NAME(chkEcho_2)
        ORDEL_PANEL_NAME(chkEcho_3)
        ORDEL_PANEL_NAME(chkEcho_4)
        ORDEL_PANEL_NAME(chkEcho_5)
        ORDEL_PANEL_NAME(chkEcho_6)
        ORDEL_PANEL_NAME(cmdEditLAN)
        ORDEL_PANEL_NAME(Frame2RS232)
        ORDEL_PANEL_NAME(FrameTransfer)
        ORDEL_PANEL_NAME(picOptions)
        ORDEL_PANEL_NAME(frameExp)
#undef ORDEL_PANEL_NAME
    }
    // Reached only for a value that matches no case, such as an integer cast to PanelControl
    // outside the listed members; the caller then gets an empty name.
    return {};
}

} // namespace ordel
