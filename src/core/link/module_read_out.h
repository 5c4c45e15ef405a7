#pragma once

#include "link/hardware_connection.h"

namespace ordel {

// The read-out of the whole module into the project (the read-all answer of
// the connection): the module's full listing with its settings, both ports
// to 19200 baud without parity, the 128 memory pages ("PXED") into
// ReadImage, the image into the project (ImageToProject) and the module
// settings shown, a warning for invalid KNX values, both ports back to the
// user's settings (the PC lists Combo2 and Combo3 as they were), and a
// message with the outcome.
//
// lblRunFind shows each step; PBReadDalvo counts the pages (maximum 128).
// A page without a usable dump is probed and read again (ProbeBeforeResend);
// then, and at any further failure of that page, the user decides whether
// to repeat it. SearchStopFlag is looked at after each good page, with a
// question. Then the pages are checked against the module's own page
// checksums ("PXE8"; a module that refuses it keeps none and is not
// checked): a list that does not come, or any other reply that is not a list
// of every page (judgePageCrcReply), is probed and asked for again as a
// page is, then the user decides whether to repeat it; a differing page is
// read again and judged against the list fetched again (either may have
// changed on the way); while it still differs, the user decides whether to
// repeat that. Giving up a page or the list fails the read-out. A link that is lost
// (its port hung up) ends the read-out not connected with the connection
// warning alone. A stopped or failed read-out parses nothing and ends with
// `failed` or SearchStopFlag set, so the connection puts the project back as
// it was; a failed listing or port switch ends not connected.
ReadOutResult ReadOutModule(PortPanelView& view, ProjectState& state);

// The connection's steps with this read-out.
ConnectionSteps moduleConnectionSteps();

} // namespace ordel
