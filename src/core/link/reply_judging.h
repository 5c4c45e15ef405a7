#pragma once

#include <QByteArrayView>

namespace ordel {

// How module replies are judged: by their contents, never by a terminator.
// Every search ignores letter case and word boundaries.

// True when word occurs anywhere in reply, ignoring the case of ASCII letters.
bool replyContains(QByteArrayView reply, QByteArrayView word);

// Accepted: "OK" anywhere.
bool replyAccepted(QByteArrayView reply);

// Accepted by the checked commands: not empty, no "ER" anywhere ("ERROR",
// "er", "Server" all refuse), and "OK" somewhere.
bool checkedReplyAccepted(QByteArrayView reply);

// Refused, for the replies whose acknowledgement is not known (a memory
// clear, the customer variant's address and run states): "ER" anywhere
// ("ERROR"), or nothing at all when the link is gone. Silence or any other
// text on an open link is no refusal.
bool replyRefused(QByteArrayView reply);

// Names a module of this family: "Dalvo", "Kesto" or "Tovik".
bool replyNamesModel(QByteArrayView reply);

} // namespace ordel
