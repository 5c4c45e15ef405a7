#pragma once

#include "model/project_fwd.h"

#include <QString>
#include <array>
#include <cstdint>

namespace ordel {

// What the IR code editor keeps outside the project for the whole run.
struct IrEditorState {
    // Picture state of each slot's row: 0 no remark, 1 learning failed or
    // stopped, 2 to learn / being learned, 3 taken from an exchange file.
    // Neither stored in project files nor restored by the editor's Cancel.
    std::array<int16_t, kIrSlotCount> IrIconState{};
    // The slot and row texts handed from the editor to its dialogs (and back
    // from the Pronto dialog, which sets the slot to -1 when cancelled).
    int16_t IrExchangeIndex = 0;
    QString IrExchangeText1; // model text
    QString IrExchangeText2; // function text
};

// The process-wide editor state.
IrEditorState& irEditorState();

// Puts the process-wide editor state back to its start. For tests.
void resetIrEditorState();

} // namespace ordel
