/*
 * Keeps the process-wide ProjectState in a static that is created on the first call; reset assigns
 * a fresh default value into that same object.
 */
#include "model/project_state.h"

#include <memory>

namespace ordel {
namespace {

std::unique_ptr<ProjectState>& instance()
{
    static std::unique_ptr<ProjectState> state = std::make_unique<ProjectState>();
    return state;
}

} // namespace

ProjectState& projectState()
{
    return *instance();
}

void resetProjectState()
{
    *instance() = ProjectState{};
}

} // namespace ordel
