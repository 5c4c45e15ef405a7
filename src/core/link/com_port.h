#pragma once

#include "link/serial_port.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace ordel {

// The handle-level port operations. A handle is a number from OpenComHandle;
// -1 means no port. Texts are bytes (Windows-1252), one per character.
// Nothing here shows a message: a failure's reason is kept for the caller
// (LastErrorText, lastPortError).

// Opens and sets up the port of a settings text ("COM1:9600,N,8,1") and
// purges it. -1 on failure.
int32_t OpenComHandle(const QString& settingsText);

// Closes the port; False only for -1. The caller sets its handle to -1.
bool CloseComHandle(int32_t handle);

// Drops everything received and not yet sent.
void PurgeComPort(int32_t handle);

// Writes the whole text: 1 when all was written, 0 otherwise (-1 handle,
// empty text, a failing or stalled write). Handles pending events between
// write passes.
int WriteComString(int32_t handle, QByteArrayView text);

// Appends what the port has received to text and goes on while bytes keep
// coming: the read ends when 50 ms plus extraDelayMs have passed since the
// last byte. Returns the length of text afterwards, or 0 for a closed handle
// (-1 or 0; text and flags untouched) or a failed port. The three flags are
// set False first and report the line errors among the bytes read. No user
// input is handled meanwhile.
int ReadComAvailable(int32_t handle, QByteArray& text, int extraDelayMs, bool& parityError, bool& frameError,
                     bool& breakDetected);

// A positive value when the port of the port text ("COM1:") exists, is a
// serial port and can be opened now; 0 otherwise.
int GetComMaxBaud(const QString& portText);

// Opens the module link (ModuleComHandle) with the port and baud texts and
// the parity text, which comes back as its upper-cased letter. An open link
// is closed first. True when the link is open afterwards.
bool OpenPort(const QString& portText, const QString& baudText, QString& parityText);

// Closes the module link.
void ClosePort();

// Whether the module link holds an open port.
bool moduleLinkOpen();

// When the module link's port has hung up or gone away: closes the link and
// marks it lost (LinkState::moduleLinkLost). True when the link was lost
// (now or before, until reported).
bool closeModuleLinkIfLost();

// The reason of the last failed port operation, trimmed, or an empty text;
// reading it clears it.
QString LastErrorText();

// The last failed open's reason and kind, kept until the next open (or until
// LastErrorText reads it).
PortError lastPortError();

// The port behind a handle, or nullptr.
SerialPort* comPort(int32_t handle);

// The test terminal's read: everything the port holds now and the LineError
// bits seen among it, without waiting. False for a closed handle or a failed port.
bool readComQueue(int32_t handle, QByteArray& data, uint32_t& errorBits);

} // namespace ordel
