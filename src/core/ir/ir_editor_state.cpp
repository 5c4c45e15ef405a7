/*
 * Holds one heap-allocated IrEditorState for the whole process. The reset assigns a
 * default-constructed value in place, so references taken from irEditorState() stay valid.
 */
#include "ir/ir_editor_state.h"

#include <memory>

namespace ordel {
namespace {

std::unique_ptr<IrEditorState>& holder()
{
    static std::unique_ptr<IrEditorState> state = std::make_unique<IrEditorState>();
    return state;
}

} // namespace

IrEditorState& irEditorState()
{
    return *holder();
}

void resetIrEditorState()
{
    *holder() = IrEditorState{};
}

} // namespace ordel
