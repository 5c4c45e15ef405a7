#pragma once

#include "model/project_fwd.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

namespace ordel {

// Macro wait codes index this table of waits in tenths of a second; codes
// 32-34 are 0.
inline constexpr std::array<int, 35> kWaitTenths{
    0,   1,   5,   10,  20,  30,  40,  50,   100,  150,  200,  250,  300,  350,  400,   450, 500, 550,
    600, 700, 800, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000, 6000, 9000, 12000, 0,   0,   0};

// How long step `step` (0-7) of macro `macro` (0-31) lasts: its wait plus
// the longest lock time of the outputs it uses, rounded to whole seconds
// (half to even), as "MM:SS"; minutes and seconds receive the same values.
// Indexes out of range give "00:00"; a wait code outside 0-32 counts as 0.
QString MacroStepTime(const ProjectData& data, int macro, int step, int16_t& minutes, int16_t& seconds);

// The start of the module serial numbers: 2010-04-15 00:00:00 local time.
QDateTime hardwareSerialEpoch();

// Seconds from the epoch to `now` (local wall-clock time, as a calendar
// difference); 0 when that does not fit in 32 bits.
int32_t MakeHardwareSerial(const QDateTime& now = QDateTime::currentDateTime());

// The local date and time a serial number stands for; 0 and -1 give the epoch.
QDateTime HardwareSerialToDate(int32_t serial);

// Seconds as "MM:SS"; minutes above 99 keep only their last two digits.
QString SecondsToMinSec(int32_t value);

} // namespace ordel
