/*
 * Maps each grid cell to a step field and a tile kind, then reads and labels the cell's value. A
 * cell's column selects the StepField from a fixed table and the TileKind by column range. The
 * kind gives the allowed values, 1 up to its maximum. cellValueText applies that range before
 * building a caption from the project's IR slots, user commands, digital modes or wait codes.
 */
#include "macro/macro_grid.h"

#include "base/cp1252.h"
#include "model/project_data.h"
#include "model/text_helpers.h"

#include <array>

namespace ordel {

StepField columnField(int column)
{
    static constexpr std::array<StepField, kGridColumns> kFields{
        StepField::IR1, StepField::IR2, StepField::IR3, StepField::IR4, StepField::COM1, StepField::COM2,
        StepField::DO1, StepField::DO2, StepField::DO3, StepField::DO4, StepField::Wait};
    // The column must be 0-10; there is no bounds check, so callers pass cellColumn of a grid
    // cell.
    return kFields[static_cast<std::size_t>(column)];
}

TileKind CellKind(int cell)
{
    if (!isGridCell(cell))
        return TileKind::None;
    const int column = cellColumn(cell);
    // Columns 0-3 are IR codes, 4-5 user commands, 6-9 digital outputs and 10 the wait. For
    // example, cell 27 is step 2, column 5, a user command.
    if (column < 4)
        return TileKind::IrCode;
    if (column < kFirstDigitalColumn)
        return TileKind::UserCommand;
    if (column < kWaitColumn)
        return TileKind::DigitalOutput;
    return TileKind::Wait;
}

int tileKindMax(TileKind kind)
{
    switch (kind) {
    case TileKind::IrCode:
        return kIrSlotCount;
    case TileKind::UserCommand:
        return kUserCommandCount;
    case TileKind::DigitalOutput:
        return kDigitalActionMax;
    case TileKind::Wait:
        return kWaitCodeMax;
    case TileKind::None:
        break;
    }
    return 0;
}

bool cellValueInRange(int cell, int value)
{
    return value >= 1 && value <= tileKindMax(CellKind(cell));
}

int GetCellValue(const ProjectData& data, int macro, int cell)
{
    if (!isGridCell(cell))
        return 0;
    const int value = stepValue(data, macro, cellStep(cell), columnField(cellColumn(cell)));
    // A stored value outside 0-255 reads as 0: a wait of 300 shows an empty tile.
    return value >= 0 && value <= 0xFF ? value : 0;
}

int digitalTileMode(int mode)
{
    return mode >= 0 && mode <= 2 ? mode : 0;
}

QString digitalModeText(int mode)
{
    static const char* const kTexts[3] = {"Off (Low)", "On (High)", "Toggle (Lo/Hi)"};
    return QString::fromLatin1(kTexts[digitalTileMode(mode)]);
}

QString cellValueText(const ProjectData& data, int cell, int value)
{
    if (!cellValueInRange(cell, value))
        return {};
    // The range check above keeps k inside the arrays: the largest IR value, 96, indexes slot 95.
    const auto k = static_cast<std::size_t>(value - 1);
    const QString number = QString::number(value) + QLatin1Char(' ');
    switch (CellKind(cell)) {
    case TileKind::IrCode: {
        const IrCodeSlot& slot = data.IrCodeSlot[k];
        return number + fromCp1252(ShownFieldText(slot.ModelText) + ' ' + ShownFieldText(slot.FunctionText));
    }
    case TileKind::UserCommand:
        return number + fromCp1252(ShownFieldText(data.UserCommand.Description[k]));
    case TileKind::DigitalOutput:
        // A digital value 1-3 stands for mode 0-2, so value 2 shows "On (High)".
        return digitalModeText(value - 1);
    case TileKind::Wait:
        // A wait's value is the wait code itself, not value - 1.
        return QStringLiteral("Delay ") + WaitIndexText(static_cast<int16_t>(value));
    case TileKind::None:
        break;
    }
    return {};
}

} // namespace ordel
