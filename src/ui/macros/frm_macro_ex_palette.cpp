// The palette side of the drag-and-drop macro editor: the filter and the
// palette, the palette and delete tiles, dragging and dropping tiles, the
// Edit/Show option and the grid panel's tooltip.
#include "macros/frm_macro_ex.h"

#include "controls/balloon_tool_tip.h"
#include "controls/form_building.h"
#include "controls/icon_tbn.h"
#include "macros/status_form_parts.h"
#include "macros/tile_drag_data.h"
#include "model/project_state.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace ordel {
namespace {

// Every palette control uses this x coordinate, so they line up in one column; the second
// Edit/Show button sits 75 px to the right of it and the delete tile 74 px to the right.
constexpr int kPaletteLeft = 862;
constexpr int kPaletteWidth = 147;
constexpr OleColor kListBackground = 0xFAFAFA;
// The add tile stays selected for this many milliseconds after a palette choice; when the
// single-shot flash timer expires it clears the selection.
constexpr int kFlashMs = 50;

} // namespace

// Builds the palette column from top to bottom and hooks every tile into this form's event filter.
// It reads the font and palette of lblSequence and iterates the grid tiles in IconTbn, so both
// must already exist when it runs.
void frmMacroEx::createPalette()
{
    Label2 = form::label(this, "Label2", QStringLiteral("Auswahl:"));
    Label2->setGeometry(kPaletteLeft, 6, kPaletteWidth, 22);
    Label2->setFont(lblSequence->font());
    Label2->setAutoFillBackground(true);
    Label2->setPalette(lblSequence->palette());

    const char* const modes[2] = {"Edit", "Show"};
    // The two buttons are checkable and auto-exclusive, so checking one unchecks its sibling; each
    // passes its index to optModeClick.
    for (int i = 0; i < 2; ++i) {
        QPushButton* option = form::button(this, form::itemName("optMode", i), QString::fromLatin1(modes[i]));
        option->setCheckable(true);
        option->setAutoExclusive(true);
        option->setGeometry(kPaletteLeft + 75 * i, 34, 72, 24);
        connect(option, &QPushButton::clicked, this, [this, i] { optModeClick(i); });
        optMode[static_cast<std::size_t>(i)] = option;
    }
    // setChecked does not emit clicked, so the form starts in Edit mode without calling
    // ShowMacroGrid here.
    optMode[0]->setChecked(true);

    IconTbnAdd = new ordel::IconTbn(this);
    IconTbnAdd->setObjectName(QStringLiteral("IconTbnAdd"));
    IconTbnAdd->setGeometry(kPaletteLeft, 62, 77, 73);
    IconTbnDel = new ordel::IconTbn(this);
    IconTbnDel->setObjectName(QStringLiteral("IconTbnDel"));
    IconTbnDel->setGeometry(kPaletteLeft + 74, 62, 77, 73);
    // The add tile cannot be dragged until List1Click has taken a palette entry.
    setDraggable(IconTbnAdd, false);

    lblinfo = form::label(this, "lblinfo", QStringLiteral("Drag + Drop Icons"));
    lblinfo->setAlignment(Qt::AlignCenter);
    lblinfo->setGeometry(kPaletteLeft, 138, kPaletteWidth, 18);

    cmbFilter = makeDropDown(this, QStringLiteral("cmbFilter"), kPaletteLeft, 158, kPaletteWidth, 24);
    setPaletteColour(cmbFilter, QPalette::Base, colorFromOle(kListBackground));
    connect(cmbFilter, &QComboBox::currentIndexChanged, this, [this] { cmbFilterClick(); });

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(kPaletteLeft, 186, kPaletteWidth, 474);
    form::setAccessibleName(List1, lblinfo->text());
    form::setAccessibleName(IconTbnAdd, form::nameOf(Label2));
    setPaletteColour(List1, QPalette::Base, colorFromOle(kListBackground));
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1Click(); });

    flashTimer_ = new QTimer(this);
    flashTimer_->setSingleShot(true);
    flashTimer_->setInterval(kFlashMs);
    connect(flashTimer_, &QTimer::timeout, this, [this] { IconTbnAdd->setSelected(false); });

    // Only the grid tiles and the delete tile accept drops, so a tile dropped on the add tile is
    // refused.
    for (ordel::IconTbn* tile : IconTbn)
        tile->setAcceptDrops(true);
    IconTbnDel->setAcceptDrops(true);
    QList<ordel::IconTbn*> sources(IconTbn.begin(), IconTbn.end());
    sources << IconTbnAdd << IconTbnDel;
    // Filters go on each tile's box and caption as well as on the tile, because a press can land
    // on either child; tileOf maps those children back to their tile.
    for (ordel::IconTbn* tile : sources) {
        // The tile's own handling of the pointer runs after ours.
        tile->installEventFilter(this);
        tile->box()->installEventFilter(this);
        tile->caption()->installEventFilter(this);
    }
}

void frmMacroEx::setUpToolTip()
{
    // Picture1's plain Qt tooltip is cleared, so only the balloon tooltip created below belongs to
    // the panel.
    Picture1->setToolTip(QString());
    mToolTip = new CBalloonToolTip(this);
    mToolTip->setStyle(0);
    mToolTip->setIcon(1);
    mToolTip->setTitle(QStringLiteral("Macro"));
    mToolTip->setPopupOnDemand(false);
    mToolTip->setDelayTime(100);
    mToolTip->setVisibleTime(30000);
    mToolTip->CreateToolTip(Picture1);
}

void frmMacroEx::setUpDeleteTile()
{
    // Image4 serves both as the tile's shown picture and as its drag pixmap. The tile is made
    // draggable, so it can be dragged out as well as dropped on.
    IconTbnDel->setPicture(Image4);
    dragIcons_[IconTbnDel] = Image4;
    IconTbnDel->setText(QString::fromUtf8("Löschen"));
    form::setAccessibleName(IconTbnDel, IconTbnDel->Text());
    setDraggable(IconTbnDel, true);
}

void frmMacroEx::FillPalette(int filter)
{
    {
        // While the rollback is alive, the index and row changes caused by clearing and refilling
        // cannot run cmbFilterClick or List1Click. The flag returns to its previous value when the
        // block ends.
        const QScopedValueRollback suppressed(mSuppressClicks, true);
        List1->clear();
        IconTbnAdd->setPicture(QPixmap());
        dragIcons_.remove(IconTbnAdd);
        IconTbnAdd->setText(QString());
        // Each entry's itemData is stored under Qt::UserRole, and IconTbnDragDrop reads it back
        // when a Fill drop happens.
        for (const PaletteEntry& entry : paletteEntries(state_.ProjectData, filter)) {
            auto* item = new QListWidgetItem(entry.text, List1);
            item->setData(Qt::UserRole, entry.itemData);
        }
    }
    // When the filter leaves the list empty, the add tile stays blank, with no picture and no drag
    // icon.
    if (List1->count() == 0)
        return;
    // If row 0 is already current, setCurrentRow(0) would emit no change, so the click handler is
    // called directly.
    if (List1->currentRow() == 0)
        List1Click();
    else
        List1->setCurrentRow(0); // its Click makes the choice
}

void frmMacroEx::cmbFilterClick()
{
    if (!mSuppressClicks)
        FillPalette(cmbFilter->currentIndex());
}

void frmMacroEx::List1Click()
{
    // mPaletteKind is reset before the lookup, so an entry that paletteChoice does not recognise
    // leaves the kind as None and the add tile's text and picture untouched.
    if (mSuppressClicks || List1->count() == 0 || !List1->currentItem())
        return;
    mPaletteKind = TileKind::None;
    const PaletteChoice choice = paletteChoice(List1->currentItem()->text());
    if (choice.kind != TileKind::None) {
        // The choice's picture enum is cast to an index into this array; Unchanged keeps whatever
        // picture the add tile already shows.
        const std::array<QPixmap, 7> pictures{QPixmap(), Image5[0], Image5[1], Image5[2],
                                              Image5[3], Image5[4], img[18]};
        if (choice.picture != PalettePicture::Unchanged) {
            const QPixmap& picture = pictures[static_cast<std::size_t>(choice.picture)];
            IconTbnAdd->setPicture(picture);
            dragIcons_[IconTbnAdd] = picture;
        }
        IconTbnAdd->setText(choice.caption);
        mPaletteKind = choice.kind;
    }
    // The tile becomes draggable for any entry. Whether a drop then does anything is decided later
    // by dropOnCell, using mPaletteKind.
    setDraggable(IconTbnAdd, true);
    IconTbnAdd->Refresh();
    // A short flash shows which tile took the choice.
    IconTbnAdd->setSelected(true);
    flashTimer_->start();
}

void frmMacroEx::optModeClick(int)
{
    // The button index is ignored. The Show button's state alone picks the mode, so a click on
    // either button gives the right result.
    ShowMacroGrid(optMode[1]->isChecked());
}

// --- Dragging ------------------------------------------------------------------

bool frmMacroEx::tileDraggable(const ordel::IconTbn* tile) const
{
    // A tile never registered through setDraggable counts as not draggable.
    return draggable_.value(tile, false);
}

QPixmap frmMacroEx::dragIcon(const ordel::IconTbn* tile) const
{
    // A tile with no recorded icon yields a null pixmap, and startDrag then leaves the drag's
    // default image in place.
    return dragIcons_.value(tile);
}

void frmMacroEx::setDraggable(ordel::IconTbn* tile, bool draggable)
{
    draggable_[tile] = draggable;
}

ordel::IconTbn* frmMacroEx::tileOf(QObject* watched) const
{
    // Walks up the parent chain from the watched widget and stops at this form. A tile's box or
    // caption resolves to the tile, and any widget outside a tile gives nullptr.
    for (QObject* o = watched; o && o != this; o = o->parent())
        if (auto* tile = qobject_cast<ordel::IconTbn*>(o))
            return tile;
    return nullptr;
}

int frmMacroEx::gridIndex(const ordel::IconTbn* tile) const
{
    const auto found = std::find(IconTbn.begin(), IconTbn.end(), tile);
    // Returns -1 for the add and delete tiles, because they are not part of the IconTbn grid.
    return found == IconTbn.end() ? -1 : static_cast<int>(found - IconTbn.begin());
}

void frmMacroEx::startDrag(ordel::IconTbn* tile)
{
    auto* drag = new QDrag(tile);
    // The mime data carries windowKey_ and the tile's object name; droppedSource reads the name
    // back using the same key.
    drag->setMimeData(tileDragData(windowKey_, tile->objectName()));
    const QPixmap icon = dragIcon(tile);
    if (!icon.isNull()) {
        drag->setPixmap(icon);
        drag->setHotSpot(icon.rect().center());
    }
    // dragging_ is set only while runDrag runs. A close requested during the drag sets
    // closeAfterDrag_, and the close is posted to the event loop once the drag has returned.
    // std::exchange clears the flag at the same time.
    dragging_ = true;
    runDrag(drag);
    dragging_ = false;
    if (std::exchange(closeAfterDrag_, false))
        QTimer::singleShot(0, this, &QWidget::close);
}

bool frmMacroEx::pressEvent(ordel::IconTbn* tile, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left-button press arms a drag; any other button clears the armed tile.
        pressedTile_ = mouse->button() == Qt::LeftButton ? tile : nullptr;
        pressedAt_ = mouse->globalPosition().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (pressedTile_ != tile || !(mouse->buttons() & Qt::LeftButton) || !tileDraggable(tile))
            return false;
        // The drag starts only once the pointer has travelled the platform start distance,
        // measured as a Manhattan length. With a distance of 10, a move from (100,100) to
        // (106,105) gives 11 and starts the drag.
        if ((mouse->globalPosition().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return false;
        // The armed tile is cleared before the drag, so later moves cannot start it again.
        // Returning true consumes the move; every other case returns false, so the tile still sees
        // the event.
        pressedTile_ = nullptr;
        startDrag(tile);
        return true;
    }
    case QEvent::MouseButtonRelease:
        pressedTile_ = nullptr;
        return false;
    default:
        return false;
    }
}

// --- Dropping ------------------------------------------------------------------

std::optional<TileSource> frmMacroEx::droppedSource(const QDropEvent* event) const
{
    // Maps the dragged name to its origin: the palette, the delete tile, or a grid cell with that
    // cell's index. Drags this window does not recognise yield nullopt.
    const QString name = draggedTileName(event->mimeData(), windowKey_);
    if (name == IconTbnAdd->objectName())
        return TileSource{TileSource::Palette, -1};
    if (name == IconTbnDel->objectName())
        return TileSource{TileSource::Delete, -1};
    for (int cell = 0; cell < kGridCells; ++cell)
        if (name == IconTbn[static_cast<std::size_t>(cell)]->objectName())
            return TileSource{TileSource::Grid, cell};
    return std::nullopt;
}

DropEffect frmMacroEx::dropEffect(const ordel::IconTbn* target, const TileSource& source) const
{
    if (target == IconTbnDel)
        return dropOnDeleteTile(source);
    // Any target other than the delete tile or a grid cell, such as the add tile, gets no effect.
    // The last argument to dropOnCell tells whether the target cell already holds a text.
    const int cell = gridIndex(target);
    if (cell < 0)
        return DropEffect::Nothing;
    return dropOnCell(source, cell, mPaletteKind, !target->Text().isEmpty());
}

bool frmMacroEx::dragEvent(ordel::IconTbn* target, QEvent* event)
{
    // DragEnter, DragMove and Drop all pass through here. The enter and move events derive from
    // QDropEvent, so this cast holds for all three.
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<TileSource> source = droppedSource(drop);
    const DropEffect effect = source ? dropEffect(target, *source) : DropEffect::Nothing;
    if (effect == DropEffect::Nothing) {
        // The event is consumed even when it is refused, so the tile never handles the drop
        // itself.
        drop->ignore();
        return true;
    }
    // A palette fill shows as a copy; every other effect shows as a move. Only the actual Drop
    // changes any cells.
    drop->setDropAction(effect == DropEffect::Fill ? Qt::CopyAction : Qt::MoveAction);
    drop->accept();
    if (event->type() == QEvent::Drop) {
        if (target == IconTbnDel)
            IconTbnDelDragDrop(*source);
        else
            IconTbnDragDrop(gridIndex(target), *source);
    }
    return true;
}

void frmMacroEx::IconTbnDragDrop(int target, const TileSource& source)
{
    if (!isGridCell(target))
        return;
    ordel::IconTbn* t = IconTbn[static_cast<std::size_t>(target)];
    // The effect is worked out again from the current state rather than taken from the caller.
    switch (dropOnCell(source, target, mPaletteKind, !t->Text().isEmpty())) {
    case DropEffect::Fill: {
        const QListWidgetItem* entry = List1->currentItem();
        // Without a current palette entry, a Fill does nothing.
        if (!entry)
            return;
        const int data = entry->data(Qt::UserRole).toInt();
        SetCell(target, entry->text(), false, paletteDropMode(mPaletteKind, data));
        setDraggable(t, true);
        edit_.setValue(target, paletteDropValue(mPaletteKind, data));
        return;
    }
    case DropEffect::Clear:
        setDraggable(t, false);
        SetCell(target, QString(), true, 0);
        edit_.clearValue(target);
        return;
    case DropEffect::Exchange:
    case DropEffect::Move: {
        const int s = source.cell;
        ordel::IconTbn* from = IconTbn[static_cast<std::size_t>(s)];
        // Whether the drop is an exchange depends on the target's text. That text, both values and
        // both texts are all read before the first SetCell overwrites them.
        const bool exchange = !t->Text().isEmpty();
        const int vs = edit_.value(s);
        const int vt = edit_.value(target);
        const QString textS = from->Text();
        const QString textT = t->Text();
        // The texts travel with the values as they were shown.
        SetCell(target, textS, false, vs - 1);
        setDraggable(t, true);
        setDraggable(from, exchange);
        if (exchange)
            SetCell(s, textT, false, vt - 1);
        else
            SetCell(s, QString(), true, 0);
        // The stored values are swapped for both Exchange and Move.
        edit_.swapValues(s, target);
        return;
    }
    case DropEffect::Nothing:
        return;
    }
}

void frmMacroEx::IconTbnDelDragDrop(const TileSource& source)
{
    // Only a drop that dropOnDeleteTile rates as Clear empties the source cell.
    if (dropOnDeleteTile(source) != DropEffect::Clear)
        return;
    setDraggable(IconTbn[static_cast<std::size_t>(source.cell)], false);
    SetCell(source.cell, QString(), true, 0);
    edit_.clearValue(source.cell);
}

bool frmMacroEx::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Drag events are handled only when they reach a tile itself, because only tiles accept
        // drops.
        if (auto* tile = qobject_cast<ordel::IconTbn*>(watched))
            return dragEvent(tile, event);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // Mouse events on Picture1 are never treated as tile presses. They fall through to the
        // base filter.
        if (watched == Picture1) {
            if (event->type() == QEvent::MouseMove) {
                // Moving over the bare panel takes the tooltip away (it is
                // never given a text).
                mToolTip->setEnabled(false);
                mToolTip->setTipText(QString());
            }
            break;
        }
        if (ordel::IconTbn* tile = tileOf(watched))
            return pressEvent(tile, event);
        break;
    case QEvent::KeyRelease:
        // A key released in the macro name field is forwarded and then still passed on to the base
        // filter.
        if (watched == txtMacroName)
            txtMacroNameKeyUp();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ordel
