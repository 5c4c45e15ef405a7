/*
 * Tests duration helpers. MacroStepTime works out how long one step of a macro lasts from the
 * step's wait code and the lock times of the outputs it drives, and returns "mm:ss" text along
 * with minutes and seconds through out parameters. Further tests cover the wait table in tenths of
 * a second, conversion between a local date-time and a hardware serial counted in seconds from a
 * fixed local epoch, and seconds-to-"mm:ss" formatting.
 */
#include "model/new_project_defaults.h"

#include "model/project_state.h"
#include "model/time_values.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace ordel;

namespace {

struct StepCase {
    const char* name;
    std::function<void(ProjectData&)> setup;
    const char* expected;
};

class MacroStepTimeTable : public ::testing::TestWithParam<StepCase> {};

// Every case changes macro 3, step 5 of a new project.
TEST_P(MacroStepTimeTable, Duration)
{
    auto state = std::make_unique<ProjectState>();
    NewProjectDefaults(*state);
    ProjectData& d = state->ProjectData;
    GetParam().setup(d);
    // The -1 starting values prove that MacroStepTime writes both outputs.
    int16_t minutes = -1;
    int16_t seconds = -1;
    const QString text = MacroStepTime(d, 3, 5, minutes, seconds);
    EXPECT_EQ(text, QLatin1String(GetParam().expected)) << GetParam().name;
    // The out parameters must spell the same time as the returned text.
    EXPECT_EQ(QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0')),
              text);
}

// Shortcut for macro 3, the one every table case edits.
MacroRecord& m(ProjectData& d) { return d.MacroRecord[3]; }

INSTANTIATE_TEST_SUITE_P(
    Cases, MacroStepTimeTable,
    ::testing::Values(
        StepCase{"nothing", [](ProjectData&) {}, "00:00"},
        StepCase{"half a second rounds to even 0", [](ProjectData& d) { m(d).Wait[5] = 2; }, "00:00"},
        StepCase{"one second", [](ProjectData& d) { m(d).Wait[5] = 3; }, "00:01"},
        StepCase{"twenty minutes", [](ProjectData& d) { m(d).Wait[5] = 31; }, "20:00"},
        StepCase{"code 32 is no wait", [](ProjectData& d) { m(d).Wait[5] = 32; }, "00:00"},
        StepCase{"code 33 is no wait", [](ProjectData& d) { m(d).Wait[5] = 33; }, "00:00"},
        StepCase{"negative code is no wait", [](ProjectData& d) { m(d).Wait[5] = -7; }, "00:00"},
        StepCase{"code lock capped at 120 s",
                 [](ProjectData& d) {
                     // IR1 value 5 selects IrCodeSlot[4]. Its 150 s lock is capped at 120, the
                     // port base lock adds 2 for 122, and wait code 8 adds 10 s: 132 s = 02:12.
                     m(d).IR1[5] = 5;
                     d.DeviceInfo.IrLockTime[0] = 2;
                     d.IrCodeSlot[4].LockTime = 150;
                     m(d).Wait[5] = 8;
                 },
                 "02:12"},
        StepCase{"last IR slot",
                 [](ProjectData& d) {
                     // Value 96 selects slot 95: base 2 + slot 10 + wait 10 = 22 s.
                     m(d).IR1[5] = 96;
                     d.DeviceInfo.IrLockTime[0] = 2;
                     d.IrCodeSlot[95].LockTime = 10;
                     m(d).Wait[5] = 8;
                 },
                 "00:22"},
        StepCase{"IR value beyond the slots counts only the base lock",
                 [](ProjectData& d) {
                     // 97 is past the 96 slots, so only the base lock of port 4 (7 s) counts.
                     m(d).IR4[5] = 97;
                     d.DeviceInfo.IrLockTime[3] = 7;
                 },
                 "00:07"},
        StepCase{"last user command on COM1",
                 [](ProjectData& d) {
                     // COM1 value 48 selects user command 47: base 3 + command 4 = 7 s.
                     m(d).COM1[5] = 48;
                     d.DeviceInfo.ComLockTime[0] = 3;
                     d.UserCommand.LockTime[47] = 4;
                 },
                 "00:07"},
        StepCase{"longest output wins, not the sum",
                 [](ProjectData& d) {
                     // COM2 gives 5 s, DO3 gives 9 s and IR2 slot 0 gives 0 + 6 s; the step takes
                     // the maximum, 9, not 20.
                     m(d).COM2[5] = 1;
                     d.DeviceInfo.ComLockTime[1] = 5;
                     m(d).DO3[5] = 2;
                     d.DeviceInfo.DoLockTime[2] = 9;
                     m(d).IR2[5] = 1;
                     d.IrCodeSlot[0].LockTime = 6;
                 },
                 "00:09"},
        StepCase{"unused outputs add nothing",
                 [](ProjectData& d) {
                     // DoLockTime[1] belongs to DO2, so the IR1 and DO1 outputs used here have no
                     // lock time.
                     m(d).IR1[5] = 1;
                     m(d).DO1[5] = 1;
                     d.DeviceInfo.DoLockTime[1] = 50;
                 },
                 "00:00"},
        StepCase{"largest possible",
                 [](ProjectData& d) {
                     // Wait 1200 s + base 255 + slot 255 capped at 120 = 1575 s = 26:15.
                     m(d).Wait[5] = 31;
                     m(d).IR3[5] = 1;
                     d.DeviceInfo.IrLockTime[2] = 255;
                     d.IrCodeSlot[0].LockTime = 255;
                 },
                 "26:15"}),
    [](const auto& info) {
        QByteArray n(info.param.name);
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return std::string(n.constData());
    });

TEST(MacroStepTime, OutOfRangeIndexes)
{
    auto state = std::make_unique<ProjectState>();
    NewProjectDefaults(*state);
    state->ProjectData.MacroRecord[0].Wait.fill(31);
    int16_t minutes = 5;
    int16_t seconds = 5;
    // Valid indexes are macro 0..31 and step 0..7. Outside that range the result is 00:00 and both
    // outputs are zeroed, even though macro 0 has long waits set.
    for (auto [macro, step] : {std::pair{32, 0}, std::pair{0, 8}, std::pair{-1, 0}, std::pair{0, -1}}) {
        EXPECT_EQ(MacroStepTime(state->ProjectData, macro, step, minutes, seconds), QStringLiteral("00:00"));
        EXPECT_EQ(minutes, 0);
        EXPECT_EQ(seconds, 0);
    }
}

TEST(WaitTable, MatchesTheListedDurations)
{
    // Values are tenths of a second: code 1 = 0.1 s, 21 = 90 s, 22 = 2 min, 31 = 20 min; codes 32
    // and 34 are 0.
    EXPECT_EQ(kWaitTenths[1], 1);
    EXPECT_EQ(kWaitTenths[21], 900);
    EXPECT_EQ(kWaitTenths[22], 1200);
    EXPECT_EQ(kWaitTenths[31], 12000);
    EXPECT_EQ(kWaitTenths[32], 0);
    EXPECT_EQ(kWaitTenths[34], 0);
}

TEST(HardwareSerial, CountsSecondsFromTheEpoch)
{
    const QDateTime nextDay(QDate(2010, 4, 16), QTime(0, 0), Qt::LocalTime);
    // 86400 is one day in seconds.
    EXPECT_EQ(MakeHardwareSerial(nextDay), 86400);
    EXPECT_EQ(HardwareSerialToDate(86400), nextDay);
    EXPECT_EQ(HardwareSerialToDate(0), QDateTime(QDate(2010, 4, 15), QTime(0, 0), Qt::LocalTime));
    // -1 gives the same result as 0, while -86400 goes back a full day.
    EXPECT_EQ(HardwareSerialToDate(-1), HardwareSerialToDate(0));
    EXPECT_EQ(HardwareSerialToDate(-86400), QDateTime(QDate(2010, 4, 14), QTime(0, 0), Qt::LocalTime));
    // Winter to summer and back: wall-clock values survive the round trip.
    const QDateTime winter(QDate(2015, 1, 20), QTime(13, 45, 7), Qt::LocalTime);
    // The conversion keeps the local wall-clock time across the change between winter and summer
    // time.
    EXPECT_EQ(HardwareSerialToDate(MakeHardwareSerial(winter)), winter);
    // Beyond what 32 bits of seconds reach.
    EXPECT_EQ(MakeHardwareSerial(QDateTime(QDate(2090, 1, 1), QTime(0, 0), Qt::LocalTime)), 0);
}

TEST(SecondsToMinSec, KeepsTwoDigitsOfMinutes)
{
    EXPECT_EQ(SecondsToMinSec(125), QStringLiteral("02:05"));
    // Minutes keep only two digits, so 6000 s (100 minutes) wraps to 00:00.
    EXPECT_EQ(SecondsToMinSec(5999), QStringLiteral("99:59"));
    EXPECT_EQ(SecondsToMinSec(6000), QStringLiteral("00:00"));
    EXPECT_EQ(SecondsToMinSec(0), QStringLiteral("00:00"));
    EXPECT_EQ(SecondsToMinSec(59), QStringLiteral("00:59"));
}

} // namespace
