#pragma once

#include "macro/macro_grid.h"
#include "macro/macro_grid_edit.h"
#include "macro/macro_palette.h"

#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QDrag;
class QDropEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace ordel {

class CBalloonToolTip;
class IconTbn;
struct ProjectState;

// The drag-and-drop macro editor: the steps of one macro at a time as a grid
// of icon tiles (a row per step; a column per IR output, COM port, digital
// output and the wait), filled, moved, exchanged and emptied by dragging
// tiles from the palette, between grid tiles and onto the delete tile.
//
// Shown modeless and without owner. Every change is written into the project
// at once and marks it modified. OK marks the project modified and closes;
// Cancel (after its question) puts back what this window changed, and only
// that; the close box keeps the changes. However it closes, the macros'
// checksums are computed anew.
class frmMacroEx : public QWidget {
    Q_OBJECT
public:
    explicit frmMacroEx(ProjectState& state, QWidget* parent = nullptr);
    ~frmMacroEx() override;

    // Grid side.
    QLabel* lblSequence = nullptr;
    QComboBox* cmbMacroSequence = nullptr; // item data: the macro 0-31
    QLineEdit* txtMacroName = nullptr;
    QPushButton* cmdDeleteMacro = nullptr;
    QWidget* Picture1 = nullptr; // the grid panel
    std::array<ordel::IconTbn*, kGridCells> IconTbn{};
    std::array<QLabel*, kMacroSteps> lblSeq{};
    std::array<QLabel*, kMacroSteps - 1> Image1{};
    std::array<QLabel*, kMacroSteps - 1> Image3{};
    std::array<QFrame*, kMacroSteps - 1> Line1{};
    QLabel* lblMacroEnd = nullptr;
    QPushButton* Command2 = nullptr; // "Abbrechen"
    QPushButton* cmdQuit = nullptr;  // "OK"

    // Palette side.
    QLabel* Label2 = nullptr;
    std::array<QPushButton*, 2> optMode{}; // "Edit", "Show"
    ordel::IconTbn* IconTbnAdd = nullptr;  // the palette tile
    ordel::IconTbn* IconTbnDel = nullptr;  // the delete tile
    QLabel* lblinfo = nullptr;
    QComboBox* cmbFilter = nullptr;
    QListWidget* List1 = nullptr; // item data (Qt::UserRole): see PaletteEntry

    // The pictures: filled tiles (img 0-18), empty tiles of each column
    // (img2 0-10), the palette tile (Image5 0-4) and the delete tile.
    std::array<QPixmap, 19> img;
    std::array<QPixmap, kGridColumns> img2;
    std::array<QPixmap, 5> Image5;
    QPixmap Image4;

    // Runs a drag this window started and takes the drag object over. The
    // platform's drag and drop (QDrag::exec) unless replaced; tests deliver
    // the drop themselves.
    std::function<void(QDrag*)> runDrag;

    // The macro of the selected entry of cmbMacroSequence, -1 for none.
    int selectedMacro() const;
    TileKind paletteKind() const { return mPaletteKind; }
    // Whether pressing on the tile and moving starts a drag, and the picture
    // the drag shows.
    bool tileDraggable(const ordel::IconTbn* tile) const;
    QPixmap dragIcon(const ordel::IconTbn* tile) const;

    // The look of a grid tile only: cleared (greyed picture, no text) or
    // filled with text; a digital output tile shows the picture and text of
    // its mode instead. A cell outside the grid: nothing.
    void SetCell(int cell, const QString& text, bool clear, int mode);
    // Draws the grid from the selected macro: Edit mode (false) shows every
    // tile, Show mode (true) only the used steps' values.
    void ShowMacroGrid(bool show);
    // Refills the palette with the entries of a filter 0-4.
    void FillPalette(int filter);

    void cmbMacroSequenceClick();
    void txtMacroNameKeyUp();
    void cmdDeleteMacroClick();
    void cmdQuitClick();
    void Command2Click();
    void cmbFilterClick();
    void List1Click();
    void optModeClick(int index);
    // A tile dragged onto grid tile `target` or onto the delete tile.
    void IconTbnDragDrop(int target, const TileSource& source);
    void IconTbnDelDragDrop(const TileSource& source);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createPictures();
    void createGrid();
    void createMarkers();
    void createPalette();
    void createButtons();
    void setUpToolTip();
    void setUpDeleteTile();
    void load();

    ordel::IconTbn* tileOf(QObject* watched) const;
    int gridIndex(const ordel::IconTbn* tile) const;
    // The tile a drag of this window carries; nothing for foreign data.
    std::optional<TileSource> droppedSource(const QDropEvent* event) const;
    DropEffect dropEffect(const ordel::IconTbn* target, const TileSource& source) const;
    bool dragEvent(ordel::IconTbn* target, QEvent* event);
    bool pressEvent(ordel::IconTbn* tile, QEvent* event);
    void startDrag(ordel::IconTbn* tile);
    void setDraggable(ordel::IconTbn* tile, bool draggable);
    void setTilePicture(ordel::IconTbn* tile, const QPixmap& picture);
    void showMarkers(int step, bool show, bool used);

    ProjectState& state_;
    MacroGridEdit edit_;
    bool mSuppressClicks = false;
    TileKind mPaletteKind = TileKind::None;
    CBalloonToolTip* mToolTip = nullptr;
    QTimer* flashTimer_ = nullptr;
    QString windowKey_;
    QHash<const ordel::IconTbn*, bool> draggable_;
    QHash<const ordel::IconTbn*, QPixmap> dragIcons_;
    QPointer<ordel::IconTbn> pressedTile_;
    QPoint pressedAt_;
    bool dragging_ = false;
    bool closeAfterDrag_ = false;
};

} // namespace ordel
