/*
 * Starts the module with erased memory, every byte 0xFF, and the factory settings; resetSettings
 * later restores those settings but leaves the memory as it is.
 */
#include "sim/module_state.h"

namespace ordel::sim {

ModuleState::ModuleState()
{
    memory.fill(0xFF);
    resetSettings();
}

void ModuleState::resetSettings()
{
    ports = {};
    echoFlags = "11100000";
    rcFlags = "0000";
    interlock = "0000";
    comLockTime = {};
    irLockTime = {};
    doLockTime = {};
    physAddr = {255, 255};
    groupHigh = 80;
    for (int i = 0; i < 16; ++i)
        subAddr[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i + 1);
    for (auto& v : doValue)
        v = {0, 1, 2};
    network = {};
}

} // namespace ordel::sim
