#pragma once

#include <QByteArray>
#include <QList>

namespace ordel::sim {

// The module's IR learn mode: "PIL1".."PIL4" switch it on, "PIL5" off.
// While it is on, the module sends the code it recorded once `delayMs` have
// passed after the learn command (the user pressing the remote's key); a
// learn that ends first sends nothing.
struct ModuleLearnState {
    // What the module sends for each learn, in turn; once the list is used
    // up, `standard`. An empty entry: no key is pressed, nothing comes.
    QList<QByteArray> codes;
    QByteArray standard;
    qint64 delayMs = 400;

    int mode = 0;     // the learn mode in force, 0 none
    int session = 0;  // learn commands heard
    QList<int> modes; // every mode a learn command asked for
    int ends = 0;     // "PIL5" heard
    // Left by a learn command for the emulator: the code to send once
    // delayMs have passed (empty: nothing).
    QByteArray pending;

    ModuleLearnState();
};

// A learned code as the module sends it: its length first, byte 2 zero,
// timing table and pattern of the module's own.
QByteArray learnedReply(uint8_t carrierKHz = 38, QByteArray pattern = "01");

} // namespace ordel::sim
