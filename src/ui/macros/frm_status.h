#pragma once

#include "macro/status_matrix.h"

#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPainter;
class QPushButton;

namespace ordel {

class CBalloonToolTip;
class ChoiceLabel;
class DrawnPicture;
class ShapeRect;
struct ProjectState;

// The status register editor: what each of the 32 macros does to each of
// the 32 status bits (leave, set, clear), edited in a drawn grid by mouse and
// keyboard, with the customer variant's bus function and data byte per
// macro, the bus module address and the status register's power-on state.
//
// Shown modeless and without owner. Every change is written into the project
// at once and marks it modified; the window follows changes that other
// windows make to these fields when it becomes active again. Closing it
// rewrites the macros' status words through the cell states (a value bit
// without its mask bit goes) and is refused, with a message, while a bus
// byte box holds text that is not a hex byte. "Schliessen" marks the project
// modified and closes.
class frmStatus : public QWidget {
    Q_OBJECT
public:
    explicit frmStatus(ProjectState& state, QWidget* parent = nullptr);
    ~frmStatus() override;

    // Opens the macro-control listing, modeless and without owner. The
    // listing's screen fills it in; while it is unset the (hidden) "i"
    // button does nothing.
    static inline std::function<void()> showMacroControlListing;

    static constexpr int kCellWidth = kStatusCellWidth;
    static constexpr int kCellHeight = kStatusCellHeight;
    // picStatus's place inside picHold.
    static constexpr int kGridLeft = 148;
    static constexpr int kGridTop = 132;

    DrawnPicture* picHold = nullptr;
    DrawnPicture* picStatus = nullptr;
    ShapeRect* shpCursor = nullptr;
    QLabel* lblSelInfo = nullptr;
    QCheckBox* chkTip = nullptr;
    std::array<QLineEdit*, kMacroCount> txtFunc{};
    std::array<QLineEdit*, kMacroCount> txtData1{};
    QLabel* Label6 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* lbl1 = nullptr;
    std::array<ChoiceLabel*, 3> lblInfo{};
    std::array<ShapeRect*, 3> shpSel{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* cmdMSRFC = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cmbSRPowerON = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* Combo1 = nullptr;

    // The window's state.
    const StatusMatrix& statusMatrix() const { return mStatusMatrix; }
    int tool() const { return mTool; }
    QPoint cursorCell() const { return {mCursorCol, mCursorRow}; }
    QString hoverText() const { return mHoverText; }
    CBalloonToolTip* toolTip() const { return mToolTip; }

    // Draws cell (X, Y); with UserClick it first takes the tool's state (and
    // the project the macro's words); with DoPaintGrid the grid lines follow.
    void SetBorder(int X, int Y, bool UserClick, bool DoPaintGrid);
    void DrawStatusGrid(bool NoLabels);
    void DrawGridLines(int X, int Y);
    void DrawAxisLabels();
    void SetStatusTabOrder();
    // Project to boxes, lists and matrix; then the colours.
    void LoadStatusMatrix();
    void ColourStatusInputs();

    void lblInfoClick(int index);
    void Command1Click();
    void Command2Click();
    void Command3Click();
    void cmdMSRFCClick();
    void cmdOKClick();
    void cmbSRPowerONClick();
    void Combo1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    // The numbers and names along the grid's axes, in picHold's pixels.
    void paintAxisLabels(QPainter& painter) const;
    void buildBusBytes();
    void buildTools();
    void buildLists();
    void setUpToolTip();
    void fillLists();

    void picStatusMouseDown(QMouseEvent* event);
    void picStatusMouseMove(QMouseEvent* event);
    void picStatusMouseUp(QMouseEvent* event);
    void picStatusKeyDown(QKeyEvent* event);
    void moveCursorFrame();
    // The hover text and line below the grid describe the cell.
    void showCellDescription(int column, int row);
    // What assistive technology reads of the grid: the cursor's cell, as
    // the line below the grid describes it, and its state ("gesetzt" ...),
    // which the eye takes from the cell's colour. Follows every move of the
    // cursor and every write.
    void describeCursorCell();
    void removeDragFrame();
    void disableToolTip();
    // Writes the matrix rows first..last into the project.
    void storeRows(int first, int last);

    void busByteEdited(int macro, bool data);
    bool busByteKeyPress(QKeyEvent* event);
    void busByteKeyUp(QLineEdit* box);
    // A bus byte box whose text is not a hex byte: the box, its macro
    // (counted from 0) and whether it holds the data byte.
    struct BusByteBox {
        QLineEdit* box;
        int macro;
        bool data;
    };
    // The first such box.
    std::optional<BusByteBox> invalidBusByteBox() const;
    // Shows what the project holds now (after changes made elsewhere).
    void followProject();

    ProjectState& state_;
    StatusMatrix mStatusMatrix{};
    int mTool = kStatusNeutral;
    int mCursorCol = 0;
    int mCursorRow = 0;
    int mDragStartX = 0;
    int mDragStartY = 0;
    int mDragLastX = 0;
    int mDragLastY = 0;
    bool dragFrameShown_ = false;
    bool dragging_ = false;
    QString mHoverText;
    CBalloonToolTip* mToolTip = nullptr;
    bool mSuppressEvents = false;
};

} // namespace ordel
