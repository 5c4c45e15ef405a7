#pragma once

#include "base/fixed_text.h"

#include <QByteArrayView>
#include <cstdint>

namespace ordel {

// The settings the network module's console lists for "get", one record for
// the process. Texts are Windows-1252 of a fixed width (blank-padded or cut
// when stored; NUL until the first listing); numbers are 0 until then.
struct ConsoleSettings {
    FixedText<5> IpMode; // "stati", "dhcp", "pppoe"
    FixedText<15> IpAddress;
    FixedText<15> SubnetMask;
    FixedText<15> Gateway;
    FixedText<15> AllowedIp;
    FixedText<15> AllowedMask;
    FixedText<32> PppoeUser;
    FixedText<32> PppoePassword;
    FixedText<20> SerialNo;
    FixedText<18> MacAddress;
    FixedText<20> FirmwareRev;
    FixedText<15> CurrentIp;
    FixedText<32> UserName;
    FixedText<32> Password;
    FixedText<32> DeviceName;
    FixedText<5> HostMode; // "tcps", "tcpc", "tcpsc"
    FixedText<18> DestIp;
    // A TCP port, 0-65535.
    int32_t LocalPort = 0;
    int16_t DestPort = 0;
    // Seconds.
    int16_t Inactivity = 0;
    // Minutes.
    int16_t CyclicInterval = 0;
    FixedText<6> BaudRate;
    // One lower-case letter or digit each (a blank for an empty value).
    FixedText<1> DataBits;
    FixedText<1> Parity;
    FixedText<1> StopBits;
    FixedText<1> FlowControl;
    FixedText<1> DtrOption; // "h", "l", "s"
    FixedText<1> DsrOption;
    // Milliseconds.
    int32_t InterCharTimeout = 0;

    bool operator==(const ConsoleSettings&) const = default;
};

// Reads a listing as the console sends it ("Key: value" lines ended by
// CR LF; a lone CR or LF stays inside its line) into record. A line is
// known by its first nine characters ("IP_mode: ", "Local_por" ...; the
// parity line by "Parity: "); its value is what follows its first blank,
// without the blanks around it. Unknown lines are skipped; a key that comes
// twice keeps the later value. A number that cannot be read, or lies outside
// its field's range (ports 0-65535, the inactivity time -32768-32767, the
// inter-character time a 32-bit number), skips its line only. Fields no
// line names keep their values.
void ParseSettingsListing(QByteArrayView text, ConsoleSettings& record);

// The record of the listing read last in this run of the program.
ConsoleSettings& consoleSettings();

// True once a listing has been read in this run of the program.
bool consoleListingRead();

// Reads a listing into the process-wide record and remembers that one was
// read.
void readConsoleListing(QByteArrayView text);

// Empties the process-wide record and forgets that a listing was read. For
// tests.
void resetConsoleSettings();

} // namespace ordel
