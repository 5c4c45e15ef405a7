#pragma once

#include <QByteArray>
#include <QString>

namespace ordel {

struct PendrelSettings;

// Which way the customer-variant test sends a trigger: as a module command
// on the module link (wired to the module's COM2), or as a bus frame from a
// PC port of its own (wired to the module's COM1, the customer's bus).
enum class CustomerPath { ModuleLink, Bus };

struct CustomerSendResult {
    // What the screen shows of the exchange ("LastCommand: ...",
    // "LastInput: ..."); unset when nothing was sent.
    bool shown = false;
    QByteArray lastCommand;
    QByteArray lastInput;
    // The state is to be polled afterwards (not after a bus send refused for
    // want of a bus function).
    bool pollAfter = true;
};

// Sends the trigger of send button 0-47 one way or the other; warnings go
// through the prompter. The module link path sends the module command and
// waits for its reply; the bus path sends the bus frame at 9600 baud, 8N1, on
// busPort ("COM3:"; a text that is empty or starts with "-" sends nothing)
// and reads once, 100 ms later, what came back. A channel button whose
// channel macro the project lacks sends nothing.
CustomerSendResult SendCustomerTrigger(const PendrelSettings& settings, int button, CustomerPath path,
                                       const QString& busPort);

// The warning shown when the bus path is chosen but no PC port is.
QString customerBusPortMissingText();

} // namespace ordel
