#pragma once

#include <QByteArrayView>
#include <cstdint>

namespace ordel {

// The small module operations: each sends one command (or a short fixed
// sequence) on the module link and judges the reply. None of them opens or
// closes the port, repeats a command or shows a message; with a closed link
// they send nothing and return false. Command texts passed in end with CR.

// Polls 100, delay ExtraWait + 10 ms; accepted by checkedReplyAccepted.
bool SendCheckedCommand(QByteArrayView command);
// Polls 100, delay 50 ms; the same rule.
bool SendCheckedLanCommand(QByteArrayView command);

// "V" with polls 10: true when the link is open and a reply without line
// errors came, whatever it says.
bool IsModuleConnected();

// "PKAG" + Dec3(group), 200 ms later "PKAP" + Dec3(high) + Dec3(low), both
// checked; true only when both were accepted. "PKAP" is sent even after a
// refused "PKAG".
bool SendKnxAddresses(uint8_t group, uint8_t high, uint8_t low);

// "PXEH" + Hex8(serial), polls 100, no delay; "OK" anywhere.
bool WriteHardwareSerial(int32_t serial);

// "PXFA" (the module's factory reset), read 6 s after sending; "OK" anywhere.
bool FactoryCommand();

// "PPM1" / "PPM0" (programming mode on / off), delay 50 ms; "OK" anywhere.
bool ProgModeOn();
bool ProgModeOff();

// "PXDC" and then, whatever it answered, "PMSP"; true when both said "OK".
bool StopMacros();

// 250 ms pause, "PXR", 2 s pause, "V" with polls 100; true when that reply
// names a module model. A "PXR" reply holding "ER" (any case) means the
// module did not restart: false at once.
bool ResetModule();

} // namespace ordel
