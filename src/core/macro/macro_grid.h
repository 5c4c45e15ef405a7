#pragma once

#include "macro/macro_steps.h"
#include "model/project_fwd.h"

#include <QString>
#include <cstdint>

namespace ordel {

// The drag-and-drop editor's grid: one row per step of a macro, one tile per
// output of the module and the step's wait. Tile `cell` is in row
// cell / kGridColumns and column cell % kGridColumns.
inline constexpr int kGridColumns = 11;
inline constexpr int kGridCells = kMacroSteps * kGridColumns;
inline constexpr int kFirstDigitalColumn = 6;
inline constexpr int kWaitColumn = 10;

// What a tile stands for; tiles of one kind exchange values, a palette entry
// goes only onto a tile of its kind. None is also the kind of a cell outside
// the grid.
enum class TileKind : uint8_t { None = 0, IrCode = 1, UserCommand = 2, DigitalOutput = 3, Wait = 4 };

inline bool isGridCell(int cell)
{
    return cell >= 0 && cell < kGridCells;
}
inline int cellStep(int cell)
{
    return cell / kGridColumns;
}
inline int cellColumn(int cell)
{
    return cell % kGridColumns;
}

// The step field a column reads and writes: IR1-IR4, COM1, COM2, DO1-DO4,
// Wait for columns 0-10.
StepField columnField(int column);
TileKind CellKind(int cell);

// The highest value a tile of the kind stands for (its lowest is 1): 96 IR
// code slots, 48 user commands, 3 digital output actions, 31 wait codes;
// 0 for None.
int tileKindMax(TileKind kind);
// Whether the cell's column stands for the value.
bool cellValueInRange(int cell, int value);

// The value behind the cell in the macro; 0 for a macro or cell out of range.
// A wait that does not fit a byte (only a foreign file holds one) reads 0.
int GetCellValue(const ProjectData& data, int macro, int cell);

// The caption of a filled tile as the grid is drawn from the macro: for an
// IR code the number, a blank, the slot's model text, a blank and its
// function text; for a user command the number, a blank and its
// description; for a digital output the action (digitalModeText); for a
// wait "Delay " and the duration. Empty for a value the column does not
// stand for.
QString cellValueText(const ProjectData& data, int cell, int value);

// A digital output tile shows its action, value - 1: 0 "Off (Low)",
// 1 "On (High)", 2 "Toggle (Lo/Hi)"; any other mode counts as 0.
int digitalTileMode(int mode);
QString digitalModeText(int mode);

} // namespace ordel
