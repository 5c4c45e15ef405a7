#pragma once

#include <QString>
#include <cstdint>

namespace ordel {

// One entry of the PC port list as the port probe reports it.
struct PcPortEntry {
    // The port's highest baud rate; 0 when the port is missing, in use or not
    // an RS-232 port (the list then shows "----").
    int32_t maxBaud = 0;
    // What the list shows for a present port (its name and where it leads);
    // empty gives "COMn:".
    QString text;
};

// The module link procedures behind the buttons of the main window's link
// panel. The window calls them from its Click handlers; they drive the
// window back through frmMain's link-panel methods (EnableTransferControls,
// EnableProjectControls, FillComPortList, showLinkOpen/showLinkClosed,
// beginLinkOperation/endLinkOperation, the busy flags and the controls of
// frmMain::ui).
class LinkProcedures {
public:
    virtual ~LinkProcedures() = default;

    // "Hardware suchen und Verbindung herstellen" (cmdSearchCom): search,
    // connect and, when the user wants it, read the module into the project.
    virtual void searchHardware() = 0;
    // "Suche abbrechen" (cmdSearchStopCOM): stop the search or the read-out.
    virtual void stopSearch() = 0;
    // "Refresh Dalvo" (cmdDalvoRefreshAll): the full transfer. Its Stop
    // button sets frmMain::mStopTransfer, which the transfer watches.
    virtual void transfer() = 0;
    // "Factory" (CmdFactory) and "Reset" (cmdReset).
    virtual void factory() = 0;
    virtual void reset() = 0;
    // Closes the module link; nothing when it is closed.
    virtual void closePort() = 0;
    // True while the module link is open.
    virtual bool isLinkOpen() const = 0;
    // Probes PC port portNumber (1-8): opens it, reads what it can do and
    // closes it again; nothing is sent.
    virtual PcPortEntry probePcPort(int portNumber) = 0;
    // Switches the module's serial port `port` ("1" COM1, "2" COM2) to the
    // baud-rate code `baud` ("9", "1", "3", "5", "4") and the parity letter
    // `parity` ("N", "O", "E", "M", "S") with "PU" over the open link, in
    // programming mode where the module uses it. With switchPc (the port is
    // the one wired to the PC) the PC's port follows: closed, the PC baud-rate
    // and parity lists (Combo2, Combo3) set to the new setting, reopened.
    // True when the module acknowledged and the link is open afterwards.
    // Shows no message; the settings panel reports the outcome.
    virtual bool setModuleComPort(const QString& port, const QString& baud, const QString& parity,
                                  bool switchPc) = 0;
};

} // namespace ordel
