#pragma once

#include "sim/module_state.h"

#include <QByteArray>
#include <optional>

namespace ordel::sim {

// What the module does about one command.
struct ModuleResponse {
    QByteArray reply; // empty: the module says nothing
    // A port's new settings, taken on once the reply has left ("PU").
    std::optional<std::pair<int, ModulePortSetting>> portChange;
    // The module ignores the line this long after its reply (restart, watchdog test).
    qint64 deafMs = 0;
};

inline const QByteArray kModuleOk = "OK\r\n";
inline const QByteArray kModuleError = "ERROR\r\n";

// Carries out one command (the text before its CR) on the state.
ModuleResponse handleModuleCommand(ModuleState& state, const QByteArray& command);

// Carries out one 10-byte frame heard on the customer bus: the first macro
// whose bus function is the frame's starts (a channel macro also takes the
// data byte as its channel). A frame whose check byte is not its function
// with the hex digits exchanged, or that no macro answers to, does nothing.
void handleBusFrame(ModuleState& state, QByteArrayView frame);

} // namespace ordel::sim
