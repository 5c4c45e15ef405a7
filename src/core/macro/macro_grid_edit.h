#pragma once

#include "base/fixed_text.h"

#include <QByteArrayView>
#include <map>
#include <utility>

namespace ordel {

struct ProjectState;

// The drag-and-drop editor's changes to the project's macros: the values
// behind the grid's cells of the chosen macro and its name. Each change is
// written into the project at once and marks it modified. Every field this
// editor changes keeps the value it held before the editor's first change to
// it, so that Cancel puts back exactly what this editor changed and leaves
// what other windows changed meanwhile.
class MacroGridEdit {
public:
    explicit MacroGridEdit(ProjectState& state);

    // The macro whose cells the operations reach: 0-31, or -1 for none.
    void selectMacro(int macro);
    int macro() const { return macro_; }

    // The cell's value (GetCellValue); 0 without a macro.
    int value(int cell) const;
    // Writes a value the cell's column stands for (1 up to its kind's
    // highest); any other value, a cell outside the grid or no macro: nothing.
    void setValue(int cell, int value);
    // Writes 0 (same conditions on macro and cell).
    void clearValue(int cell);
    // Exchanges the values of two cells. A value that the other column does
    // not stand for is not carried over: that cell ends up 0.
    void swapValues(int a, int b);

    // The name as typed: without surrounding blanks, cut or padded to the
    // field's 20 characters. Nothing without a macro.
    void storeName(QByteArrayView typed);
    // Empties every output and the wait of every step of the macro; its
    // name, status fields, checksum and extension stay.
    void clearSteps();

    // Whether this editor has changed anything.
    bool changed() const { return !values_.empty() || !names_.empty(); }
    // Puts back every field this editor changed, as it was before; marks the
    // project modified when that changes it.
    void restore();

private:
    void write(int cell, int value);

    ProjectState& state_;
    int macro_ = -1;
    // (macro, cell) -> value before the first change.
    std::map<std::pair<int, int>, int> values_;
    std::map<int, FixedText<20>> names_;
};

} // namespace ordel
