/*
 * Builds, sends and reads the bus module's PX commands through SendCommand, and judges each reply
 * with replyRefused or replyAccepted. The writes format the settings' bytes as Hex2 fields and
 * pause kTablePauseMs between table commands. The state read parses a reply with fields at fixed
 * places into PendrelSettings, and only after a successful parse does it set the link's running
 * flag. Run states are forced to '0', '1' or '2' both before sending and after reading, so the
 * settings never hold any other character.
 */
#include "link/bus_module_commands.h"

#include "link/command_args.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/module_request.h"
#include "link/reply_judging.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/text_helpers.h"

namespace ordel {
namespace {

constexpr qint64 kTablePauseMs = 150;
// Shortest reply that is parsed at all. Fields near its end may still be cut off, and each such
// field is handled on its own.
constexpr qsizetype kMinStatusLength = 38;

QByteArray withCr(QByteArray command)
{
    command.append('\r');
    return command;
}

bool isRunState(uint8_t c)
{
    return c == '0' || c == '1' || c == '2';
}

void sanitiseRunStates(PendrelSettings& s)
{
    for (uint8_t& c : s.MacroRunState)
        if (!isRunState(c))
            c = '0';
}

// Up to n characters of the reply from 1-based position `at`.
QByteArray field(QByteArrayView reply, qsizetype at, qsizetype n)
{
    // The 1-based position becomes the 0-based index at - 1. Near the end of the reply, mid
    // returns fewer than n bytes.
    return reply.toByteArray().mid(at - 1, n);
}

// The Hex2 field at 1-based position `at` into target, when it yields a byte.
void takeHex2(QByteArrayView reply, qsizetype at, uint8_t& target)
{
    const QByteArray bytes = HexToAscii(field(reply, at, 2), false);
    // An empty result leaves the target unchanged, so a blank or cut-off field keeps the old
    // value.
    if (!bytes.isEmpty())
        target = static_cast<uint8_t>(bytes[0]);
}

} // namespace

bool WriteBusFunctionAddresses(const PendrelSettings& s)
{
    // Here only an explicit refusal stops the write; the PXIP commands below need a positive
    // acceptance.
    if (replyRefused(SendCommand(withCr("PXIA" + Hex2(s.BusAddress) + Hex2(s.PowerOnStatus)), 100, 50)))
        return false;
    sleepStill(kTablePauseMs);
    for (int part = 0; part < 4; ++part) {
        // Parts 0-1 come from BusFunc and parts 2-3 from BusData1, and part % 2 picks the half.
        // For example, part 3 sends BusData1[16-31].
        const auto& table = part < 2 ? s.BusFunc : s.BusData1;
        QByteArray command = "PXIP" + QByteArray::number(part);
        for (int i = 0; i < 16; ++i)
            command += Hex2(table[static_cast<std::size_t>((part % 2) * 16 + i)]);
        const QByteArray reply = SendCommand(withCr(command), 100, 0);
        if (reply.isEmpty() || !replyAccepted(reply))
            return false;
        sleepStill(kTablePauseMs);
    }
    return true;
}

bool WriteBusModuleState(PendrelSettings& s, bool withStates)
{
    sanitiseRunStates(s);
    // The PXIS command below is sent even when PXIA was refused, because SendCommand is the left
    // operand of && and is evaluated first.
    bool accepted = !replyRefused(SendCommand(withCr("PXIA" + Hex2(s.BusAddress)), 100, 0));
    if (withStates) {
        const QByteArray states(reinterpret_cast<const char*>(s.MacroRunState.data()),
                                static_cast<qsizetype>(s.MacroRunState.size()));
        accepted = !replyRefused(SendCommand(withCr("PXIS" + states), 100, 0)) && accepted;
    }
    return accepted;
}

bool parseBusStatusReply(QByteArrayView reply, PendrelSettings& s, bool withStates, bool& macroRunning)
{
    if (reply.size() < kMinStatusLength || !reply.startsWith("PX"))
        return false;
    takeHex2(reply, 36, s.BusAddress);
    if (withStates) {
        for (std::size_t i = 0; i < s.MacroRunState.size(); ++i)
            s.MacroRunState[i] = static_cast<uint8_t>(reply[3 + static_cast<qsizetype>(i)]);
        sanitiseRunStates(s);
    }
    takeHex2(reply, 38, s.VgaChannel);
    takeHex2(reply, 40, s.HdmiChannel);
    // 0-based index 41 is position 42. Only '2' there means a macro is running.
    macroRunning = reply.size() >= 42 && reply[41] == '2';
    // A CR at position 43 means the reply carries no times, and both times are cleared.
    if (reply.size() >= 43 && reply[42] == '\r') {
        s.MacroTotalTime = 0;
        s.MacroRunTime = 0;
    } else {
        s.MacroTotalTime = ParseFourDigits(field(reply, 43, 4));
        s.MacroRunTime = ParseFourDigits(field(reply, 47, 4));
    }
    return true;
}

bool ReadBusModuleState(PendrelSettings& s, bool withStates)
{
    if (moduleExchangeRunning())
        return false;
    const QByteArray reply = SendCommand("PXIM??\r", 100, 0);
    bool running = false;
    if (!parseBusStatusReply(reply, s, withStates, running))
        return false;
    linkState().PendrelMacroRunning = running;
    return true;
}

bool WatchdogCommand()
{
    return replyAccepted(SendCommand("PXWL\r", 100, 50));
}

} // namespace ordel
