#pragma once

#include "model/eeprom_layout.h"
#include "model/lock_times.h"
#include "model/project_fwd.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ordel {

// What the module can hold of a user command: its bytes (the image has room
// for 28) and the lock time after sending (the lists offer 0-60 seconds).
inline constexpr int kUserCommandMaxBytes = kUserCommandImageBytes;
inline constexpr int kUserCommandMaxLockTime = kLongestLockTime;
// Hex digits a command's text field holds.
inline constexpr int kUserCommandHexChars = 90;

// One row of the user command editor as the user left it, in the project's
// byte texts.
struct UserCommandRow {
    QByteArray description;
    // Hex digits and blanks as typed (either case).
    QByteArray hexText;
    uint8_t lockTime = 0;
    bool com1 = false;
    bool com2 = false;
};

// Writes a row into user command k (0-47): the description trimmed, the
// digits compact and upper case with their count, the lock time, the port
// enables (-1 / 0) and the CRC-8 of the command's bytes (0xFF for none).
void storeUserCommand(UserCommand& uc, int k, const UserCommandRow& row);

// The part of that an import writes too (the port enables stay): the
// description as given, compact upper-case digits with their count, the
// lock time and the CRC-8 of the bytes.
void storeUserCommandBytes(UserCommand& uc, int k, const QByteArray& description, const QByteArray& compactHex,
                           uint8_t lockTime);

// The hex box text of user command k: the stored digits in pairs separated
// by blanks, empty for a command without digits (a length of 0 or below, or
// a text that starts with NUL). At most the 90 stored digits are read.
QByteArray shownHexText(const UserCommand& uc, int k);

// The number of bytes the digits of a hex text (blanks ignored) make; a last
// single digit counts as a byte.
int hexTextByteCount(QByteArrayView hexText);

// The bytes of a command after the user changed their character view from
// `before` to `after`: characters before and behind the changed stretch
// keep the bytes they stood for, so a 00 byte shown as "|" stays 00; the
// changed stretch becomes the Windows-1252 bytes of what was typed there.
// caret, the cursor position in `after` once the edit is done (-1 when not
// known), places an edit that could stand in more than one place (a "|"
// typed beside another). `before` must hold one character per byte of
// `bytes`; otherwise every character is taken as typed.
QByteArray bytesAfterCharacterEdit(QByteArrayView bytes, const QString& before, const QString& after,
                                   qsizetype caret = -1);

// Entry n (0-60) of a lock time list: "    0 sek" ... "   60 sek".
QString lockTimeEntryText(int seconds);

// The lock list entry that shows a stored lock time: the time itself, the
// longest entry for a longer time.
int lockTimeEntry(int storedSeconds);

} // namespace ordel
