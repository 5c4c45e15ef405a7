#pragma once

#include "link/port_panel_view.h"

#include <QStringList>

namespace ordel {

// The main window's link state on its controls: the PC port list, the
// project and transfer controls, the close and stop buttons.

// The number of PC ports the port list offers.
inline constexpr int kPcPortCount = 8;

// Refills list with one entry per PC port 1-8: "COMn:" (shown with its
// device) when the port exists and can be opened now, "----" otherwise. The
// selection stays at its place in the list (the first entry when there was
// none). Ports held by the module link or another program show as "----".
// Returns one text for each port that exists but cannot be used (busy, no
// permission, not a serial port), for the caller to mention.
QStringList FillComPortList(PortPanelView& view, PanelList& list);

// Enables or disables everything that edits the project or the module
// settings.
void EnableProjectControls(PortPanelView& view, bool enabled);

// Enables or disables the controls that need an open link; exactly one of
// the transfer button's two pictures shows afterwards.
void EnableTransferControls(PortPanelView& view, bool enabled);

// The close button: shows the closed state and closes the module link;
// nothing while a transfer or the factory procedure runs.
void cmdPortCloseClick(PortPanelView& view);

// Shows the link closed: the search button on, the close button off, the
// closed picture, the controls that need a link off.
void ShowLinkClosed(PortPanelView& view);

// When the module link was lost (its port hung up or went away) during a
// procedure: shows the link closed and tells the user, once, with the
// connection warning. True when it was lost; the procedure then says
// nothing else about its outcome.
bool reportModuleLinkLost(PortPanelView& view);

// The connection warning of a module that no longer answers "V"; when its
// port hung up, the panel shows the link closed as well.
void warnConnectionLost(PortPanelView& view);

// The stop button of the search and the read-out.
void cmdSearchStopCOMClick();

} // namespace ordel
