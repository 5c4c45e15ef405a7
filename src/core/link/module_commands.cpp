/*
 * Each operation builds a command text and sends it with SendCommand, giving a poll count and a
 * delay in milliseconds before the reply is read. It then judges the reply with a predicate:
 * checkedReplyAccepted for the checked variants, otherwise replyAccepted, replyRefused or
 * replyNamesModel. The only link state used here is ExtraWait and whether the module link is open.
 */
#include "link/module_commands.h"

#include "link/com_port.h"
#include "link/command_args.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/module_request.h"
#include "link/reply_judging.h"

namespace ordel {
namespace {

QByteArray withCr(QByteArray command)
{
    command.append('\r');
    return command;
}

} // namespace

bool SendCheckedCommand(QByteArrayView command)
{
    // ExtraWait, set by a full transfer, stretches the delay. With ExtraWait 0 the reply is read
    // 10 ms after sending.
    return checkedReplyAccepted(SendCommand(command, 100, linkState().ExtraWait + 10));
}

bool SendCheckedLanCommand(QByteArrayView command)
{
    return checkedReplyAccepted(SendCommand(command, 100, 50));
}

bool IsModuleConnected()
{
    if (!moduleLinkOpen())
        return false;
    bool parityError = false, frameError = false, breakDetected = false;
    const QByteArray reply = SendCommand("V\r", 10, 0, parityError, frameError, breakDetected);
    // An exchange can end with the link closed (see moduleLinkLost), so the link is checked again
    // after the reply arrives.
    return moduleLinkOpen() && !reply.isEmpty() && !parityError && !frameError && !breakDetected;
}

bool SendKnxAddresses(uint8_t group, uint8_t high, uint8_t low)
{
    const bool groupSet = SendCheckedCommand(withCr("PKAG" + Dec3(group)));
    sleepStill(200);
    const bool physicalSet = SendCheckedCommand(withCr("PKAP" + Dec3(high) + Dec3(low)));
    return groupSet && physicalSet;
}

bool WriteHardwareSerial(int32_t serial)
{
    return replyAccepted(SendCommand(withCr("PXEH" + Hex8(serial)), 100, 0));
}

bool FactoryCommand()
{
    return replyAccepted(SendCommand("PXFA\r", 100, 6000));
}

bool ProgModeOn()
{
    return replyAccepted(SendCommand("PPM1\r", 100, 50));
}

bool ProgModeOff()
{
    return replyAccepted(SendCommand("PPM0\r", 100, 50));
}

bool StopMacros()
{
    // Both results are taken before they are combined, so a failed PXDC cannot short-circuit away
    // the PMSP.
    const bool delaysStopped = replyAccepted(SendCommand("PXDC\r", 100, 50));
    const bool macroStopped = replyAccepted(SendCommand("PMSP\r", 100, 50));
    return delaysStopped && macroStopped;
}

bool ResetModule()
{
    sleepStill(250);
    // A module that refuses the restart keeps running as it was; a link that
    // was lost meanwhile has no module to ask.
    if (replyRefused(SendCommand("PXR\r", 100, 50)))
        return false;
    sleepStill(2000);
    return replyNamesModel(SendCommand("V\r", 100, 0));
}

} // namespace ordel
