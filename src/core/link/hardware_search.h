#pragma once

#include "link/module_probe.h"
#include "link/port_panel_view.h"

#include <QStringList>
#include <functional>

namespace ordel {

// One probe for the module at a PC port, baud text and parity text, with a
// number of polls (probeModule, or a test's stand-in).
using ModuleProber =
    std::function<ProbeOutcome(const QString& port, const QString& baud, const QString& parity, int polls)>;

// What a search met on its way, besides its result.
struct SearchReport {
    int probes = 0;
    // One text for each port the search could not open and then left out.
    QStringList portProblems;
};

// Looks for the module over the combinations of the three lists and leaves
// the combination that answered selected. The current selection is tried
// first; then parity is the outer loop, the PC port the middle one and the
// baud rate the inner one, each in list order, selecting each entry as it
// goes. Ports shown as "----" are skipped, and so is a port that could not
// be opened (missing, busy, not permitted) for the rest of the search. The
// Stop button (SearchStopFlag) is looked at before each probe of the full
// search: it puts every list back to its first entry. Pending events are
// handled after each probe.
//
// Returns the version text of the module that answered, or "???".
QString SearchHardware(PanelList& portList, PanelList& baudList, PanelList& parityList,
                       const ModuleProber& probe = probeModule, SearchReport* report = nullptr);

} // namespace ordel
