#pragma once

#include <QString>
#include <optional>

namespace ordel {

// How a PC port is to be set up: always 8 data bits and 1 stop bit on this
// link; parity is one of the letters N O E M S.
struct PortConfig {
    int baud = 9600;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
    bool operator==(const PortConfig&) const = default;
};

// The module's one-character baud codes ('9' 9600, '1' 19200, '3' 38400,
// '5' 57600, '4' 4800); 0 for any other character.
int baudForCode(char code);
// The code of a rate, or 0 when the module has none for it.
char codeForBaud(int baud);

// True for the parity letters N O E M S (upper case only).
bool isParityLetter(char letter);

// Replaces parityText by its first character, upper-cased, and says whether
// that is a parity letter. An empty text stays empty and is refused.
bool normaliseParity(QString& parityText);

// The port settings text: trimmed port text ("COM1:"), trimmed baud text,
// ",", the parity letter and ",8,1" - "COM1:9600,N,8,1".
QString portSettingsText(const QString& portText, const QString& baudText, QChar parityLetter);

// The device part of a settings or port text: everything before its first
// colon ("COM12:19200,N,8,1" -> "COM12"); the whole text when it has none.
QString deviceNameOf(const QString& text);

// Reads a settings text. On failure returns nothing and puts the reason into
// *reason (when given).
std::optional<PortConfig> parsePortSettings(const QString& settingsText, QString* deviceName, QString* reason);

} // namespace ordel
