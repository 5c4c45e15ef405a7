/*
 * Applies the drag-and-drop editor's changes directly to the project and keeps what is needed to
 * undo them. Every change goes through write or storeName. These record the field's value before
 * its first change, per (macro, cell) or per macro name, and later changes keep that record.
 * restore writes the recorded values back where the project now differs, then forgets them all.
 */
#include "macro/macro_grid_edit.h"

#include "macro/macro_grid.h"
#include "model/project_state.h"
#include "model/text_helpers.h"

namespace ordel {

MacroGridEdit::MacroGridEdit(ProjectState& state)
    : state_(state)
{
}

void MacroGridEdit::selectMacro(int macro)
{
    // An out-of-range macro becomes -1, and every write then does nothing.
    macro_ = macro >= 0 && macro < kMacroCount ? macro : -1;
}

int MacroGridEdit::value(int cell) const
{
    return GetCellValue(state_.ProjectData, macro_, cell);
}

void MacroGridEdit::write(int cell, int value)
{
    if (macro_ < 0 || !isGridCell(cell))
        return;
    const int step = cellStep(cell);
    const StepField field = columnField(cellColumn(cell));
    // The stored value as it is (a wait may hold any 16-bit number).
    const int before = stepValue(state_.ProjectData, macro_, step, field);
    // Writing the value already stored records nothing, so changed() stays false.
    if (before == value)
        return;
    // try_emplace keeps the first recorded value: writing 5 and then 7 over a stored 3 keeps 3.
    values_.try_emplace({macro_, cell}, before);
    restoreStepValue(state_.ProjectData, macro_, step, field, value);
    state_.ProjectModified = true;
}

void MacroGridEdit::setValue(int cell, int value)
{
    if (cellValueInRange(cell, value))
        write(cell, value);
}

void MacroGridEdit::clearValue(int cell)
{
    write(cell, 0);
}

void MacroGridEdit::swapValues(int a, int b)
{
    const int va = value(a);
    const int vb = value(b);
    // Both cells are emptied before either is set. setValue then refuses a value the other column
    // does not allow, so that cell stays 0.
    clearValue(a);
    clearValue(b);
    setValue(b, va);
    setValue(a, vb);
}

void MacroGridEdit::storeName(QByteArrayView typed)
{
    if (macro_ < 0)
        return;
    FixedText<20>& name = state_.ProjectData.MacroRecord[static_cast<std::size_t>(macro_)].Name;
    FixedText<20> stored;
    // Assigning to the FixedText cuts or pads the trimmed text to 20 characters, and it is
    // compared in that stored form.
    stored = trimBlanks(typed);
    if (stored == name)
        return;
    names_.try_emplace(macro_, name);
    name = stored;
    state_.ProjectModified = true;
}

void MacroGridEdit::clearSteps()
{
    for (int cell = 0; cell < kGridCells; ++cell)
        clearValue(cell);
}

void MacroGridEdit::restore()
{
    ProjectData& d = state_.ProjectData;
    bool restored = false;
    for (const auto& [where, before] : values_) {
        const auto [macro, cell] = where;
        const StepField field = columnField(cellColumn(cell));
        // A field already back at its old value is skipped, so restored is true only for real
        // changes.
        if (stepValue(d, macro, cellStep(cell), field) == before)
            continue;
        restoreStepValue(d, macro, cellStep(cell), field, before);
        restored = true;
    }
    for (const auto& [macro, before] : names_) {
        FixedText<20>& name = d.MacroRecord[static_cast<std::size_t>(macro)].Name;
        if (name == before)
            continue;
        name = before;
        restored = true;
    }
    values_.clear();
    names_.clear();
    // restore never sets ProjectModified back to false; it only sets it when something was put
    // back.
    if (restored)
        state_.ProjectModified = true;
}

} // namespace ordel
