/*
 * Decides whether macros and their steps do anything, reading the MacroRecord and MacroExtension
 * of the same macro and choosing, per digital-output pair, between the two output actions and the
 * interlock choice.
 */
#include "model/macro_usage.h"

#include "model/project_data.h"

namespace ordel {

bool DigitalPairInterlocked(const ProjectData& data, int pair)
{
    const auto& mode = data.DigitalSettings.InterlockMode;
    if (pair == 0)
        return mode[0] == 1;
    if (pair == 1)
        return mode[2] == 2;
    return false;
}

bool MacroStepUsed(const ProjectData& data, int macro, int step)
{
    if (macro < 0 || macro >= kMacroCount || step < 0 || step >= kMacroSteps)
        return false;
    const MacroRecord& m = data.MacroRecord[static_cast<std::size_t>(macro)];
    const MacroExtension& e = data.MacroExtension[static_cast<std::size_t>(macro)];
    const auto j = static_cast<std::size_t>(step);
    if (m.Wait[j] > 0)
        return true;
    if (m.IR1[j] != 0 || m.IR2[j] != 0 || m.IR3[j] != 0 || m.IR4[j] != 0)
        return true;
    if (m.COM1[j] != 0 || m.COM2[j] != 0)
        return true;
    // Example: with InterlockMode[0] = 1, a step with DO1 = 3 but Interlock12 = 0 counts as unused
    // for outputs 1+2.
    const bool outputs12 = DigitalPairInterlocked(data, 0) ? e.Interlock12[j] != 0 : (m.DO1[j] != 0 || m.DO2[j] != 0);
    const bool outputs34 = DigitalPairInterlocked(data, 1) ? e.Interlock34[j] != 0 : (m.DO3[j] != 0 || m.DO4[j] != 0);
    return outputs12 || outputs34;
}

bool MacroUsed(const ProjectData& data, int macro)
{
    // Stops at the first used step; an out-of-range macro gives false because every step test
    // does.
    for (int step = 0; step < kMacroSteps; ++step)
        if (MacroStepUsed(data, macro, step))
            return true;
    return false;
}

} // namespace ordel
