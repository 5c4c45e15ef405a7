#pragma once

#include <QByteArrayView>

namespace ordel {

struct PendrelSettings;

// The customer variant's commands on the module link: its bus module address,
// power-on status, bus functions and data, and the run states of the 32
// macros. Each command ends with CR; none is repeated.

// "PXIA" + Hex2(BusAddress) + Hex2(PowerOnStatus), then "PXIP0".."PXIP3"
// with BusFunc[0-15], BusFunc[16-31], BusData1[0-15] and BusData1[16-31] as
// hex, 150 ms apart. True when "PXIA" was not refused (replyRefused) and all
// four "PXIP" were accepted; stops at the first command that was not.
bool WriteBusFunctionAddresses(const PendrelSettings& settings);

// Puts every run state other than "0", "1", "2" to "0" in the settings, then
// sends "PXIA" + Hex2(BusAddress) and, withStates, "PXIS" + the 32 run
// states. True unless the module refused a command sent or the link is gone
// (replyRefused): a module that acknowledges otherwise, or not at all, has
// taken it.
bool WriteBusModuleState(PendrelSettings& settings, bool withStates);

// Asks for the state ("PXIM??") and takes the bus module address, the VGA and
// HDMI channels, PendrelMacroRunning, the total and elapsed run time and,
// withStates, the 32 run states (see parseBusStatusReply). False, with
// nothing changed, for a missing or unusable reply, and without sending
// anything when asked while another exchange on the link waits for its reply.
bool ReadBusModuleState(PendrelSettings& settings, bool withStates);

// "PXWL": the module simulates a 4-second hang. True when it said "OK".
bool WatchdogCommand();

// Takes a BusStatusReply into the settings and the running flag. False, with
// nothing changed, when the reply is shorter than 38 characters or does not
// start with "PX". A Hex2 field that holds a blank or is cut off by the end of
// the reply leaves its target as it was; one that is not hex gives 0.
bool parseBusStatusReply(QByteArrayView reply, PendrelSettings& settings, bool withStates, bool& macroRunning);

} // namespace ordel
