/*
 * Tests the status grid of the status register editor window, where each row is a macro, each
 * column a status bit and each cell neutral, set or cleared. Most tests are tables of cases run in
 * a loop. Each case presets cells in the project data, opens the window, chooses a tool, drives
 * mouse or keys, then compares both the window's matrix and the matrix read back from the project
 * with the expected one. Other tests cover the cursor frame and cell colours, the axis labels and
 * how long names are shortened, choosing a tool, the asking "Standard" and "Neutral" buttons, and
 * the hover text and tooltip.
 */
#include "status_editor_fixture.h"

#include "controls/balloon_tool_tip.h"
#include "controls/shape_rect.h"
#include "support/forms/drawn_texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <vector>

using namespace ordel;
using namespace ordel::test;

namespace {

using StatusGrid = StatusEditorTest;

// --- mouse -------------------------------------------------------------------

struct MouseCase {
    const char* name;
    // Index of the tool chosen through lblInfoClick: 0 is "neutral", 1 "setzen" and 2 "löschen",
    // as the label test below checks.
    int tool;
    // Cells written into the project before the window opens.
    std::vector<Cell> before;
    QPoint press;
    std::vector<QPoint> moves;
    QPoint release;
    std::vector<Cell> after; // the cells that differ from before
};

// A point inside the cell at that column and row, as cellPoint gives it.
QPoint at(int column, int row)
{
    return cellPoint(column, row);
}

TEST_F(StatusGrid, MouseClicksAndDrags)
{
    // A drag fills the rectangle from the press cell to the last cell reached with the press
    // cell's own state, not the tool's. For example, a press on set cell (5,5) dragged to (7,6)
    // covers columns 5 to 7 and rows 5 and 6: six cells, of which five change. A drag that ends
    // back in its start cell applies the tool as a click does. Cells beyond the edges are dropped,
    // and the grid's last column is 31.
    const MouseCase cases[] = {
        {"click applies the tool", 1, {}, at(3, 2), {}, at(3, 2), {{3, 2, kStatusSet}}},
        {"click with neutral clears a set cell", 0, {{3, 2, kStatusSet}}, at(3, 2), {}, at(3, 2),
         {{3, 2, kStatusNeutral}}},
        {"click with clear on a set cell", 2, {{0, 0, kStatusSet}}, at(0, 0), {}, at(0, 0),
         {{0, 0, kStatusClear}}},
        {"drag from a set cell fills a 3 x 2 block whatever the tool",
         2,
         {{5, 5, kStatusSet}},
         at(5, 5),
         {at(6, 5), at(7, 6)},
         at(7, 6),
         {{6, 5, kStatusSet}, {7, 5, kStatusSet}, {5, 6, kStatusSet}, {6, 6, kStatusSet}, {7, 6, kStatusSet}}},
        {"drag from a neutral cell makes the block neutral",
         1,
         {{6, 5, kStatusClear}, {7, 6, kStatusSet}, {5, 6, kStatusClear}, {8, 6, kStatusSet}},
         at(5, 5),
         {at(7, 6)},
         at(7, 6),
         {{6, 5, kStatusNeutral}, {7, 6, kStatusNeutral}, {5, 6, kStatusNeutral}}},
        {"drag up and to the left",
         0,
         {{4, 4, kStatusClear}},
         at(4, 4),
         {at(3, 3)},
         at(3, 3),
         {{3, 3, kStatusClear}, {4, 3, kStatusClear}, {3, 4, kStatusClear}}},
        {"drag out of the grid to the left and above changes only cells inside",
         2,
         {{1, 1, kStatusSet}},
         at(1, 1),
         {QPoint(-30, -40)},
         QPoint(-30, -40),
         {{0, 0, kStatusSet}, {1, 0, kStatusSet}, {0, 1, kStatusSet}}},
        {"drag back into the start cell is a click",
         2,
         {{4, 4, kStatusSet}},
         at(4, 4),
         {at(6, 6), at(4, 4)},
         at(4, 4),
         {{4, 4, kStatusClear}}},
        {"press and release in different cells fill up to the release point",
         0,
         {{20, 30, kStatusSet}},
         at(20, 30),
         {},
         at(22, 31),
         {{21, 30, kStatusSet}, {22, 30, kStatusSet}, {20, 31, kStatusSet}, {21, 31, kStatusSet},
          {22, 31, kStatusSet}}},
        {"a drag to the last column", 1, {{30, 0, kStatusSet}}, at(30, 0), {at(31, 0)}, at(31, 0),
         {{31, 0, kStatusSet}}},
    };

    // Each case reruns the fixture's SetUp and TearDown, so it starts from the fixture's setup
    // rather than from the cells and window of the case before.
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const Cell& preset : c.before)
            setCellWords(data(), preset);
        frmStatus& w = open();
        w.lblInfoClick(c.tool);

        // The expected matrix starts from the presets and changes only the listed cells, so any
        // other cell that the gesture altered shows up as a difference.
        StatusMatrix expected = statusMatrixFromProject(data());
        for (const Cell& changed : c.after)
            expected[static_cast<std::size_t>(changed.row)][static_cast<std::size_t>(changed.column)] = changed.state;

        pressAt(w.picStatus, c.press);
        for (const QPoint& p : c.moves)
            moveTo(w.picStatus, p);
        releaseAt(w.picStatus, c.release);

        // cellDifferences yields an empty string when the two matrices agree.
        EXPECT_EQ(cellDifferences(w.statusMatrix(), expected), "");
        // Written through to the project at once, and marked.
        EXPECT_EQ(cellDifferences(statusMatrixFromProject(data()), expected), "");
        EXPECT_TRUE(state->ProjectModified);
        TearDown();
    }
}

TEST_F(StatusGrid, ClickShowsTheCellAndMovesTheCursorFrame)
{
    frmStatus& w = open();
    w.lblInfoClick(1);
    clickAt(w.picStatus, at(5, 7));
    EXPECT_EQ(w.cursorCell(), QPoint(5, 7));
    // Cells are 20 by 16 pixels, so cell (5,7) puts the cursor frame at (5·20, 7·16) = (100, 112).
    EXPECT_EQ(w.shpCursor->pos(), QPoint(100, 112));
    const QImage& image = w.picStatus->image();
    // A set cell is filled green; its neutral neighbour stays white.
    EXPECT_EQ(image.pixelColor(at(5, 7)), QColor(0, 200, 0));
    EXPECT_EQ(image.pixelColor(at(6, 7)), QColor(255, 255, 255));
    // Grid lines every 4 cells over the cell outlines.
    EXPECT_EQ(image.pixelColor(80, 100), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(20, 100), QColor(224, 224, 224));

    w.lblInfoClick(2);
    clickAt(w.picStatus, at(5, 7));
    // The clear tool paints the same cell red.
    EXPECT_EQ(w.picStatus->image().pixelColor(at(5, 7)), QColor(200, 0, 0));
}

TEST_F(StatusGrid, TheAxesAreLabelled)
{
    frmStatus& w = open();
    const QImage& image = w.picHold->image();
    const QColor background = image.pixelColor(2, 2);
    int dark = 0;
    // Scans the label strip left of the grid over its 512 rows (32 rows of 16 pixels each) and
    // counts pixels darker than half the background's lightness, which shows that text was drawn
    // there.
    for (int y = frmStatus::kGridTop; y < frmStatus::kGridTop + 512; ++y)
        for (int x = 0; x < frmStatus::kGridLeft; ++x)
            dark += image.pixelColor(x, y).lightness() < background.lightness() / 2;
    EXPECT_GT(dark, 100);
}

// A macro's name labels its row and its column in the room each has: a short
// name whole, a long one shortened with "…", never cut or running into the
// row's number.
TEST_F(StatusGrid, EachAxisNameIsShortenedToItsRoom)
{
    // Twenty characters, more than the room each axis gives a name.
    const QString whole = QStringLiteral("WOHNZIMMER SZENE 10X");
    data().MacroRecord[0].Name = "Licht";
    // Index 9 is macro 10, so this name labels row 10 and column 10.
    data().MacroRecord[9].Name = whole.toLatin1();
    frmStatus& w = open();

    const QList<DrawnText> texts = drawnTexts(w.picHold);
    QStringList shortNames;
    QStringList longNames;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const DrawnText& t = texts[i];
        // Every drawn text is checked for cutting and, through the inner loop, against each later
        // text for overlap, so every pair is compared once.
        EXPECT_FALSE(t.cut()) << t.text.toStdString();
        for (qsizetype k = i + 1; k < texts.size(); ++k)
            EXPECT_FALSE(t.overlaps(texts[k])) << t.text.toStdString() << " / " << texts[k].text.toStdString();
        if (t.text == QStringLiteral("Licht"))
            shortNames << t.text;
        if (t.text.startsWith(QStringLiteral("WOHNZIMMER"))) {
            longNames << t.text;
            // The shortened name ends in an ellipsis, and the text before it must be a prefix of
            // the whole name.
            EXPECT_TRUE(t.text.endsWith(QChar(0x2026))) << t.text.toStdString();
            EXPECT_TRUE(whole.startsWith(t.text.chopped(1))) << t.text.toStdString();
        }
    }
    // Each in its row and its column.
    EXPECT_EQ(shortNames.size(), 2);
    EXPECT_EQ(longNames.size(), 2);
}

TEST_F(StatusGrid, ToolsAreChosenByClickingTheirLabels)
{
    frmStatus& w = open();
    // The window opens with tool 0, "neutral".
    EXPECT_EQ(w.tool(), 0);
    EXPECT_EQ(w.lblInfo[0]->text(), QStringLiteral("neutral"));
    EXPECT_EQ(w.lblInfo[1]->text(), QStringLiteral("setzen"));
    EXPECT_EQ(w.lblInfo[2]->text(), QString::fromUtf8("löschen"));
    // Going 2, 1, 0 makes every click a change away from the tool chosen before it, starting from
    // the tool the window opens with.
    for (int i : {2, 1, 0}) {
        // The red frame lies over the label; the click still reaches it.
        clickAt(w.lblInfo[static_cast<std::size_t>(i)]);
        EXPECT_EQ(w.tool(), i);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(w.shpSel[static_cast<std::size_t>(k)]->isVisible(), k == i);
    }
}

// --- keys --------------------------------------------------------------------

struct KeyPress {
    Qt::Key key;
    // Defaults to no modifier.
    Qt::KeyboardModifiers modifiers = {};
};

struct KeyCase {
    const char* name;
    int tool;
    std::vector<KeyPress> keys;
    // The cell the cursor must end on; it starts at (0,0).
    QPoint cursor;
    // The only cells that may be written; every other cell must stay neutral.
    std::vector<Cell> written;
};

TEST_F(StatusGrid, Keys)
{
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // Plain arrows only move the cursor and stop at the edges. Shift with an arrow writes the tool
    // into each cell it enters, and at an edge it writes the cell it stays on. Ctrl and Alt arrows
    // only move, and Space writes the cursor's cell.
    const KeyCase cases[] = {
        {"Space right after opening writes the top-left cell", 1, {{Qt::Key_Space}}, {0, 0}, {{0, 0, kStatusSet}}},
        {"arrows move without writing", 1, {{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Down}}, {2, 1}, {}},
        {"the edges stop the cursor", 1, {{Qt::Key_Up}, {Qt::Key_Left}}, {0, 0}, {}},
        {"Shift alone writes nothing", 1, {{Qt::Key_Right}, {Qt::Key_Shift, shift}}, {1, 0}, {}},
        {"Ctrl and Alt alone write nothing", 2, {{Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Alt, Qt::AltModifier}},
         {0, 0}, {}},
        {"Shift+arrow writes each cell entered",
         2,
         {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Down, shift}},
         {2, 1},
         {{1, 0, kStatusClear}, {2, 0, kStatusClear}, {2, 1, kStatusClear}}},
        {"Shift+arrow at the edge writes the cell again", 1, {{Qt::Key_Left, shift}}, {0, 0}, {{0, 0, kStatusSet}}},
        {"Ctrl+arrow and Alt+arrow only move",
         1,
         {{Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Down, Qt::AltModifier}},
         {1, 1},
         {}},
        {"Space writes where the arrows went",
         2,
         {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Right}, {Qt::Key_Space}},
         {1, 2},
         {{1, 2, kStatusClear}}},
        {"other keys do nothing", 1, {{Qt::Key_A}, {Qt::Key_Return}, {Qt::Key_A, shift}}, {0, 0}, {}},
    };

    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        frmStatus& w = open();
        w.lblInfoClick(c.tool);
        for (const KeyPress& k : c.keys)
            keyTo(w.picStatus, k.key, k.modifiers);

        // A value-initialised matrix is the all-neutral grid, as the Neutral button test also
        // compares against it.
        StatusMatrix expected{};
        for (const Cell& cell : c.written)
            expected[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] = cell.state;
        EXPECT_EQ(w.cursorCell(), c.cursor);
        // The cursor frame sits at 20 pixels per column and 16 per row.
        EXPECT_EQ(w.shpCursor->pos(), QPoint(20 * c.cursor.x(), 16 * c.cursor.y()));
        EXPECT_EQ(cellDifferences(w.statusMatrix(), expected), "");
        EXPECT_EQ(cellDifferences(statusMatrixFromProject(data()), expected), "");
        // The project is marked only when some cell was written.
        EXPECT_EQ(state->ProjectModified, !c.written.empty());
        TearDown();
    }
}

TEST_F(StatusGrid, APressMovesTheKeyboardCursor)
{
    frmStatus& w = open();
    w.lblInfoClick(1);
    // A press and release on (9,12) with "setzen" sets that cell and moves the keyboard cursor
    // there, so Shift+Right then writes (10,12).
    pressAt(w.picStatus, at(9, 12));
    releaseAt(w.picStatus, at(9, 12));
    keyTo(w.picStatus, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(cell(9, 12), kStatusSet);
    EXPECT_EQ(cell(10, 12), kStatusSet);
    EXPECT_EQ(w.cursorCell(), QPoint(10, 12));
}

// --- buttons -------------------------------------------------------------------

TEST_F(StatusGrid, StandardAndNeutralAskFirst)
{
    // A cleared cell away from the diagonal, so "Standard" has something to undo.
    setCellWords(data(), {7, 3, kStatusClear});
    frmStatus& w = open();

    // The prompter answers No, so nothing may change and the project stays unmarked.
    prompter.answers = {MsgAnswer::No};
    w.Command1->click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Standard setzen ?")});
    EXPECT_EQ(prompter.messages.last().icon, MsgIcon::Question);
    EXPECT_EQ(cell(7, 3), kStatusClear);
    EXPECT_FALSE(state->ProjectModified);

    prompter.answers = {MsgAnswer::Yes};
    w.Command1->click();
    // "Standard" gives macro n the mask and value bit n−1, so exactly the diagonal is set. Macro
    // 32 takes bit 31, which is the sign bit of int32_t and so reads as its minimum.
    for (int n = 1; n <= 31; ++n) {
        const MacroRecord& m = data().MacroRecord[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(m.SRMask, int32_t(1) << (n - 1)) << n;
        EXPECT_EQ(m.SRValue, int32_t(1) << (n - 1)) << n;
    }
    EXPECT_EQ(data().MacroRecord[31].SRMask, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(data().MacroRecord[31].SRValue, std::numeric_limits<int32_t>::min());
    // Cell (7,3) is macro 4's bit 7, which is off the diagonal and therefore neutral.
    EXPECT_EQ(cell(7, 3), kStatusNeutral);
    EXPECT_TRUE(state->ProjectModified);
    // Cell (4,4) lies on the diagonal and is drawn green.
    EXPECT_EQ(w.picStatus->image().pixelColor(at(4, 4)), QColor(0, 200, 0));

    prompter.answers = {MsgAnswer::No};
    w.Command2->click();
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("Alles Neutral setzen ?"));
    // After No, the diagonal stays set.
    EXPECT_EQ(cell(4, 4), kStatusSet);
    prompter.answers = {MsgAnswer::Yes};
    w.Command2->click();
    // After Yes, "Neutral" leaves every cell neutral and every mask 0.
    EXPECT_EQ(cellDifferences(w.statusMatrix(), StatusMatrix{}), "");
    for (const MacroRecord& m : data().MacroRecord)
        EXPECT_EQ(m.SRMask, 0);
}

// --- hover text and tooltip --------------------------------------------------

TEST_F(StatusGrid, HoverTextNamesRowAndColumnMacros)
{
    data().MacroRecord[1].Name = " Licht an";
    data().MacroRecord[2].Name = "12345678901234567890";
    frmStatus& w = open();

    moveTo(w.picStatus, at(2, 1));
    // Cell (2,1) is row 1 (macro 2) and column 2 (status 3). The hover text splits its two parts
    // with CRLF, the line below the grid with spaces and the tooltip with LF.
    EXPECT_EQ(w.hoverText(), QStringLiteral("Macro: 2. Licht an\r\nStatus: 3. 12345678901234567890"));
    EXPECT_EQ(w.lblSelInfo->text(), QStringLiteral("Macro: 2. Licht an         Status: 3. 12345678901234567890"));
    EXPECT_TRUE(w.toolTip()->Enabled());
    EXPECT_EQ(w.toolTip()->TipText(), QStringLiteral("Macro: 2. Licht an\nStatus: 3. 12345678901234567890"));
    EXPECT_EQ(w.toolTip()->Title(), QStringLiteral("Status Register"));

    // A name changed elsewhere shows at the next move.
    data().MacroRecord[1].Name = "Licht aus";
    // A one-pixel offset makes this a real move, since a move to where the pointer already is
    // counts as no move.
    moveTo(w.picStatus, at(2, 1) + QPoint(1, 1));
    EXPECT_TRUE(w.hoverText().startsWith(QStringLiteral("Macro: 2. Licht aus\r\n")));

    // Off the grid the tip goes.
    moveTo(w.lblSelInfo);
    EXPECT_FALSE(w.toolTip()->Enabled());

    // Without "ToolTip" the description shows below the grid only.
    w.chkTip->setChecked(false);
    moveTo(w.picStatus, at(0, 0));
    // Macro 1 has no name, so only the numbers show.
    EXPECT_EQ(w.lblSelInfo->text(), QStringLiteral("Macro: 1.          Status: 1. "));
    EXPECT_FALSE(w.toolTip()->Enabled());
}

} // namespace
