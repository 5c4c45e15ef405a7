/*
 * Sends "I" on the open module link and parses the listing into a copy of the project data. That
 * copy is committed only when parsing found no malformed value; line errors do not block the
 * commit but mark the listing incomplete. Afterwards ProgModeFlag mirrors the listing. A clean,
 * complete listing without a serial number leads to giveSerialNumber, which writes a fresh serial
 * to the module and tells the user the outcome.
 */
#include "link/module_info.h"

#include "base/prompter.h"
#include "link/command_args.h"
#include "link/info_reply.h"
#include "link/link_state.h"
#include "link/module_commands.h"
#include "link/module_request.h"
#include "model/factory_login.h"
#include "model/project_state.h"
#include "model/time_values.h"

namespace ordel {
namespace {

constexpr int kInfoPolls = 100;
// The listing is read 650 ms after "I" is sent, with up to 100 polls.
constexpr int kInfoDelayMs = 650;

// Gives a module that has no serial number a new one.
void giveSerialNumber(DeviceInfo& device)
{
    const int32_t serial = MakeHardwareSerial();
    device.HardwareSerial = serial;
    if (WriteHardwareSerial(serial)) {
        prompter().info(QStringLiteral("Neue Hardware gefunden.\r\n"
                                       "Neue Hardware Serialnumber erstellt/gespeichert.\r\n"
                                       "Hardware Serialnumber:") +
                        QString::fromLatin1(Hex8(serial)));
    } else {
        prompter().warn(QStringLiteral("Neue Hardware gefunden.\r\n"
                                       "Es konnte keine Hardware Serialnumber erstellt/gespeichert werden !"));
        // When the module would not store the new serial, the project keeps -1 rather than a
        // serial that exists nowhere on the module.
        device.HardwareSerial = -1;
    }
}

} // namespace

bool ReadModuleInfo(ProjectState& state, bool withSettings, bool& parityError, bool& frameError,
                    bool& breakDetected)
{
    LinkState& link = linkState();
    if (link.ModuleComHandle == -1)
        return false;
    // The flags are cleared first so they report only this exchange.
    parityError = frameError = breakDetected = false;
    const QByteArray reply = SendCommand("I\r", kInfoPolls, kInfoDelayMs, parityError, frameError, breakDetected);

    const FactoryLogin login = factoryLogin();
    // Parsing works on a copy, so an early return for a malformed value leaves state.ProjectData
    // untouched.
    ProjectData parsed = state.ProjectData;
    InfoListing listing =
        parseInfoReply(reply, withSettings, linkState().PendrelVariant, parsed, {login.user, login.password});
    if (listing.malformed)
        return false;
    if (parityError || frameError || breakDetected)
        listing.incomplete = true;
    state.ProjectData = parsed;
    linkState().ProgModeFlag = listing.progMode;

    // Only a whole, clean listing can be trusted to say that the module has
    // no serial number; a new one would overwrite a real one.
    if (!listing.incomplete && listing.serialListedAsNone)
        giveSerialNumber(state.ProjectData.DeviceInfo);
    return !listing.incomplete;
}

bool ReadModuleInfo(bool withSettings, bool& parityError, bool& frameError, bool& breakDetected)
{
    // Reads into the process-wide project state.
    return ReadModuleInfo(projectState(), withSettings, parityError, frameError, breakDetected);
}

} // namespace ordel
