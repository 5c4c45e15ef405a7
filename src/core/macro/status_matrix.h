#pragma once

#include "model/project_fwd.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace ordel {

// What running a macro does to each of the 32 status-register bits, as the
// status register editor shows it: one cell per macro (row) and status bit
// (column). Column c stands for bit c of the macro's SRMask and SRValue.
inline constexpr int kStatusBits = 32;

// A cell of the drawn grid is 20 x 16 pixels.
inline constexpr int kStatusCellWidth = 20;
inline constexpr int kStatusCellHeight = 16;

// Cell states; the number is also the editor's tool number.
inline constexpr uint8_t kStatusNeutral = 0; // mask 0: the bit is left alone
inline constexpr uint8_t kStatusSet = 1;     // mask 1, value 1
inline constexpr uint8_t kStatusClear = 2;   // mask 1, value 0

using StatusRow = std::array<uint8_t, kStatusBits>;
// [row = macro 0-31][column = status bit 0-31]
using StatusMatrix = std::array<StatusRow, kMacroCount>;

struct StatusWords {
    int32_t mask = 0;
    int32_t value = 0;
    bool operator==(const StatusWords&) const = default;
};

// A mask bit 0 is neutral whatever the value bit says.
StatusRow statusRowFromWords(StatusWords words);
// Neutral clears both bits, so a value bit without its mask bit is dropped.
StatusWords statusWordsFromRow(const StatusRow& row);

StatusMatrix statusMatrixFromProject(const ProjectData& data);

// Writes the rows first..last (clamped to the macros) into their macros'
// SRMask and SRValue. True when a word changed.
bool storeStatusRows(ProjectData& data, const StatusMatrix& matrix, int first, int last);

// Rewrites every macro's words through the cell states (dropping value bits
// whose mask bit is clear). True when a word changed.
bool normaliseStatusWords(ProjectData& data);

// A cell inside the grid.
bool isStatusCell(int column, int row);

// The cell of a pixel of the drawn grid; pixels
// left of or above the grid give negative numbers.
int statusColumnAt(int x);
int statusRowAt(int y);

// Every cell of the rectangle spanned by the two corner cells (both
// included, in either order) that lies inside the grid takes state.
void fillStatusRect(StatusMatrix& matrix, int column1, int row1, int column2, int row2, uint8_t state);

// Macro n sets status bit n; everything else neutral.
void setStandardStatus(StatusMatrix& matrix);
void setNeutralStatus(StatusMatrix& matrix);

// The grid's keyboard cursor and what a key does to it. The arrows move the
// cursor by one cell and stop at the edges; Space writes the cursor cell, and
// so does an arrow with Shift held (after moving, and at an edge too). A
// modifier key alone, or Ctrl and Alt with anything, write nothing.
struct StatusKeyResult {
    int column = 0;
    int row = 0;
    bool moved = false;
    bool write = false;
};
// key and shiftMask as in controls' key codes: Left 37, Up 38, Right 39,
// Down 40, Space 32; Shift 1, Ctrl 2, Alt 4.
StatusKeyResult statusKey(int column, int row, int key, int shiftMask);

// A macro's name as the grid's axes label it: trimmed, cut to 18
// characters plus "..." when longer, " " when empty.
QByteArray ShortMacroName(const ProjectData& data, int macro);

// The description of a cell: "Macro: <row+1>. <name>" CR LF
// "Status: <column+1>. <name of macro column+1>", names trimmed and whole.
QByteArray statusCellDescription(const ProjectData& data, int column, int row);

// A cell state as a word in the language languageId (see germanOrEnglish):
// "neutral", "gesetzt", "gelöscht" / "neutral", "set", "cleared"; a state
// outside 0-2 reads as neutral, as the grid draws it.
QString statusStateText(uint8_t state, int languageId);

} // namespace ordel
