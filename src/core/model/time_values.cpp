/*
 * Derives durations and serial numbers from project values. It computes the run time of a macro
 * step from its wait code and the lock times of the outputs the step drives. It also converts
 * between a module serial, counted in seconds since a fixed local epoch, and a local date, and
 * builds minute-second texts. The serial functions share hardwareSerialEpoch and compare times as
 * calendar values.
 */
#include "model/time_values.h"

#include "model/project_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ordel {
namespace {

// Local wall-clock values are compared as calendar values, the way the
// module's serial numbers have always been counted: a daylight-saving change
// in between does not shift them.
QDateTime asUtcWallClock(const QDateTime& local)
{
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

QString twoDigits(qint64 v)
{
    // Pads to at least two digits; a larger value keeps all its digits.
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

QString MacroStepTime(const ProjectData& data, int macro, int step, int16_t& minutes, int16_t& seconds)
{
    minutes = 0;
    seconds = 0;
    if (macro < 0 || macro >= kMacroCount || step < 0 || step >= kMacroSteps)
        return QStringLiteral("00:00");
    const MacroRecord& m = data.MacroRecord[static_cast<std::size_t>(macro)];
    const auto s = static_cast<std::size_t>(step);
    const DeviceInfo& dev = data.DeviceInfo;

    // longest counts in tenths of a second, the unit of kWaitTenths, which is why the lock times
    // are multiplied by 10.
    int longest = 0;
    const std::array<uint8_t, 4> ir{m.IR1[s], m.IR2[s], m.IR3[s], m.IR4[s]};
    for (std::size_t n = 0; n < 4; ++n) {
        const int c = ir[n];
        if (c == 0)
            continue;
        // A used IR output counts its channel lock time plus, for codes 1-96, the slot's own lock
        // time capped at 120. For example, a channel time of 2 and a slot time of 3 give 50
        // tenths.
        int t = dev.IrLockTime[n] * 10;
        if (c >= 1 && c <= kIrSlotCount)
            t += std::min<int>(data.IrCodeSlot[static_cast<std::size_t>(c - 1)].LockTime, 120) * 10;
        longest = std::max(longest, t);
    }
    const std::array<uint8_t, 2> com{m.COM1[s], m.COM2[s]};
    for (std::size_t p = 0; p < 2; ++p) {
        const int c = com[p];
        if (c == 0)
            continue;
        int t = dev.ComLockTime[p] * 10;
        if (c >= 1 && c <= kUserCommandCount)
            t += std::min<int>(data.UserCommand.LockTime[static_cast<std::size_t>(c - 1)], 120) * 10;
        longest = std::max(longest, t);
    }
    const std::array<uint8_t, 4> dout{m.DO1[s], m.DO2[s], m.DO3[s], m.DO4[s]};
    // A digital output counts only its channel lock time, and only when that time is positive.
    for (std::size_t n = 0; n < 4; ++n)
        if (dout[n] != 0 && dev.DoLockTime[n] > 0)
            longest = std::max(longest, dev.DoLockTime[n] * 10);

    // A code no editor stores (negative, or past the table's used part) means no wait.
    const int code = m.Wait[s];
    const int wait = (code < 0 || code > 32) ? 0 : kWaitTenths[static_cast<std::size_t>(code)];
    const int total = wait + longest;
    // Wait code 3 (10 tenths) plus a longest lock of 15 tenths gives 25 tenths. nearbyint rounds
    // 2.5 to 2 under the default rounding mode, so the text is "00:02".
    const auto v = static_cast<int>(std::nearbyint(total / 10.0));
    seconds = static_cast<int16_t>(v % 60);
    minutes = static_cast<int16_t>((v - seconds) / 60);
    return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

QDateTime hardwareSerialEpoch()
{
    return QDateTime(QDate(2010, 4, 15), QTime(0, 0), Qt::LocalTime);
}

int32_t MakeHardwareSerial(const QDateTime& now)
{
    // now is made local first, so a UTC argument is counted against the same local epoch.
    const qint64 secs = asUtcWallClock(hardwareSerialEpoch()).secsTo(asUtcWallClock(now.toLocalTime()));
    if (secs < std::numeric_limits<int32_t>::min() || secs > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(secs);
}

QDateTime HardwareSerialToDate(int32_t serial)
{
    if (serial == 0 || serial == -1)
        return hardwareSerialEpoch();
    const QDateTime wall = asUtcWallClock(hardwareSerialEpoch()).addSecs(serial);
    return QDateTime(wall.date(), wall.time(), Qt::LocalTime);
}

QString SecondsToMinSec(int32_t value)
{
    const qint64 v = value;
    // The remainder keeps the sign: -65 gives -5 seconds and -1 minute, shown as "-1:-5". 6005
    // gives "00:05".
    const qint64 secs = v % 60;
    const qint64 mins = (v - secs) / 60;
    const auto lastTwo = [](qint64 n) { return (QStringLiteral("00") + QString::number(n)).right(2); };
    return lastTwo(mins) + QLatin1Char(':') + lastTwo(secs);
}

} // namespace ordel
