#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace ordel {

// Conversions between byte texts (one byte per character) and hexadecimal
// text. Hexadecimal text produced here is upper case; text read may be in
// either case. A blank is 0x20 only.

// Each byte as two hex digits; spaced form (compact false) puts a blank
// after every pair, the last one included.
// The value of one hexadecimal digit (either case), -1 for any other character.
int hexDigitValue(char c);

QByteArray AsciiToHex(QByteArrayView text, bool compact);

// As AsciiToHex, but the pair of a CR or LF byte is followed by CR LF (in
// both forms), and a CR LF pair sequence is shown on one line as "0D 0A".
QByteArray AsciiToHexLines(QByteArrayView text, bool compact);

// Reads hex text two digits at a time after removing blanks (an odd last
// digit stands alone). A group that is not hexadecimal repeats the value of
// the group before it (0 for the first); callers that must reject such text
// check it with IsHexText first. barForZero turns a 0 byte into "|".
// Fewer than two digits give an empty text.
QByteArray HexToAscii(QByteArrayView hex, bool barForZero);

// As HexToAscii, but for display: bytes below 32 become "|". A group that is
// not hexadecimal makes the whole conversion fail (nullopt).
std::optional<QByteArray> HexToPrintable(QByteArrayView hex);

// Upper-cases and removes blanks; compact false regroups the digits in
// pairs separated by single blanks.
QByteArray FormatHexPairs(QByteArrayView hex, bool compact);

// Upper-cases and keeps only hex digits (and blanks unless noBlanks).
QByteArray FilterHexChars(QByteArrayView text, bool noBlanks);

// True when the text is not empty and every character is a hex digit.
bool IsHexText(QByteArrayView text);

} // namespace ordel
