/*
 * Adapts the main window's port combo boxes, progress bars, busy flags and named controls to the
 * PortPanelView interface that the module link procedures drive. The list and progress adapters
 * hold QPointers and ignore calls once their widget is gone. frmMainPanelView finds controls by
 * name through panelControlName and caches them, and it forwards refreshes, the busy cursor and
 * the save action to the window. The busy flags are returned as references to the window's own
 * members, so whatever a procedure writes is what the window sees.
 */
#include "app/frm_main_panel_view.h"

#include "app/frm_main.h"
#include "app/locked_combo_box.h"
#include "controls/ole_color.h"
#include "controls/progress_bar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>

namespace ordel {
namespace {

// Where an entry keeps the text the procedures read when it shows a label
// of its own (the user role holds the port-setting codes).
constexpr int kProcedureTextRole = Qt::UserRole + 1;

} // namespace

// --- ComboPanelList ------------------------------------------------------------

ComboPanelList::ComboPanelList(QComboBox* list)
    : list_(list)
{
}

// With no box, the list reads as empty: 0 entries, and a current index of -1.
int ComboPanelList::count() const
{
    return list_ ? list_->count() : 0;
}

// Out of range gives the empty text. An entry that addItem gave a separate label answers with its
// stored procedure text; otherwise the shown text is returned.
QString ComboPanelList::text(int index) const
{
    if (!list_ || index < 0 || index >= list_->count())
        return {};
    const QVariant own = list_->itemData(index, kProcedureTextRole);
    return own.isValid() ? own.toString() : list_->itemText(index);
}

int ComboPanelList::currentIndex() const
{
    return list_ ? list_->currentIndex() : -1;
}

// -1 is accepted and clears the selection; other out-of-range indices are ignored. The repaint
// shows the change without waiting for the event loop.
void ComboPanelList::setCurrentIndex(int index)
{
    if (!list_ || index < -1 || index >= list_->count())
        return;
    list_->setCurrentIndex(index);
    list_->repaint();
}

void ComboPanelList::clear()
{
    if (list_)
        list_->clear();
}

// For example, addItem("COM1:", "COM1 (/dev/ttyUSB0)") shows the label, keeps "COM1:" for text(),
// and puts the whole label in the tooltip. With an empty label, or one equal to the text, the
// entry gets no extra data.
void ComboPanelList::addItem(const QString& text, const QString& label)
{
    if (!list_)
        return;
    list_->addItem(label.isEmpty() ? text : label);
    if (label.isEmpty() || label == text)
        return;
    const int entry = list_->count() - 1;
    list_->setItemData(entry, text, kProcedureTextRole);
    // A port shown with its device ("COM1 (/dev/ttyUSB0)"): the whole label
    // in the tooltip; where the box is narrow, the device's name alone, or
    // the port's.
    list_->setItemData(entry, label, Qt::ToolTipRole);
    // open > 0 requires a port name before " (", and the label must end with ")" for the short
    // texts to be set.
    const qsizetype open = label.indexOf(QStringLiteral(" ("));
    if (open > 0 && label.endsWith(QLatin1Char(')'))) {
        const QString port = label.left(open);
        // Takes what lies between " (" and the final ")". For "COM1 (/dev/ttyUSB0)": open is 4 and
        // size is 19, so mid(6, 12) gives "/dev/ttyUSB0", whose file name is "ttyUSB0". The short
        // texts become {"COM1 (ttyUSB0)", "COM1"}.
        const QString device = QFileInfo(label.mid(open + 2, label.size() - open - 3)).fileName();
        list_->setItemData(entry, QStringList{port + QStringLiteral(" (") + device + QLatin1Char(')'), port},
                           LockedComboBox::kShortTextRole);
    }
    // The box's own tooltip follows the new entry only when that entry is current, such as the
    // first entry added to an empty box.
    if (entry == list_->currentIndex())
        list_->setToolTip(label);
}

// --- ProgressBarView -----------------------------------------------------------

ProgressBarView::ProgressBarView(ProgressBar* bar)
    : bar_(bar)
{
}

// Each setter does nothing once the bar has been destroyed or was never given.
void ProgressBarView::setMin(int32_t value)
{
    if (bar_)
        bar_->setMin(value);
}

void ProgressBarView::setMax(int32_t value)
{
    if (bar_)
        bar_->setMax(value);
}

void ProgressBarView::setPosition(int32_t value)
{
    if (bar_)
        bar_->setPosition(value);
}

void ProgressBarView::setVisible(bool visible)
{
    if (bar_)
        bar_->setVisible(visible);
}

// --- frmMainPanelView ----------------------------------------------------------

frmMainPanelView::frmMainPanelView(frmMain& window)
    : window_(window)
    , combo1_(window.ui.Combo1)
    , combo2_(window.ui.Combo2)
    , combo3_(window.ui.Combo3)
    , readProgress_(window.ui.PBReadDalvo)
    , transferProgress_(window.ui.PBTransfer)
{
}

frmMainPanelView::~frmMainPanelView() = default;

// Returns a reference to the window's field, so reads and writes by the procedures act on the
// window's flag directly.
bool& frmMainPanelView::mTransferBusy()
{
    return window_.mTransferBusy;
}

bool& frmMainPanelView::mStopTransfer()
{
    return window_.mStopTransfer;
}

bool& frmMainPanelView::mFactoryBusy()
{
    return window_.mFactoryBusy;
}

QWidget* frmMainPanelView::widget(PanelControl control)
{
    // operator[] creates an empty entry on first use. A control that was destroyed, or not found
    // last time, is looked up again by name.
    QPointer<QWidget>& known = widgets_[control];
    if (!known)
        known = window_.findChild<QWidget*>(panelControlName(control));
    return known;
}

void frmMainPanelView::setEnabled(PanelControl control, bool enabled)
{
    if (QWidget* w = widget(control))
        w->setEnabled(enabled);
}

void frmMainPanelView::setVisible(PanelControl control, bool visible)
{
    if (QWidget* w = widget(control))
        w->setVisible(visible);
}

void frmMainPanelView::setCaption(PanelControl control, const QString& caption)
{
    QWidget* w = widget(control);
    // Only labels, buttons and group boxes take a caption; other controls, and names with no
    // control, are left unchanged.
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(caption);
    else if (auto* frame = qobject_cast<QGroupBox*>(w))
        frame->setTitle(caption);
}

void frmMainPanelView::setForeColour(PanelControl control, PanelColour colour)
{
    QWidget* w = widget(control);
    if (!w)
        return;
    QPalette pal = w->palette();
    // Any colour other than Red gives the system grey-text colour. Both palette roles are set so
    // that labels and buttons both change.
    const QColor c = colour == PanelColour::Red ? QColor(255, 0, 0) : colorFromOle(sysColor::GrayText);
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

void frmMainPanelView::repaint(PanelControl control)
{
    if (QWidget* w = widget(control))
        w->repaint();
}

void frmMainPanelView::setBusyCursor(bool busy)
{
    window_.setBusyCursor(busy);
}

bool frmMainPanelView::isTicked(PanelControl control) const
{
    // Looked up afresh on each call rather than through the cache; a missing control or one that
    // is not a button reads as unticked.
    const auto* box = window_.findChild<QAbstractButton*>(panelControlName(control));
    return box && box->isChecked();
}

void frmMainPanelView::RefreshMainLists()
{
    window_.RefreshMainLists();
}

void frmMainPanelView::ShowModuleSettings()
{
    window_.ShowModuleSettings();
}

bool frmMainPanelView::runSaveAction()
{
    // Index 1 is the save command. A cancelled or failed save both return false.
    return window_.cmdLoadSaveClick(1) == frmMain::SaveOutcome::Saved;
}

} // namespace ordel
