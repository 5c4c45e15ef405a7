/*
 * Tests the status matrix: 32 macro rows by 32 status-bit columns, each cell neutral, set or
 * clear. A row converts to and from a mask word and a value word, stored as the macro's SRMask and
 * SRValue. Bit 31 is the sign bit, so column 32 makes the words negative. Also covers normalising
 * stored words, storing a range of rows, rectangle fill, pixel-to-cell mapping, keys, names and
 * state texts.
 */
#include "macro/status_matrix.h"

#include "model/project_data.h"

#include <gtest/gtest.h>
#include <limits>

using namespace ordel;

namespace {

// Only bit 31 is set.
constexpr int32_t kSignBit = std::numeric_limits<int32_t>::min();

// Every cell starts value-initialised, which the later fill test shows equals kStatusNeutral; only
// the listed bits are set.
StatusRow rowOf(std::initializer_list<std::pair<int, uint8_t>> cells)
{
    StatusRow row{};
    for (auto [bit, state] : cells)
        row[static_cast<std::size_t>(bit)] = state;
    return row;
}

// Mask first, value second. For bit 0, mask 1 and value 1 give set; bit 1 has mask 1 and value 0
// and gives clear. Bit 2 has value 1 but mask 0 and stays neutral. A zero mask leaves the whole
// row neutral even with value -1.
TEST(StatusMatrix, WordsGiveTheCellStates)
{
    // Mask 0 is neutral whatever the value says; mask 1 sets with value 1
    // and clears with value 0.
    const StatusRow row = statusRowFromWords({0b0011 | kSignBit, 0b0101 | kSignBit});
    EXPECT_EQ(row, rowOf({{0, kStatusSet}, {1, kStatusClear}, {31, kStatusSet}}));
    EXPECT_EQ(statusRowFromWords({0, -1}), StatusRow{});
}

// Set and clear both put the mask bit, and only set puts the value bit, so bits 0 and 1 give mask
// 0b11 and value 0b01.
TEST(StatusMatrix, CellStatesGiveTheWords)
{
    EXPECT_EQ(statusWordsFromRow(rowOf({{0, kStatusSet}, {1, kStatusClear}})), (StatusWords{0b11, 0b01}));
    // Column 32 is the sign bit: both words turn negative.
    const StatusWords sign = statusWordsFromRow(rowOf({{31, kStatusSet}}));
    EXPECT_EQ(sign, (StatusWords{kSignBit, kSignBit}));
    EXPECT_LT(sign.mask, 0);
    EXPECT_EQ(statusWordsFromRow(rowOf({{31, kStatusClear}})), (StatusWords{kSignBit, 0}));
}

// Value bits outside the mask are dropped: 0xF5 & 0x0F = 0x05. Macro 4 is already consistent, so
// the second call finds nothing to change and returns false.
TEST(StatusMatrix, StoringDropsValueBitsWithoutTheirMaskBit)
{
    ProjectData data;
    data.MacroRecord[3].SRMask = 0x0000000F;
    data.MacroRecord[3].SRValue = 0x000000F5; // bits 4-7 have no mask bit
    data.MacroRecord[4].SRMask = 0x10;
    data.MacroRecord[4].SRValue = 0x10;
    EXPECT_TRUE(normaliseStatusWords(data));
    EXPECT_EQ(data.MacroRecord[3].SRMask, 0x0F);
    EXPECT_EQ(data.MacroRecord[3].SRValue, 0x05);
    EXPECT_EQ(data.MacroRecord[4].SRValue, 0x10);
    EXPECT_FALSE(normaliseStatusWords(data));
}

// Rows outside 0..31 are skipped, so 30 to 40 writes only rows 30 and 31, and row 29 keeps 0. The
// call returns true only when a stored word changed.
TEST(StatusMatrix, StoringWritesOnlyTheGivenRows)
{
    ProjectData data;
    StatusMatrix matrix{};
    setStandardStatus(matrix);
    EXPECT_TRUE(storeStatusRows(data, matrix, 30, 40));
    EXPECT_EQ(data.MacroRecord[29].SRMask, 0);
    EXPECT_EQ(data.MacroRecord[30].SRMask, 1 << 30);
    EXPECT_EQ(data.MacroRecord[31].SRMask, kSignBit);
    EXPECT_EQ(data.MacroRecord[31].SRValue, kSignBit);
    EXPECT_FALSE(storeStatusRows(data, matrix, 30, 31));

    // "Standard": macro n sets bit n - 1, the words are 2^(n-1).
    EXPECT_TRUE(storeStatusRows(data, matrix, -5, 31));
    for (int n = 1; n <= 31; ++n) {
        EXPECT_EQ(data.MacroRecord[static_cast<std::size_t>(n - 1)].SRMask, int32_t(1) << (n - 1)) << n;
        EXPECT_EQ(data.MacroRecord[static_cast<std::size_t>(n - 1)].SRValue, int32_t(1) << (n - 1)) << n;
    }
}

// The two corners may come in either order and the rectangle is clipped to the grid. For example,
// 1,1 to -3,-2 keeps columns 0-1 and rows 0-1, which is 4 cells.
TEST(StatusMatrix, FillCoversTheRectangleInEitherDirectionInsideTheGrid)
{
    struct Case {
        int c1, r1, c2, r2;
        int cells;
    } cases[] = {
        {2, 3, 4, 4, 6},       // 3 x 2 block
        {4, 4, 2, 3, 6},       // the same block dragged the other way
        {1, 1, -3, -2, 4},     // left and above the grid: only 2 x 2 inside
        {30, 30, 40, 35, 4},   // right and below
        {-5, -5, -1, -1, 0},   // wholly outside
    };
    for (const Case& c : cases) {
        StatusMatrix matrix{};
        fillStatusRect(matrix, c.c1, c.r1, c.c2, c.r2, kStatusSet);
        int set = 0;
        for (const StatusRow& row : matrix)
            for (uint8_t cell : row)
                set += cell == kStatusSet;
        EXPECT_EQ(set, c.cells) << c.c1 << "," << c.r1 << " - " << c.c2 << "," << c.r2;
    }
    StatusMatrix matrix{};
    // The matrix is indexed [row][column], so this fill covers rows 3-4 and columns 2-4, and row 5
    // stays neutral.
    fillStatusRect(matrix, 4, 4, 2, 3, kStatusClear);
    EXPECT_EQ(matrix[3][2], kStatusClear);
    EXPECT_EQ(matrix[4][4], kStatusClear);
    EXPECT_EQ(matrix[5][4], kStatusNeutral);
}

// Columns are 20 pixels wide and rows 16 high. Division rounds down, so -1 maps to -1, -21 to -2
// and 511 to row 31.
TEST(StatusMatrix, PixelsToCells)
{
    EXPECT_EQ(statusColumnAt(0), 0);
    EXPECT_EQ(statusColumnAt(19), 0);
    EXPECT_EQ(statusColumnAt(20), 1);
    EXPECT_EQ(statusColumnAt(-1), -1);
    EXPECT_EQ(statusColumnAt(-20), -1);
    EXPECT_EQ(statusColumnAt(-21), -2);
    EXPECT_EQ(statusRowAt(15), 0);
    EXPECT_EQ(statusRowAt(16), 1);
    EXPECT_EQ(statusRowAt(511), 31);
    EXPECT_EQ(statusRowAt(-3), -1);
    EXPECT_TRUE(isStatusCell(31, 31));
    EXPECT_FALSE(isStatusCell(32, 0));
    EXPECT_FALSE(isStatusCell(0, -1));
}

// Arrows move one cell and stop at 0 and 31. Space writes with or without Ctrl. Shift with an
// arrow moves and writes, even when the edge stops the move. A modifier alone, an arrow with Ctrl
// or Alt, or another key writes nothing.
TEST(StatusMatrix, Keys)
{
    constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Space = 32, ShiftKey = 16, CtrlKey = 17, AltKey = 18,
                  A = 65;
    constexpr int Shift = 1, Ctrl = 2, Alt = 4;
    struct Case {
        int column, row, key, mask;
        int toColumn, toRow;
        bool write;
    } cases[] = {
        {5, 5, Left, 0, 4, 5, false},
        {5, 5, Right, 0, 6, 5, false},
        {5, 5, Up, 0, 5, 4, false},
        {5, 5, Down, 0, 5, 6, false},
        {0, 0, Left, 0, 0, 0, false},       // stops at the edges
        {0, 0, Up, 0, 0, 0, false},
        {31, 31, Right, 0, 31, 31, false},
        {31, 31, Down, 0, 31, 31, false},
        {5, 5, Space, 0, 5, 5, true},
        {5, 5, Space, Ctrl, 5, 5, true},
        {5, 5, Right, Shift, 6, 5, true},   // Shift+arrow writes the cell moved to
        {0, 3, Left, Shift, 0, 3, true},    // ... and the cell at the edge again
        {5, 5, ShiftKey, Shift, 5, 5, false}, // a modifier alone writes nothing
        {5, 5, CtrlKey, Ctrl, 5, 5, false},
        {5, 5, AltKey, Alt, 5, 5, false},
        {5, 5, Right, Ctrl, 6, 5, false},
        {5, 5, Right, Alt, 6, 5, false},
        {5, 5, Right, Shift | Alt, 6, 5, false},
        {5, 5, A, Shift, 5, 5, false},
        {5, 5, A, 0, 5, 5, false},
    };
    for (const Case& c : cases) {
        const StatusKeyResult r = statusKey(c.column, c.row, c.key, c.mask);
        EXPECT_EQ(r.column, c.toColumn) << c.key << " " << c.mask;
        EXPECT_EQ(r.row, c.toRow) << c.key << " " << c.mask;
        EXPECT_EQ(r.write, c.write) << c.key << " " << c.mask;
    }
}

// Short names drop leading blanks. A 20-character name becomes its first 18 plus "...", and an
// empty or never-named one becomes one blank. The description takes column then row and numbers
// both from 1. It uses full names, and empty ones stay empty.
TEST(StatusMatrix, NamesForLabelsAndDescriptions)
{
    ProjectData data;
    data.MacroRecord[0].Name = "  Licht an";
    data.MacroRecord[1].Name = "12345678901234567890"; // 20 characters
    data.MacroRecord[2].Name = "";
    // Macro 4 was never named: NUL bytes.

    EXPECT_EQ(ShortMacroName(data, 0), "Licht an");
    EXPECT_EQ(ShortMacroName(data, 1), "123456789012345678...");
    EXPECT_EQ(ShortMacroName(data, 2), " ");
    EXPECT_EQ(ShortMacroName(data, 3), " ");

    EXPECT_EQ(statusCellDescription(data, 1, 0), "Macro: 1. Licht an\r\nStatus: 2. 12345678901234567890");
    EXPECT_EQ(statusCellDescription(data, 3, 2), "Macro: 3. \r\nStatus: 4. ");
}

// Language 0 and 1 give German words and 2 gives English. A state of 7 is named neutral.
TEST(StatusMatrix, StateWordsInTheUsersLanguage)
{
    struct Case {
        uint8_t state;
        const char* german;
        const char* english;
    };
    // A state beyond "clear" is drawn as neutral, and so named.
    const Case cases[] = {
        {kStatusNeutral, "neutral", "neutral"},
        {kStatusSet, "gesetzt", "set"},
        {kStatusClear, "gelöscht", "cleared"},
        {7, "neutral", "neutral"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        EXPECT_EQ(statusStateText(c.state, 0).toStdString(), c.german);
        EXPECT_EQ(statusStateText(c.state, 1).toStdString(), c.german);
        EXPECT_EQ(statusStateText(c.state, 2).toStdString(), c.english);
    }
}

} // namespace
