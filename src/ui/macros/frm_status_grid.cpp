/*
 * Paints and edits the status grid. mStatusMatrix holds one state per macro row and status bit
 * column, and each cell is painted into picStatus's image as a kCellWidth by kCellHeight box.
 * Clicks, drags and keys set cells, store the rows they touched into the project through storeRows
 * and repaint. The repaint paths end in describeCursorCell, so the grid's accessible description
 * follows the cursor cell. The axis labels are painted on picHold through its paintTexts callback,
 * and the balloon and lblSelInfo follow the cell under the pointer.
 */
#include "macros/frm_status.h"

#include "base/cp1252.h"
#include "controls/balloon_tool_tip.h"
#include "controls/drawing_helpers.h"
#include "controls/eliding_style.h"
#include "controls/key_codes.h"
#include "controls/shape_rect.h"
#include "macros/drawn_picture.h"
#include "model/project_state.h"
#include "text/language_text.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace ordel {
namespace {

// Cell fill colours indexed by cell state; paintCell paints any state above kStatusClear as
// neutral.
const QColor kCellFill[3] = {QColor(255, 255, 255), QColor(0, 200, 0), QColor(200, 0, 0)};
const QColor kCellOutline(224, 224, 224);
const QColor kGridLine(192, 192, 192);
constexpr OleColor kBlack = oleRgb(0, 0, 0);

// The grid's size in pixels inside picStatus.
constexpr int kGridWidth = kStatusBits * frmStatus::kCellWidth;
constexpr int kGridHeight = kMacroCount * frmStatus::kCellHeight;

QRect cellBox(int X, int Y)
{
    // Cell (X, Y) starts at (X * kCellWidth, Y * kCellHeight); cell (2, 3) starts two cell widths
    // right and three cell heights down.
    return {X * frmStatus::kCellWidth, Y * frmStatus::kCellHeight, frmStatus::kCellWidth, frmStatus::kCellHeight};
}

// Fills the cell and outlines it; neighbouring outlines share their edge
// pixels.
void paintCell(QPainter& painter, int X, int Y, uint8_t state)
{
    const QRect box = cellBox(X, Y);
    // The fill is one pixel larger so it covers the row and column where the outline falls.
    painter.fillRect(box.adjusted(0, 0, 1, 1), kCellFill[state <= kStatusClear ? state : kStatusNeutral]);
    painter.setPen(QPen(kCellOutline, 0));
    painter.drawRect(box);
}

// The description on one line: CR LF become nine blanks.
QString hoverLine(QString description)
{
    // Taken by value, so the caller's text keeps its CR LF; "A\r\nB" becomes "A", nine blanks,
    // "B".
    return description.replace(QStringLiteral("\r\n"), QString(9, u' '));
}

} // namespace

void frmStatus::SetBorder(int X, int Y, bool UserClick, bool DoPaintGrid)
{
    // A cell outside the grid does nothing.
    if (!isStatusCell(X, Y))
        return;
    uint8_t& cell = mStatusMatrix[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)];
    if (UserClick) {
        // The tool's state is written, then only this row is stored.
        cell = static_cast<uint8_t>(mTool);
        storeRows(Y, Y);
    }
    {
        // The painter is scoped so painting is finished before DrawGridLines opens its own painter
        // on the same image and before refresh shows it.
        QPainter painter(&picStatus->image());
        paintCell(painter, X, Y, cell);
    }
    if (DoPaintGrid)
        DrawGridLines(X, Y);
    picStatus->refresh();
    describeCursorCell();
}

void frmStatus::DrawGridLines(int X, int Y)
{
    QPainter painter(&picStatus->image());
    painter.setPen(QPen(kCellOutline, 0));
    painter.drawRect(cellBox(X, Y));
    painter.setPen(QPen(kGridLine, 0));
    // A grid line every four cells in each direction, starting at 0: x = 0, 4, 8 ... cell widths.
    for (int x = 0; x < kGridWidth; x += 4 * kCellWidth)
        painter.drawLine(x, 0, x, kGridHeight);
    for (int y = 0; y < kGridHeight; y += 4 * kCellHeight)
        painter.drawLine(0, y, kGridWidth, y);
}

void frmStatus::DrawStatusGrid(bool NoLabels)
{
    {
        // The painter must end before DrawGridLines, because an image can be painted by only one
        // painter at a time.
        QPainter painter(&picStatus->image());
        for (int X = 0; X < kStatusBits; ++X)
            for (int Y = 0; Y < kMacroCount; ++Y)
                paintCell(painter, X, Y, mStatusMatrix[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)]);
    }
    // A cell outside the picture: only the grid lines show.
    DrawGridLines(kStatusBits, kMacroCount);
    if (!NoLabels)
        DrawAxisLabels();
    picHold->refresh();
    picStatus->refresh();
    // The cursor's cell may have changed with the others.
    describeCursorCell();
}

void frmStatus::DrawAxisLabels()
{
    // picHold calls back into paintAxisLabels.
    picHold->drawTexts();
}

void frmStatus::paintAxisLabels(QPainter& painter) const
{
    const ProjectData& data = state_.ProjectData;
    // L and T are picStatus's offset in picHold, so column i starts at L + kCellWidth * i in
    // picHold's pixels.
    const int L = kGridLeft;
    const int T = kGridTop;
    const int W = picStatus->width();

    QFont font = picHold->font();
    font.setBold(true);
    font.setPointSizeF(9);
    painter.setFont(font);
    DrawWrappedText(&painter, QStringLiteral("Macro"), 5, T - 15, L - 5, 16, kBlack,
                    textFormat::Left | textFormat::WordBreak);
    painter.setPen(Qt::black);
    DrawRotatedText(painter, L - 15, T - 15, 90, 12, QStringLiteral("Status"));

    font.setBold(false);
    font.setPointSizeF(8);
    painter.setFont(font);
    // A name is shortened to the room it has, as the controls shorten their
    // texts: a column's runs up from above its number to the picture's top
    // edge, a row's ends a little before its number.
    constexpr qint16 kColumnNameHeight = 10;
    constexpr int kNameGap = 4;
    const QFontMetricsF columnName(rotatedTextFont(font, kColumnNameHeight), painter.device());
    // The rotated name runs along the T - 15 pixels above the column numbers.
    const QRectF columnRoom(0, 0, T - 15, kColumnNameHeight);
    const QFontMetricsF rowText(font, painter.device());
    for (int i = 0; i < kStatusBits; ++i) {
        // Column numbers count from 1.
        DrawWrappedText(&painter, QString::number(i + 1), L + kCellWidth * i, T - 12, kCellWidth, 16, kBlack,
                        textFormat::Center | textFormat::WordBreak);
        const QString name =
            ElidingStyle::fittedText(columnName, columnRoom, Qt::AlignLeft, fromCp1252(ShortMacroName(data, i)));
        DrawRotatedText(painter, L + kCellWidth * i + 2, T - 15, 90, kColumnNameHeight, name);
    }
    for (int j = 0; j < kMacroCount; ++j) {
        const int y = T + kCellHeight * j + 2;
        const QString number = QString::number(j + 1);
        DrawWrappedText(&painter, number, 1, y, L - 5, 16, kBlack, textFormat::Right | textFormat::WordBreak);
        // The right-aligned number ends at L - 4; with L = 148 and a number 10.3 px wide, ceil
        // gives 11 and numberLeft = 1 + 148 - 5 - 11 = 133, so the name room is 133 - 4 - 5 = 124
        // px wide.
        const int numberLeft = 1 + L - 5 - int(std::ceil(rowText.horizontalAdvance(number)));
        const QRect nameRoom(5, y, numberLeft - kNameGap - 5, 16);
        const QString name =
            ElidingStyle::fittedText(rowText, nameRoom, Qt::AlignLeft, fromCp1252(ShortMacroName(data, j)));
        DrawWrappedText(&painter, name, nameRoom.x(), nameRoom.y(), nameRoom.width(), nameRoom.height(), kBlack,
                        textFormat::Left | textFormat::SingleLine);
        // The row number is repeated right of the grid.
        DrawWrappedText(&painter, number, L + W + 1, y, 20, 16, kBlack, textFormat::Left | textFormat::WordBreak);
    }
}

void frmStatus::moveCursorFrame()
{
    // The frame is moved in grid-local pixels, cell size times cursor column and row.
    shpCursor->move(kCellWidth * mCursorCol, kCellHeight * mCursorRow);
    describeCursorCell();
}

void frmStatus::showCellDescription(int column, int row)
{
    // The names are read afresh: a macro renamed elsewhere shows at once.
    mHoverText = fromCp1252(statusCellDescription(state_.ProjectData, column, row));
    // mHoverText keeps its CR LF for the balloon; the label gets one line.
    lblSelInfo->setText(hoverLine(mHoverText));
}

void frmStatus::describeCursorCell()
{
    // The line the pointer shows, and what the cell holds, which the eye
    // takes from its colour.
    const uint8_t state = mStatusMatrix[static_cast<std::size_t>(mCursorRow)][static_cast<std::size_t>(mCursorCol)];
    QString line = hoverLine(fromCp1252(statusCellDescription(state_.ProjectData, mCursorCol, mCursorRow)));
    // An unnamed macro leaves a blank at the end.
    while (line.endsWith(u' '))
        line.chop(1);
    // The state is spoken in the current language.
    const QString description = line + QStringLiteral(", ") + statusStateText(state, LanguageId());
    // Each change is announced (DescriptionChanged).
    if (picStatus->accessibleDescription() != description)
        picStatus->setAccessibleDescription(description);
}

void frmStatus::removeDragFrame()
{
    if (!dragFrameShown_)
        return;
    QPainter painter(&picStatus->image());
    // The same box drawn again at the stored corners takes away the frame drawn there last.
    DrawFocusBox(&painter, mDragStartX, mDragStartY, mDragLastX, mDragLastY);
    dragFrameShown_ = false;
}

void frmStatus::picStatusMouseDown(QMouseEvent* event)
{
    // Only a press of the left button with no other button held starts a drag.
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    mDragStartX = at.x();
    mDragStartY = at.y();
    dragging_ = true;
    const int column = statusColumnAt(at.x());
    const int row = statusRowAt(at.y());
    // The drag start is kept even outside the grid, but the cursor moves only to a real cell.
    if (isStatusCell(column, row)) {
        mCursorCol = column;
        mCursorRow = row;
        moveCursorFrame();
    }
}

void frmStatus::picStatusMouseMove(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int column = statusColumnAt(at.x());
    const int row = statusRowAt(at.y());
    if (isStatusCell(column, row)) {
        showCellDescription(column, row);
        if (chkTip->isChecked()) {
            mToolTip->setEnabled(true);
            mToolTip->Show(at.x(), at.y(), picStatus);
            QString tip = mHoverText;
            // The balloon takes LF line breaks.
            mToolTip->setTipText(tip.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        } else {
            disableToolTip();
        }
    }

    // Exactly the left button held: each move removes the last frame and draws one to the new
    // corner.
    if (dragging_ && event->buttons() == Qt::LeftButton) {
        removeDragFrame();
        mDragLastX = at.x();
        mDragLastY = at.y();
        QPainter painter(&picStatus->image());
        DrawFocusBox(&painter, mDragStartX, mDragStartY, mDragLastX, mDragLastY);
        dragFrameShown_ = true;
        picStatus->refresh();
    }
}

void frmStatus::picStatusMouseUp(QMouseEvent* event)
{
    // Only a left release after a drag that picStatusMouseDown started is handled.
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    removeDragFrame();
    picStatus->refresh();

    const int startColumn = statusColumnAt(mDragStartX);
    const int startRow = statusRowAt(mDragStartY);
    // The drag ends where the button is released, whether or not a move was
    // seen on the way.
    const QPoint at = event->position().toPoint();
    const int endColumn = statusColumnAt(at.x());
    const int endRow = statusRowAt(at.y());
    // A drag across cells copies the start cell's state, not the tool, over the rectangle to the
    // end cell, then stores the rows it spans: start row 7 and end row 3 store rows 3 to 7.
    if (endColumn != startColumn || endRow != startRow) {
        if (isStatusCell(startColumn, startRow)) {
            const uint8_t state =
                mStatusMatrix[static_cast<std::size_t>(startRow)][static_cast<std::size_t>(startColumn)];
            fillStatusRect(mStatusMatrix, startColumn, startRow, endColumn, endRow, state);
            storeRows(std::min(startRow, endRow), std::max(startRow, endRow));
            DrawStatusGrid(true);
        }
    } else {
        // A release on the start cell is a click: SetBorder writes the tool's state there and
        // ignores positions outside the grid.
        SetBorder(endColumn, endRow, true, true);
    }
    mDragLastX = 0;
    mDragLastY = 0;
}

void frmStatus::picStatusKeyDown(QKeyEvent* event)
{
    const StatusKeyResult result = statusKey(mCursorCol, mCursorRow, keyCodeFromQtKey(event->key()),
                                             shiftMaskFromModifiers(event->modifiers()));
    if (!result.moved && !result.write) {
        // A key that neither moves nor writes is ignored, so it goes on to the parent.
        event->ignore();
        return;
    }
    mCursorCol = result.column;
    mCursorRow = result.row;
    // The cell is written before the cursor is described, so that a move that
    // writes is announced once, with the new state.
    if (result.write) {
        mStatusMatrix[static_cast<std::size_t>(mCursorRow)][static_cast<std::size_t>(mCursorCol)] =
            static_cast<uint8_t>(mTool);
        storeRows(mCursorRow, mCursorRow);
        // The write takes the tool's state and stores only the cursor's row.
        DrawStatusGrid(true);
    }
    if (result.moved) {
        moveCursorFrame();
        // The cursor's cell is described as the pointer's is.
        showCellDescription(mCursorCol, mCursorRow);
    }
    event->accept();
}

} // namespace ordel
