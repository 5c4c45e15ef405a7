#pragma once

#include "base/fixed_text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace ordel {

// Small tests and conversions of byte texts. A blank is 0x20 only; CR, LF
// and tabs are not blanks.

// The text without leading and trailing blanks.
QByteArray trimBlanks(QByteArrayView text);

// Drops every character below 32.
QByteArray StripControlChars(QByteArrayView text);

// True when the text is blank (or empty) or starts with NUL.
bool IsBlankOrNul(QByteArrayView text);
template <std::size_t N>
bool IsBlankOrNul(const FixedText<N>& text)
{
    return IsBlankOrNul(QByteArrayView(text.raw()));
}

// Four dot-separated numbers 0-255 (blanks around each allowed) as a
// dotted quad of three-digit parts: "192.168.1.5" gives "192.168.001.005".
// Empty on any other text.
QByteArray NormalizeIpAddress(QByteArrayView text);

// The value of a text of exactly four decimal digits, else 0.
int16_t ParseFourDigits(QByteArrayView text);

// The display text of a macro wait code: "-" for 0 and codes above 31, an
// empty text for negative codes, else the duration with its unit.
QString WaitIndexText(int16_t index);

// The characters before the first NUL.
QByteArray TrimAtNul(QByteArrayView text);

// A fixed-length field as lists and reports show it: the characters before
// the first NUL, without leading and trailing blanks (a field never assigned
// holds only NULs and shows as empty).
QByteArray ShownFieldText(QByteArrayView text);
template <std::size_t N>
QByteArray ShownFieldText(const FixedText<N>& text)
{
    return ShownFieldText(QByteArrayView(text.raw()));
}

} // namespace ordel
