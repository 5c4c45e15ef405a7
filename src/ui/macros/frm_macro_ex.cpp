/*
 * Builds and runs the tile-based macro editor window, then loads the macro selector and the
 * palette filter. The constructor creates pictures, grid, palette and buttons in that order,
 * because later steps use what earlier ones made (SetCell needs img2, load needs cmbFilter and the
 * connections). A grid tile's look is set only through SetCell, which also records the picture a
 * drag of that tile carries. ShowMacroGrid redraws every tile and row marker from the selected
 * macro's values in the project. Edits go through edit_, which Cancel asks to restore.
 * mSuppressClicks keeps selector changes made during filling from redrawing the grid. Closing
 * recomputes the macro checksums, or is put off while a drag runs.
 */
#include "macros/frm_macro_ex.h"

#include "base/cp1252.h"
#include "base/prompter.h"
#include "controls/balloon_tool_tip.h"
#include "controls/form_building.h"
#include "controls/icon_tbn.h"
#include "macro/step_choices.h"
#include "macros/macro_tile_pictures.h"
#include "macros/status_form_parts.h"
#include "macros/tile_drag_data.h"
#include "model/eeprom_builder.h"
#include "model/project_state.h"
#include "model/text_helpers.h"
#include "text/language_text.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace ordel {
namespace {

// The panel and empty-tile text background; filled tiles get a white text background instead.
constexpr OleColor kTileBackground = 0xFAFAFA;
constexpr OleColor kFilledTextBack = 0xFFFFFF;

// Fixed window size in pixels; setFixedSize keeps the window from being resized.
constexpr int kWindowWidth = 1013;
constexpr int kWindowHeight = 703;
// The grid panel and the tiles on it.
constexpr QRect kGridPanel(0, 34, 858, 628);
// Tiles are 77 wide but only 74 apart, so neighbours overlap by 3 pixels. They are 73 high and 76
// apart, which leaves a 3-pixel gap where createMarkers puts each row's line.
constexpr int kTileLeft = 28;
constexpr int kTileTop = 8;
constexpr int kTileStepX = 74;
constexpr int kTileStepY = 76;
constexpr QSize kTileSize(77, 73);
// The grid's right edge, where the markers at the end of a row lie.
constexpr int kGridRight = kTileLeft + kTileStepX * (kGridColumns - 1) + kTileSize.width() - 4;

// The column picks x and the step picks y. For example, column 2 of step 3 lies at (28 + 148, 8 +
// 228) = (176, 236).
QPoint tilePlace(int cell)
{
    return {kTileLeft + kTileStepX * cellColumn(cell), kTileTop + kTileStepY * cellStep(cell)};
}

} // namespace

// A top-level window with a fixed size and only a close box in its title bar. WA_DeleteOnClose
// makes an accepted close delete the window, so callers cannot keep using it afterwards.
frmMacroEx::frmMacroEx(ProjectState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
    , edit_(state)
    , windowKey_(newTileWindowKey())
{
    setObjectName(QStringLiteral("frmMacroEx"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Macro"));
    setFixedSize(kWindowWidth, kWindowHeight);
    // The default lets the drop target choose copy or move, with move as the default.
    runDrag = [](QDrag* drag) { drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction); };

    createPictures();
    createGrid();
    createPalette();
    createButtons();
    load();

    form::centreOnScreen(this);
}

frmMacroEx::~frmMacroEx() = default;

void frmMacroEx::createPictures()
{
    namespace tp = tile_pictures;
    // The img layout is: 0 to 3 IR emitters, 4 and 5 serial plugs, 6 to 9, 10 to 13 and 14 to 17
    // the four bulbs in modes 0, 1 and 2, and 18 the hourglass.
    for (int k = 0; k < 4; ++k) {
        img[static_cast<std::size_t>(k)] = tp::irEmitter(k + 1);
        img[static_cast<std::size_t>(6 + k)] = tp::bulb(k + 1, 0);
        img[static_cast<std::size_t>(10 + k)] = tp::bulb(k + 1, 1);
        img[static_cast<std::size_t>(14 + k)] = tp::bulb(k + 1, 2);
    }
    img[4] = tp::serialPlug(1);
    img[5] = tp::serialPlug(2);
    img[18] = tp::hourglass();
    // An empty tile shows its column's picture greyed (a digital output's
    // unlit bulb).
    for (int column = 0; column < kGridColumns; ++column)
        img2[static_cast<std::size_t>(column)] =
            tp::greyed(img[static_cast<std::size_t>(column == kWaitColumn ? 18 : column)]);
    Image5 = {tp::irEmitter(0), tp::serialPlug(0), tp::bulb(0, 0), tp::bulb(0, 1), tp::bulb(0, 2)};
    Image4 = tp::recycleBin();
}

void frmMacroEx::createGrid()
{
    lblSequence = form::heading(this, QStringLiteral("lblSequence"), QStringLiteral(" Makro-Sequenzen:"), 9);
    form::setBold(lblSequence);
    lblSequence->setGeometry(4, 6, 140, 22);

    cmbMacroSequence = makeDropDown(this, QStringLiteral("cmbMacroSequence"), 150, 4, 260, 24);
    form::setBold(cmbMacroSequence);

    txtMacroName = new QLineEdit(this);
    txtMacroName->setObjectName(QStringLiteral("txtMacroName"));
    txtMacroName->setGeometry(416, 4, 240, 24);
    txtMacroName->setMaxLength(62);
    txtMacroName->setToolTip(QStringLiteral("Macroname"));
    form::setAccessibleName(txtMacroName, txtMacroName->toolTip());

    cmdDeleteMacro = form::button(this, "cmdDeleteMacro", QString::fromUtf8("Makro löschen"));
    cmdDeleteMacro->setGeometry(662, 3, 120, 26);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(kGridPanel);
    Picture1->setAutoFillBackground(true);
    setPaletteColour(Picture1, QPalette::Window, colorFromOle(kTileBackground));
    Picture1->setMouseTracking(true);
    // The panel's events go through this window's eventFilter.
    Picture1->installEventFilter(this);

    // Markers are created before the tiles, so the tiles, as later siblings, are stacked above
    // them where they overlap (Image3 begins at 841, inside the last column's tiles).
    createMarkers();

    for (int cell = 0; cell < kGridCells; ++cell) {
        auto* tile = new ordel::IconTbn(Picture1);
        tile->setObjectName(form::itemName("IconTbn", cell));
        tile->setGeometry(QRect(tilePlace(cell), kTileSize));
        IconTbn[static_cast<std::size_t>(cell)] = tile;
        // Named after its step and column: "3. IR Ausgang 1".
        form::nameRowControl(tile, QStringLiteral("%1.").arg(cellStep(cell) + 1),
                             stepFieldTitle(columnField(cellColumn(cell))));
        // Every tile starts empty and cannot be dragged; this needs img2, which createPictures
        // filled.
        SetCell(cell, QString(), true, 0);
        setDraggable(tile, false);
    }

    // Over the tiles, but the pointer goes through it to them.
    lblMacroEnd = form::label(Picture1, "lblMacroEnd", QStringLiteral("Macro End"));
    lblMacroEnd->setGeometry(0, 0, 90, 16);
    form::setBold(lblMacroEnd);
    lblMacroEnd->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblMacroEnd->hide();
}

void frmMacroEx::createMarkers()
{
    for (int s = 0; s < kMacroSteps; ++s) {
        QLabel* number = form::label(Picture1, form::itemName("lblSeq", s), QStringLiteral("%1.").arg(s + 1));
        number->setAlignment(Qt::AlignCenter);
        number->setGeometry(0, kTileTop + kTileStepY * s + 20, kTileLeft, 32);
        number->setFont(rowNumberFont());
        lblSeq[static_cast<std::size_t>(s)] = number;
    }
    const QPixmap down = tile_pictures::arrowDownRight(24, 32);
    const QPixmap right = tile_pictures::arrowRightDown(12, 40);
    for (int i = 0; i < kMacroSteps - 1; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // For row 0: 8 + 0 + 73 = 81. The line covers 81 to 83, and row 1 starts at 84.
        const int rowBottom = kTileTop + kTileStepY * i + kTileSize.height();

        Image3[k] = form::label(Picture1, form::itemName("Image3", i), QString());
        Image3[k]->setGeometry(kGridRight, rowBottom - 33, 12, 40);
        Image3[k]->setPixmap(right);

        // Three pixels across, in the gap between the rows.
        auto* line = new QFrame(Picture1);
        line->setObjectName(form::itemName("Line1", i));
        line->setGeometry(kTileLeft, rowBottom, kGridRight - kTileLeft, 3);
        line->setAutoFillBackground(true);
        setPaletteColour(line, QPalette::Window, colorFromOle(0x808080));
        Line1[k] = line;

        Image1[k] = form::label(Picture1, form::itemName("Image1", i), QString());
        Image1[k]->setGeometry(2, rowBottom - 21, 24, 32);
        Image1[k]->setPixmap(down);
    }
}

void frmMacroEx::createButtons()
{
    Command2 = form::button(this, "Command2", QStringLiteral("Abbrechen"));
    Command2->setGeometry(8, 668, 110, 28);
    cmdQuit = form::button(this, "cmdQuit", QStringLiteral("OK"));
    cmdQuit->setGeometry(899, 668, 110, 28);
    form::setBold(cmdQuit);

    // Connected before load, so the index changes load makes reach cmbMacroSequenceClick.
    connect(cmbMacroSequence, &QComboBox::currentIndexChanged, this, [this] { cmbMacroSequenceClick(); });
    txtMacroName->installEventFilter(this);
    // A name pasted with the mouse arrives without a key.
    connect(txtMacroName, &QLineEdit::textEdited, this, [this] { txtMacroNameKeyUp(); });
    connect(cmdDeleteMacro, &QPushButton::clicked, this, &frmMacroEx::cmdDeleteMacroClick);
    connect(cmdQuit, &QPushButton::clicked, this, &frmMacroEx::cmdQuitClick);
    connect(Command2, &QPushButton::clicked, this, &frmMacroEx::Command2Click);
}

// While clicks are suppressed, the selector changes still update edit_'s macro but draw nothing.
// QComboBox selects entry 0 when the first item goes into an empty list, so both lists are
// explicitly set back to -1.
void frmMacroEx::load()
{
    setUpToolTip();
    setUpDeleteTile();
    {
        const QScopedValueRollback suppressed(mSuppressClicks, true);
        cmbMacroSequence->clear();
        for (int m = 0; m < kMacroCount; ++m)
            cmbMacroSequence->addItem(macroSelectorText(state_.ProjectData, m), m);
        cmbMacroSequence->setCurrentIndex(-1);
        cmbFilter->clear();
        for (int filter = 0; filter < kPaletteFilterCount; ++filter)
            cmbFilter->addItem(paletteFilterText(filter), filter);
        cmbFilter->setCurrentIndex(-1);
    }
    // Changing from -1 to 0 emits the change, so the filter's click runs unsuppressed.
    cmbFilter->setCurrentIndex(0); // its Click fills the palette
    const int wanted = state_.SelectedMacroIndex;
    // Only a saved selection the selector holds is restored; otherwise nothing is selected and the
    // grid stays as createGrid left it.
    if (wanted >= 0 && wanted < kMacroCount && wanted <= cmbMacroSequence->count() - 1)
        cmbMacroSequence->setCurrentIndex(wanted); // its Click draws the grid
}

// Reads the macro from the item data, not the index, and gives -1 for an empty selector, no
// selection or data outside 0 to kMacroCount - 1.
int frmMacroEx::selectedMacro() const
{
    if (cmbMacroSequence->count() == 0 || cmbMacroSequence->currentIndex() < 0)
        return -1;
    const int m = cmbMacroSequence->currentData().toInt();
    return m >= 0 && m < kMacroCount ? m : -1;
}

void frmMacroEx::SetCell(int cell, const QString& text, bool clear, int mode)
{
    if (!isGridCell(cell))
        return;
    ordel::IconTbn* tile = IconTbn[static_cast<std::size_t>(cell)];
    const int column = cellColumn(cell);
    if (clear) {
        tile->setText(QString());
        tile->setTextBackColor(kTileBackground);
        setTilePicture(tile, img2[static_cast<std::size_t>(column)]);
        return;
    }
    tile->setTextBackColor(kFilledTextBack);
    if (CellKind(cell) == TileKind::DigitalOutput) {
        // Digital columns are 6 to 9, so the picture index is the column plus 4 per mode. For DO2
        // (column 7) in mode 1 this is img[11], which createPictures made as bulb(2, 1).
        const int m = digitalTileMode(mode);
        tile->setText(digitalModeText(m));
        setTilePicture(tile, img[static_cast<std::size_t>(column + 4 * m)]);
        return;
    }
    tile->setText(text);
    // The wait column shows the hourglass at 18; every other column uses its own index, the IR
    // emitter or serial plug.
    setTilePicture(tile, img[static_cast<std::size_t>(column == kWaitColumn ? 18 : column)]);
}

// Keeps dragIcons_ in step with what the tile shows, so a drag carries the picture on screen.
void frmMacroEx::setTilePicture(ordel::IconTbn* tile, const QPixmap& picture)
{
    tile->setPicture(picture);
    dragIcons_[tile] = picture;
}

// First resets every tile: strike-out on lblinfo and hidden tiles in Show mode, visible ones in
// Edit mode, and each tile deselected, undraggable and emptied. Without a selected macro it stops
// there.
void frmMacroEx::ShowMacroGrid(bool show)
{
    QFont hint = lblinfo->font();
    hint.setStrikeOut(show);
    lblinfo->setFont(hint);

    for (int cell = 0; cell < kGridCells; ++cell) {
        ordel::IconTbn* tile = IconTbn[static_cast<std::size_t>(cell)];
        tile->setVisible(!show);
        tile->setSelected(false);
        setDraggable(tile, false);
        SetCell(cell, QString(), true, 0);
    }
    const int m = selectedMacro();
    if (m < 0)
        return;
    const ProjectData& d = state_.ProjectData;
    txtMacroName->setText(fromCp1252(ShownFieldText(d.MacroRecord[static_cast<std::size_t>(m)].Name)));

    for (int s = 0; s < kMacroSteps; ++s) {
        bool used = false;
        // Columns in the order IR1-IR4, COM1, COM2, DO1-DO4, wait.
        for (int column = 0; column < kGridColumns; ++column) {
            const int cell = s * kGridColumns + column;
            // Cells are numbered step by step, so cell 25 is step 2, column 3 with eleven columns.
            const int value = GetCellValue(d, m, cell);
            // A value the column does not stand for stays in the project
            // as it is; its tile shows empty.
            if (!cellValueInRange(cell, value))
                continue;
            // The mode passed is the stored value minus one: a digital value of 2 asks for mode 1.
            SetCell(cell, cellValueText(d, cell, value), false, value - 1);
            ordel::IconTbn* tile = IconTbn[static_cast<std::size_t>(cell)];
            tile->setVisible(true);
            if (!show)
                setDraggable(tile, true);
            used = true;
        }
        // Called after the row's cells, since the markers depend on whether any cell of the step
        // was filled.
        showMarkers(s, show, used);
    }
}

// Edit mode shows every marker and hides Macro End. Show mode shows a step's number, line and
// arrows only when it is used. Each used step except the eighth moves Macro End below its left
// arrow, so it ends up under the last such step. For example, with steps 1 to 3 used, Image1[2]
// lies at (2, 212) and the label at (32, 242).
void frmMacroEx::showMarkers(int step, bool show, bool used)
{
    const auto k = static_cast<std::size_t>(step);
    const bool last = step == kMacroSteps - 1;
    if (!show) {
        lblSeq[k]->setVisible(true);
        if (!last) {
            lblMacroEnd->setVisible(false);
            Image3[k]->setVisible(true);
            Line1[k]->setVisible(true);
            Image1[k]->setVisible(true);
        }
        return;
    }
    lblSeq[k]->setVisible(used);
    if (last)
        return;
    Image3[k]->setVisible(used);
    Line1[k]->setVisible(used);
    Image1[k]->setVisible(used);
    if (used) {
        lblMacroEnd->move(Image1[k]->pos() + QPoint(30, 30));
        lblMacroEnd->setVisible(true);
        lblMacroEnd->raise();
    }
}

void frmMacroEx::cmbMacroSequenceClick()
{
    // edit_ follows the selector even while clicks are suppressed; only the redraw is skipped.
    // optMode[1] checked means Show mode.
    edit_.selectMacro(selectedMacro());
    if (!mSuppressClicks)
        ShowMacroGrid(optMode[1]->isChecked());
}

void frmMacroEx::txtMacroNameKeyUp()
{
    const int m = selectedMacro();
    if (m < 0)
        return;
    // The name is stored through edit_ in CP1252, then the selector entry is refreshed to show it,
    // with clicks suppressed.
    edit_.storeName(toCp1252(txtMacroName->text()));
    const QScopedValueRollback suppressed(mSuppressClicks, true);
    cmbMacroSequence->setItemText(cmbMacroSequence->currentIndex(), macroSelectorText(state_.ProjectData, m));
}

void frmMacroEx::cmdDeleteMacroClick()
{
    // The question comes before the selection check, so it is asked even with no macro selected.
    if (!prompter().yesNo(LanguageText(1050) + QStringLiteral(" ?")))
        return;
    if (selectedMacro() < 0)
        return;
    // Empties the selected macro's steps through edit_, then redraws in Edit mode whatever optMode
    // says.
    edit_.clearSteps();
    ShowMacroGrid(false);
}

// The window closes through close(), so closeEvent still recomputes the checksums.
void frmMacroEx::cmdQuitClick()
{
    state_.ProjectModified = true;
    close();
}

void frmMacroEx::Command2Click()
{
    if (!prompter().yesNo(LanguageText(1071) + QStringLiteral(" ?")))
        return;
    // Puts back only what this window changed, then closes.
    edit_.restore();
    close();
}

void frmMacroEx::closeEvent(QCloseEvent* event)
{
    // A drag runs a loop of its own: the window goes when it has ended.
    if (dragging_) {
        // The close is ignored and remembered in closeAfterDrag_ until the drag ends.
        closeAfterDrag_ = true;
        event->ignore();
        return;
    }
    // Runs on every accepted close, so OK, Cancel and the close box all leave fresh checksums.
    ComputeMacroCRC8s(state_.ProjectData);
    if (mToolTip)
        mToolTip->Destroy();
    event->accept();
}

} // namespace ordel
