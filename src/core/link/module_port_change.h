#pragma once

#include "link/port_panel_view.h"
#include "model/project_fwd.h"

#include <QString>

namespace ordel {

// Switches one of the module's serial ports to a new baud rate and parity
// with "PU", inside programming mode where the module has one. port is "1"
// or "2", baud a code ("9" 9600, "1" 19200, "3" 38400, "5" 57600, "4"
// 4800), parity a letter (N O E M S). With switchPc (the port is the one
// wired to the PC) each text is cut to its first character, and after the
// switch the PC's port follows: it is closed, the PC baud and parity lists
// (Combo2, Combo3) show the new settings, and the link is opened again with
// them. True when the module took the settings and the link is open (and,
// with programming mode, "PPM0" was taken at the new settings).
//
// Nothing is sent for a bad code, a closed link, or (with switchPc) a PC
// port entry that is empty or starts with "-". A refused "PU" still ends
// programming mode. When the PC's port cannot be opened again at the new
// settings, the link stays closed (the module no longer hears at the old
// ones), the user is told the module's new settings, and the result is
// false.
bool SetModuleComPort(PortPanelView& view, QString port, QString baud, QString parity, bool switchPc);

// The same for the module port boxes: port 1 (COM1) or 2 (COM2) takes its
// codes from SerialSettings.ComCodes, and the PC follows when the port is
// DeviceInfo.ModulePort.
bool SetModuleComPortFromSettings(PortPanelView& view, const ProjectData& data, int port);

} // namespace ordel
