#include "model/lock_times.h"

#include "model/project_data.h"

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

bool limitIrLockTimes(ProjectData& data)
{
    bool changed = limitEach(data.DeviceInfo.IrLockTime);
    for (IrCodeSlot& slot : data.IrCodeSlot)
        changed = limitOne(slot.LockTime) || changed;
    return changed;
}

bool limitUserCommandLockTimes(ProjectData& data)
{
    const bool commands = limitEach(data.UserCommand.LockTime);
    return limitEach(data.DeviceInfo.ComLockTime) || commands;
}

bool limitLockTimes(ProjectData& data)
{
    const bool ir = limitIrLockTimes(data);
    const bool commands = limitUserCommandLockTimes(data);
    return limitEach(data.DeviceInfo.DoLockTime) || ir || commands;
}

} // namespace ordel
