#pragma once

#include "link/serial_port.h"

#include <QString>

namespace ordel {

// The result of ProbeModule when no module of this family answered.
inline const QString kNoModuleText = QStringLiteral("???");

struct ProbeOutcome {
    // The module's version text, or kNoModuleText.
    QString text = kNoModuleText;
    // Why the port could not be opened for the probe; kind None when it
    // opened (or nothing was tried).
    PortError portError;
};

// Asks for a module on a PC port of its own ("COM1:"), at the baud text
// ("9600") and the parity whose first character is the letter ("N", "odd"):
// "V" is sent on a freshly opened port; when anything came back it is sent
// once more, and the second reply must name a model. The port is closed
// after each exchange; the module link is not involved. Sets
// ModuleVersionNumber and PendrelVariant (0 and false unless found).
ProbeOutcome probeModule(const QString& port, const QString& baud, const QString& parity, int polls);

// The version text (CR and LF removed) or "???".
QString ProbeModule(const QString& port, const QString& baud, const QString& parity, int polls);

} // namespace ordel
