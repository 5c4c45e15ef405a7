#pragma once

#include "link/customer_triggers.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace ordel {

struct PendrelSettings;

// A macro's run state as the customer variant reports it: "0" not set,
// "1" set, "2" running.
enum class RunLamp { NotSet, Set, Running };

// What the customer-variant test screen shows of the state the module
// reported last (as the project holds it).
struct CustomerStatusView {
    std::array<RunLamp, kCustomerMacroButtons> lamps{};
    QByteArray vgaText;  // "VGA Ch 3"
    QByteArray hdmiText; // "HDMI Ch 4"
    // The module said a macro runs.
    bool macroRunning = false;
    // A macro's state is "running": the send buttons wait.
    bool anyRunning = false;
    int32_t progressMax = 0;
    int32_t progressPosition = 0;
    QString totalTime; // "MM:SS"
    QString runTime;
};

// Builds the view; a run state other than "0", "1" and "2" is first stored
// as "0" in the settings.
CustomerStatusView customerStatusView(PendrelSettings& settings, bool macroRunning);

} // namespace ordel
