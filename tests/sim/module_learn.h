#pragma once

#include "sim/module_model.h"

namespace ordel::sim {

// "PIL1".."PIL4" (start learning in that mode) and "PIL5" (stop). A start
// leaves the code the module will record in state.learn.pending.
ModuleResponse learnCommand(ModuleState& state, const QByteArray& command);

// True while the learn that was started as session is still on: no "PIL5"
// and no later learn command came since.
bool learnStillOn(const ModuleState& state, int session);

} // namespace ordel::sim
