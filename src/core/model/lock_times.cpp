/*
 * Clamps every lock time of a project to kLongestLockTime and marks the project modified only when
 * at least one value actually changed.
 */
#include "model/lock_times.h"

#include "model/project_state.h"

namespace ordel {
namespace {

bool limitOne(uint8_t& seconds)
{
    if (seconds <= kLongestLockTime)
        return false;
    seconds = kLongestLockTime;
    return true;
}

template <class Range>
bool limitEach(Range& seconds)
{
    bool changed = false;
    for (uint8_t& s : seconds)
        changed = limitOne(s) || changed;
    return changed;
}

} // namespace

void limitLockTimes(ProjectState& state)
{
    ProjectData& data = state.ProjectData;
    bool changed = false;
    for (IrCodeSlot& slot : data.IrCodeSlot)
        changed = limitOne(slot.LockTime) || changed;
    changed = limitEach(data.UserCommand.LockTime) || changed;
    changed = limitEach(data.DeviceInfo.IrLockTime) || changed;
    changed = limitEach(data.DeviceInfo.ComLockTime) || changed;
    changed = limitEach(data.DeviceInfo.DoLockTime) || changed;
    if (changed)
        state.ProjectModified = true;
}

} // namespace ordel
