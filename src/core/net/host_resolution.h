#pragma once

#include <QString>
#include <cstdint>

namespace ordel {

// Host names and addresses for the socket layer. Addresses are quint32 in
// host order, 0 for none (see dotted_address.h). A failed lookup leaves its
// socket error number as the thread's latest error (LastApiError).
//
// While the program is loopback-only (target_guard.h) no name goes to the
// system's resolver: numeric addresses and "localhost" are answered, every
// other name counts as not found, and no reverse lookup is made.

// A dotted address is read by the program's own parser; anything else is
// looked up as a host name.
quint32 ResolveAddress(const QString& text);

// The first IPv4 address of a host name; 0 when the name is unknown or has
// none. A text that the system would read as an address written another way
// (octal or hexadecimal parts, fewer than four parts) is not looked up.
quint32 ResolveHostName(const QString& name);

// The name registered for an address; the empty text for 0 or when there
// is none.
QString HostNameFromAddress(quint32 address);

// This computer's host name; empty when the system gives none.
QString LocalHostName();

// Number 0 takes the thread's latest error (and hands it back). With a text,
// throws an ApiError from "MWinsock": the text, CR LF and the error's own
// text; without one, throws nothing.
void ReportApiError(int32_t& ErrorNumber, const QString& Text);

} // namespace ordel
