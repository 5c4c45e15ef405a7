#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace ordel {

// IPv4 addresses travel through the network layer as a quint32 in host order
// (first octet in the top byte, as QHostAddress::toIPv4Address gives it);
// 0 stands for "no address".

// The one reader of dotted addresses in the program: exactly four parts
// separated by ".", each 1 to 3 decimal digits (leading zeros are decimal:
// "010" is ten) with blanks allowed around it, each 0 to 255. Nothing else is
// an address: no signs, exponents, hexadecimal or octal forms, no short forms.
std::optional<quint32> parseDottedQuad(QStringView text);

// True when parseDottedQuad reads the text.
bool IsIPAddress(QStringView text);

// "a.b.c.d" for an address; the empty text for 0.
QString AddressToText(quint32 address);

} // namespace ordel
