// Lock times above the longest the lists offer, as a damaged or foreign
// project may hold them, on each way a project enters the program.
#include "model/eeprom_reader.h"
#include "model/lock_times.h"
#include "model/new_project_defaults.h"
#include "model/project_file.h"
#include "support/fake_prompter.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

using namespace ordel;
using namespace ordel::test;

namespace {

// Every kind of lock time the project holds set to `seconds`.
void setEveryLockTime(ProjectData& d, uint8_t seconds)
{
    for (IrCodeSlot& slot : d.IrCodeSlot)
        slot.LockTime = seconds;
    d.UserCommand.LockTime.fill(seconds);
    d.DeviceInfo.IrLockTime.fill(seconds);
    d.DeviceInfo.ComLockTime.fill(seconds);
    d.DeviceInfo.DoLockTime.fill(seconds);
}

uint8_t longestLockTime(const ProjectData& d)
{
    uint8_t longest = 0;
    const auto take = [&longest](const auto& times) {
        for (uint8_t t : times)
            longest = std::max(longest, t);
    };
    for (const IrCodeSlot& slot : d.IrCodeSlot)
        longest = std::max(longest, slot.LockTime);
    take(d.UserCommand.LockTime);
    take(d.DeviceInfo.IrLockTime);
    take(d.DeviceInfo.ComLockTime);
    take(d.DeviceInfo.DoLockTime);
    return longest;
}

struct EntryCase {
    const char* name;
    // Brings `incoming` into state as this way of entering does; state holds
    // the project that was there before.
    std::function<void(ProjectState& state, const ProjectData& incoming)> enter;
};

void PrintTo(const EntryCase& entry, std::ostream* os)
{
    *os << entry.name;
}

const EntryCase kEntries[] = {
    {"FileLoad",
     [](ProjectState& state, const ProjectData& incoming) {
         auto contents = std::make_unique<ProjectFileContents>();
         contents->ProjectHeader = state.ProjectHeader;
         contents->ProjectData = incoming;
         ApplyProjectFile(state, *contents, QStringLiteral("/tmp/entered.dkp"));
     }},
    // Also the project the program starts with. A new project keeps the lock
    // times of the IR codes and user commands it replaces.
    {"NewProject",
     [](ProjectState& state, const ProjectData& incoming) {
         state.ProjectData = incoming;
         NewProjectDefaults(state);
     }},
    // The module's listing has put the outputs' and ports' lock times into
    // the project when its memory image becomes the project.
    {"ReadOut",
     [](ProjectState& state, const ProjectData& incoming) {
         state.ProjectData = incoming;
         ImageToProject(state);
     }},
};

class ProjectEntry : public ::testing::TestWithParam<EntryCase> {
protected:
    FakePrompter prompter;
    std::unique_ptr<ProjectState> state = newProjectState();
    std::unique_ptr<ProjectState> incoming = newProjectState();
};

TEST_P(ProjectEntry, HoldsLockTimesAboveTheLongestAsTheLongestAndMarksTheChange)
{
    setEveryLockTime(incoming->ProjectData, 75);
    state->ProjectModified = false;
    GetParam().enter(*state, incoming->ProjectData);
    EXPECT_EQ(longestLockTime(state->ProjectData), kLongestLockTime);
    EXPECT_TRUE(state->ProjectModified) << "the project is no longer what came in";
}

TEST_P(ProjectEntry, LeavesLockTimesWithinTheListsAndTheModifiedMarkAlone)
{
    setEveryLockTime(incoming->ProjectData, kLongestLockTime);
    state->ProjectModified = false;
    GetParam().enter(*state, incoming->ProjectData);
    EXPECT_EQ(longestLockTime(state->ProjectData), kLongestLockTime);
    EXPECT_FALSE(state->ProjectModified);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ProjectEntry, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

} // namespace
