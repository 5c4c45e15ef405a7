/*
 * Converts between each macro's SRMask/SRValue words and a 32 by 32 grid of three-state cells, and
 * serves the grid editor with pixel-to-cell mapping, rectangle fills, presets, keyboard cursor
 * moves and cell labels. An edit reads the grid with statusMatrixFromProject, changes cells and
 * writes rows back with storeStatusRows, which touches only macros whose words differ.
 * normaliseStatusWords makes that round trip for every macro, which drops any value bit whose mask
 * bit is clear.
 */
#include "macro/status_matrix.h"

#include "model/bit_ops.h"
#include "model/project_data.h"
#include "model/text_helpers.h"
#include "text/language_text.h"

#include <algorithm>

namespace ordel {
namespace {

// Key codes and modifier bits in the form statusKey receives them; kCtrlOrAlt tests Ctrl (2) and
// Alt (4) together.
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kKeySpace = 32;
constexpr int kShift = 1;
constexpr int kCtrlOrAlt = 2 | 4;

// Floor division, so that -1 pixel lies in cell -1.
int cellOf(int pixel, int size)
{
    // With size 20: pixel 19 gives cell 0, pixel -1 gives -((1 + 19) / 20) = -1, pixel -21 gives
    // -2; plain division would put -1 in cell 0.
    return pixel >= 0 ? pixel / size : -((-pixel + size - 1) / size);
}

QByteArray macroName(const ProjectData& data, int macro)
{
    // An out-of-range macro gives an empty name, which ShortMacroName shows as " ".
    if (macro < 0 || macro >= kMacroCount)
        return {};
    return ShownFieldText(data.MacroRecord[static_cast<std::size_t>(macro)].Name);
}

} // namespace

StatusRow statusRowFromWords(StatusWords words)
{
    StatusRow row{};
    for (int bit = 0; bit < kStatusBits; ++bit) {
        uint8_t state = kStatusNeutral;
        // A clear mask bit leaves the cell neutral whatever the value bit holds.
        if (TestBit32(words.mask, bit))
            state = TestBit32(words.value, bit) ? kStatusSet : kStatusClear;
        row[static_cast<std::size_t>(bit)] = state;
    }
    return row;
}

StatusWords statusWordsFromRow(const StatusRow& row)
{
    StatusWords words;
    for (int bit = 0; bit < kStatusBits; ++bit) {
        // A state other than set or clear, including values above 2, writes neither bit, just as
        // neutral does.
        switch (row[static_cast<std::size_t>(bit)]) {
        case kStatusSet:
            words.mask = SetBit32(words.mask, bit);
            words.value = SetBit32(words.value, bit);
            break;
        case kStatusClear:
            words.mask = SetBit32(words.mask, bit);
            break;
        default:
            break;
        }
    }
    return words;
}

StatusMatrix statusMatrixFromProject(const ProjectData& data)
{
    StatusMatrix matrix{};
    // matrix.size() is kMacroCount, so row m reads macro m.
    for (std::size_t m = 0; m < matrix.size(); ++m)
        matrix[m] = statusRowFromWords({data.MacroRecord[m].SRMask, data.MacroRecord[m].SRValue});
    return matrix;
}

bool storeStatusRows(ProjectData& data, const StatusMatrix& matrix, int first, int last)
{
    bool changed = false;
    // The bounds are clamped: first -3 and last 40 write rows 0-31, and first above last writes
    // nothing.
    for (int m = std::max(first, 0); m <= std::min(last, kMacroCount - 1); ++m) {
        const auto i = static_cast<std::size_t>(m);
        const StatusWords words = statusWordsFromRow(matrix[i]);
        MacroRecord& macro = data.MacroRecord[i];
        // A macro is written only when a word differs, so the result tells whether anything
        // changed.
        if (macro.SRMask != words.mask || macro.SRValue != words.value) {
            macro.SRMask = words.mask;
            macro.SRValue = words.value;
            changed = true;
        }
    }
    return changed;
}

bool normaliseStatusWords(ProjectData& data)
{
    return storeStatusRows(data, statusMatrixFromProject(data), 0, kMacroCount - 1);
}

bool isStatusCell(int column, int row)
{
    return column >= 0 && column < kStatusBits && row >= 0 && row < kMacroCount;
}

int statusColumnAt(int x)
{
    return cellOf(x, kStatusCellWidth);
}

int statusRowAt(int y)
{
    return cellOf(y, kStatusCellHeight);
}

void fillStatusRect(StatusMatrix& matrix, int column1, int row1, int column2, int row2, uint8_t state)
{
    // The corners are sorted and then clamped: columns 35 and 30 become 30..31, and a rectangle
    // wholly outside the grid leaves left above right or top above bottom and fills nothing.
    const int left = std::max(std::min(column1, column2), 0);
    const int right = std::min(std::max(column1, column2), kStatusBits - 1);
    const int top = std::max(std::min(row1, row2), 0);
    const int bottom = std::min(std::max(row1, row2), kMacroCount - 1);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            matrix[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = state;
}

void setStandardStatus(StatusMatrix& matrix)
{
    // Everything is reset to neutral before the diagonal is set, so no earlier cell survives.
    setNeutralStatus(matrix);
    for (std::size_t n = 0; n < matrix.size(); ++n)
        matrix[n][n] = kStatusSet;
}

void setNeutralStatus(StatusMatrix& matrix)
{
    for (StatusRow& row : matrix)
        row.fill(kStatusNeutral);
}

StatusKeyResult statusKey(int column, int row, int key, int shiftMask)
{
    StatusKeyResult result{column, row, false, false};
    const bool arrow = key == kKeyLeft || key == kKeyRight || key == kKeyUp || key == kKeyDown;
    if (arrow) {
        // Only one axis moves per key; at an edge the position stays but moved is still set.
        if (key == kKeyLeft && column > 0)
            --result.column;
        else if (key == kKeyRight && column < kStatusBits - 1)
            ++result.column;
        else if (key == kKeyUp && row > 0)
            --result.row;
        else if (key == kKeyDown && row < kMacroCount - 1)
            ++result.row;
        result.moved = true;
    }
    // An arrow writes only with Shift held and neither Ctrl nor Alt; Space writes whatever
    // modifiers are held.
    const bool plainShift = (shiftMask & kShift) != 0 && (shiftMask & kCtrlOrAlt) == 0;
    result.write = key == kKeySpace || (arrow && plainShift);
    return result;
}

QByteArray ShortMacroName(const ProjectData& data, int macro)
{
    const QByteArray name = macroName(data, macro);
    if (name.isEmpty())
        return " ";
    // The length counts bytes of the trimmed name: a 20-byte name becomes its first 18 bytes plus
    // "...".
    if (name.size() > 18)
        return name.left(18) + "...";
    return name;
}

QByteArray statusCellDescription(const ProjectData& data, int column, int row)
{
    // Row and column are 0-based and printed from 1; the column part names the macro with the same
    // number as the status bit.
    return "Macro: " + QByteArray::number(row + 1) + ". " + macroName(data, row) + "\r\nStatus: " +
           QByteArray::number(column + 1) + ". " + macroName(data, column);
}

QString statusStateText(uint8_t state, int languageId)
{
    if (state == kStatusSet)
        return germanOrEnglish("gesetzt", "set", languageId);
    if (state == kStatusClear)
        return germanOrEnglish("gelöscht", "cleared", languageId);
    // Every state other than set and clear reads as neutral.
    return germanOrEnglish("neutral", "neutral", languageId);
}

} // namespace ordel
