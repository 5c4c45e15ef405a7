/*
 * Edits the project's infrared code slots: one row per slot in a TextListbox (model and function
 * text, learn mode, lock time, repeat tick, icon), four base lock times, and a second list for
 * codes loaded from files. Form_Load copies ProjectData into ProjectBackup before any edit. Learn
 * mode, base lock times and removals are written into the project at once, while row texts, row
 * lock times and repeat ticks reach the slots only through StoreIrList on Quit. Cancel, Escape and
 * the close box all end in Command2Click, which restores the backup after a yes. Long operations
 * set busy_ and disable controls; a close asked meanwhile is replayed by endLongOperation.
 */
#include "editors/frm_ir_control.h"

#include "base/cp1252.h"
#include "base/prompter.h"
#include "controls/form_building.h"
#include "controls/ole_color.h"
#include "controls/text_listbox.h"
#include "controls/twips.h"
#include "dialogs/file_dialog.h"
#include "editors/frm_ccf_add.h"
#include "editors/frm_ir_info.h"
#include "ir/ir_code_record.h"
#include "ir/ir_editor_state.h"
#include "ir/ir_editor_texts.h"
#include "link/ir_send_test.h"
#include "link/link_state.h"
#include "model/file_dialog_setup.h"
#include "model/text_helpers.h"
#include "model/project_state.h"
#include "text/form_language.h"
#include "text/language_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace ordel {
namespace {

// Learn-mode caption colours: black for mode 1, blue for mode 3, red for modes 2 and 4; black also
// marks a chosen lock time.
constexpr OleColor kBlack = oleRgb(0, 0, 0);
constexpr OleColor kModeRed = oleRgb(200, 0, 0);
constexpr OleColor kModeBlue = oleRgb(0, 0, 200);

// Does no bounds check; callers pass a row already checked with isRow or a loop index below
// kIrSlotCount.
IrCodeSlot& slotOf(ProjectState& project, int row)
{
    return project.ProjectData.IrCodeSlot[static_cast<std::size_t>(row)];
}

bool isRow(int row)
{
    return row >= 0 && row < kIrSlotCount;
}

} // namespace

frmIRControl::frmIRControl(ProjectState& project, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , project_(project)
    , owner_(owner)
{
    setObjectName(QStringLiteral("frmIRControl"));
    setWindowTitle(QStringLiteral("Dalvo-Control"));
    setModal(true);
    // The size is given in twips and converted to pixels.
    setFixedSize(twipsToPx(15240), twipsToPx(10485));
    createControls();

    // Held as a replaceable member instead of a direct call; it returns the chosen .irc path for
    // saving or loading.
    chooseIrcFile = [this](bool save) {
        return ShowFileDialog(this, save, QStringLiteral("IRCode"),
                              fileTypePair(QStringLiteral("InfraredCode File(*.irc)"), QStringLiteral("*.irc")),
                              QStringLiteral("*.irc"));
    };
    beep = [] { QApplication::beep(); };

    connectControls();
    Form_Load();

    form::centreOnScreen(this);
}

frmIRControl::~frmIRControl() = default;

void frmIRControl::connectControls()
{
    connect(tlbZEVIRData, &TextListbox::Click, this, &frmIRControl::tlbZEVIRDataClick);
    connect(tlbZEVIRData, &TextListbox::AfterMenuShow, this, &frmIRControl::tlbZEVIRDataAfterMenuShow);
    // Each of the four row buttons sends the row's code as a test on its own output, 1 to 4.
    connect(tlbZEVIRData, &TextListbox::Button1Click, this, [this](int row) { tlbZEVIRDataSendTest(1, row); });
    connect(tlbZEVIRData, &TextListbox::Button2Click, this, [this](int row) { tlbZEVIRDataSendTest(2, row); });
    connect(tlbZEVIRData, &TextListbox::Button3Click, this, [this](int row) { tlbZEVIRDataSendTest(3, row); });
    connect(tlbZEVIRData, &TextListbox::Button4Click, this, [this](int row) { tlbZEVIRDataSendTest(4, row); });
    connect(tlbZEVIRData, &TextListbox::DblClickEx, this, &frmIRControl::tlbZEVIRDataDblClickEx);
    // i is captured by value so each of the four lists reports its own index.
    for (int i = 0; i < 4; ++i)
        connect(cmbDelayIR[static_cast<std::size_t>(i)], &QComboBox::currentIndexChanged, this,
                [this, i] { cmbDelayIRClick(i); });
    connect(cmdIRCRemove, &QPushButton::clicked, this, &frmIRControl::cmdIRCRemoveClick);
    connect(cmdIRCRemoveAll, &QPushButton::clicked, this, &frmIRControl::cmdIRCRemoveAllClick);
    connect(cmbDelayreset, &QPushButton::clicked, this, &frmIRControl::cmbDelayresetClick);
    connect(cmdRepeatClear, &QPushButton::clicked, this, &frmIRControl::cmdRepeatClearClick);
    connect(cmdInfo, &QPushButton::clicked, this, &frmIRControl::cmdInfoClick);
    connect(cmdQuit, &QPushButton::clicked, this, &frmIRControl::cmdQuitClick);
    connect(Command2, &QPushButton::clicked, this, &frmIRControl::Command2Click);
    connect(cmdAddCCFData, &QPushButton::clicked, this, &frmIRControl::cmdAddCCFDataClick);
    connect(cmdIRCLearn, &QPushButton::clicked, this, &frmIRControl::cmdIRCLearnClick);
    connect(cmdIRCLearnAll, &QPushButton::clicked, this, &frmIRControl::cmdIRCLearnAllClick);
    connect(cmdIRCStop, &QPushButton::clicked, this, &frmIRControl::cmdIRCStopClick);
    connect(tmrIRLearnAni, &QTimer::timeout, this, &frmIRControl::tmrIRLearnAniTimer);
    connect(cmdIRCExport, &QPushButton::clicked, this, &frmIRControl::cmdIRCExportClick);
    connect(cmdIRCLoad, &QPushButton::clicked, this, &frmIRControl::cmdIRCLoadClick);
    connect(tlbIRCFileData, &TextListbox::Click, this, &frmIRControl::tlbIRCFileDataClick);
    connect(tlbIRCFileData, &TextListbox::DblClick, this, &frmIRControl::cmdIRCAddedClick);
    connect(cmdIRCAdded, &QPushButton::clicked, this, &frmIRControl::cmdIRCAddedClick);
    connect(cmdIRCAddedAll, &QPushButton::clicked, this, &frmIRControl::cmdIRCAddedAllClick);
}

void frmIRControl::Form_Load()
{
    SetFormLanguage(this, QStringLiteral("frmIRControl"), LanguageId() == 0);
    nameControls();
    if (owner_)
        owner_->setCursor(Qt::WaitCursor);
    // While set, cmbDelayIRClick ignores the index changes caused by filling the lists, so nothing
    // is written back during loading.
    loading_ = true;
    // Taken before any edit below, including the Reserved3 clearing, so Cancel restores the
    // project exactly as it was on opening.
    project_.ProjectBackup = project_.ProjectData;
    EnableIrControls(true);

    TextListbox* import = tlbIRCFileData;
    import->Clear();
    import->setViewAllCntl(false);
    import->setCheckBoxVisibled(false);
    import->setAutorefresh(true);
    import->MenuClear();
    import->setEnabledMenu(false);
    import->setHeadCaption(1, LanguageText(997));
    import->setHeadCaption(2, LanguageText(998));
    import->setHeadCaption(3, LanguageText(999));
    import->setHeadCaption(4, {});

    TextListbox* rows = tlbZEVIRData;
    for (int i = 0; i < 7; ++i)
        rows->setPictureHold(i, picHoldListIcon[static_cast<std::size_t>(i)]->pixmap());
    rows->Clear();
    rows->setCheckBoxVisibled(true);
    rows->setEnabledButton(false);
    // Filling 96 rows redraws once at the end instead of after every value.
    rows->setAutorefresh(false);
    rows->setComboboxVisibled(true);
    for (int h = 1; h <= 7; ++h)
        rows->setHeadCaption(h, LanguageText(999 + h));
    rows->ClearComboEntryText();
    for (int n = 0; n < kIrLockTimeEntries; ++n)
        rows->setComboEntryText(n, IrLockTimeEntryText(n));
    rows->RefreshCombobox();

    const IrEditorState& editor = irEditorState();
    for (int k = 0; k < kIrSlotCount; ++k) {
        IrCodeSlot& slot = slotOf(project_, k);
        rows->Additem(IrRowCaption(k, true), {}, {}, {}, -1, false, false, false);
        const int r = rows->NewIndex();
        // Modes 0 and 1 both show as mode 1: a slot with LearnMode 0 gets the black mode-1 caption
        // while the slot itself stays 0.
        setLearnModeCaption(r, slot.LearnMode <= 1 ? 1 : slot.LearnMode);
        rows->setMaxLength(r, 16);
        rows->setMaxLength2(r, 16);
        rows->setPictureID(r, editor.IrIconState[static_cast<std::size_t>(k)]);
        // Cleared on every opening, so even an unchanged Quit keeps Reserved3 at 0.
        slot.Reserved3 = 0;
        rows->setText(r, fromCp1252(ShownFieldText(slot.ModelText)));
        rows->setText2(r, fromCp1252(ShownFieldText(slot.FunctionText)));
        rows->setComboListIndex(r, slot.LockTime);
        showRowLockColours(r);
        // Any non-zero Repeat shows ticked; StoreIrList writes 60 back for a tick, so a stored 5
        // becomes 60 after Quit.
        rows->setCheckboxValue(r, slot.Repeat != 0);
    }
    rows->MenuClear();
    // Entry 0 is the menu's title; only entries 1-4 are modes, and tlbZEVIRDataAfterMenuShow
    // ignores the rest.
    rows->setMenuCaption(0, LanguageText(1003));
    for (int mode = 1; mode <= 4; ++mode)
        rows->setMenuCaption(mode, IrLearnModeText(mode));
    rows->setEnabledMenu(true);
    rows->setAutorefresh(true);
    rows->setListIndex(0);
    // The row send buttons stay off unless a module link is open when the window loads.
    if (linkOpen())
        rows->setEnabledButton(true);

    for (int i = 0; i < 4; ++i) {
        QComboBox* list = cmbDelayIR[static_cast<std::size_t>(i)];
        list->clear();
        for (int n = 0; n < kIrLockTimeEntries; ++n)
            list->addItem(IrLockTimeEntryText(n), n);
        // The stored base lock time is used directly as the list index.
        list->setCurrentIndex(project_.ProjectData.DeviceInfo.IrLockTime[static_cast<std::size_t>(i)]);
        showBaseLockColours(i);
    }

    rows->Refresh();
    loading_ = false;
    if (owner_)
        owner_->unsetCursor();
}

bool frmIRControl::linkOpen() const
{
    const int32_t handle = linkState().ModuleComHandle;
    // Both -1 and 0 mean no module connection.
    return handle != -1 && handle != 0;
}

void frmIRControl::EnableIrControls(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{tlbIRCFileData, tlbZEVIRData, cmdIRCLoad, cmdIRCAdded,
                                                      cmdIRCAddedAll, cmdIRCExport, cmdIRCRemove, cmdIRCRemoveAll,
                                                      cmdQuit})
        w->setEnabled(enabled);
    // The learn buttons need an open link, so they stay off even when the other controls are
    // enabled.
    const bool learn = enabled && linkOpen();
    cmdIRCLearn->setEnabled(learn);
    cmdIRCLearnAll->setEnabled(learn);
}

void frmIRControl::enableAllControls(bool enabled)
{
    EnableIrControls(enabled);
    // The ones EnableIrControls leaves alone.
    for (QWidget* w : std::initializer_list<QWidget*>{Command2, cmdInfo, cmbDelayreset, cmdRepeatClear, cmdAddCCFData})
        w->setEnabled(enabled);
    for (QComboBox* list : cmbDelayIR)
        list->setEnabled(enabled);
}

void frmIRControl::beginLongOperation(bool stopEnabled)
{
    busy_ = true;
    enableAllControls(false);
    // Only operations that can be stopped pass true; the send test passes false, leaving every
    // control off.
    cmdIRCStop->setEnabled(stopEnabled);
}

void frmIRControl::endLongOperation()
{
    enableAllControls(true);
    cmdIRCStop->setEnabled(false);
    busy_ = false;
    // A close asked during the work was only recorded by requestClose; it is asked here once the
    // controls are back.
    if (closePending_) {
        closePending_ = false;
        // Asked once the handler that ran the work has returned.
        QTimer::singleShot(0, this, &frmIRControl::requestClose);
    }
}

void frmIRControl::setLearnModeCaption(int row, int mode)
{
    tlbZEVIRData->setCaption2(row, IrLearnModeText(mode));
    // Modes outside 1-4 get their text but keep the previous colour.
    if (mode >= 1 && mode <= 4)
        tlbZEVIRData->setCaption2ForeColor(row, mode == 1 ? kBlack : mode == 3 ? kModeBlue : kModeRed);
}

void frmIRControl::showRowLockColours(int row)
{
    // Entry 0 means no lock time and shows the system colours; any later entry shows the chosen
    // colours. Colours are set only when they differ.
    const bool chosen = tlbZEVIRData->ComboListIndex(row) > 0;
    const OleColor fore = chosen ? kBlack : sysColor::WindowText;
    const OleColor back = chosen ? form::kChosenBackOle : sysColor::Window;
    if (tlbZEVIRData->ComboboxForeColor(row) != fore)
        tlbZEVIRData->setComboboxForeColor(row, fore);
    if (tlbZEVIRData->ComboboxBackColor(row) != back)
        tlbZEVIRData->setComboboxBackColor(row, back);
}

void frmIRControl::showBaseLockColours(int index)
{
    QComboBox* list = cmbDelayIR[static_cast<std::size_t>(index)];
    const bool chosen = list->currentIndex() > 0;
    form::setInputColours(list, colorFromOle(chosen ? kBlack : sysColor::WindowText),
                          colorFromOle(chosen ? form::kChosenBackOle : sysColor::Window));
}

void frmIRControl::setRowPicture(int row, int state, bool remember)
{
    if (!isRow(row))
        return;
    tlbZEVIRData->setPictureID(row, state);
    // With remember false only the shown icon changes; with true IrIconState is updated too, and
    // Form_Load reads it back on the next opening.
    if (remember)
        irEditorState().IrIconState[static_cast<std::size_t>(row)] = static_cast<int16_t>(state);
}

QString frmIRControl::rowFunctionText(int row) const
{
    return trimBlanks(tlbZEVIRData->Text2(row));
}

void frmIRControl::tlbZEVIRDataClick()
{
    const int r = tlbZEVIRData->ListIndex();
    if (r >= 0)
        showRowLockColours(r);
}

void frmIRControl::tlbZEVIRDataAfterMenuShow(int nIndex, int MenuIndex)
{
    if (MenuIndex <= 0 || MenuIndex > 4 || !isRow(nIndex))
        return;
    tlbZEVIRData->setCaption2(nIndex, tlbZEVIRData->MenuCaption(MenuIndex));
    tlbZEVIRData->setCaption2ForeColor(nIndex, MenuIndex == 1 ? kBlack : MenuIndex == 3 ? kModeBlue : kModeRed);
    // Written straight into the slot, so it survives Quit without StoreIrList; Cancel undoes it
    // through the backup.
    slotOf(project_, nIndex).LearnMode = static_cast<uint8_t>(MenuIndex);
}

void frmIRControl::tlbZEVIRDataSendTest(int output, int nIndex)
{
    if (busy_ || !isRow(nIndex))
        return;
    // The test waits for the module while events run: nothing else may
    // change the project or close the window meanwhile.
    beginLongOperation(false);
    // Raised above the list so the warning stays visible while the module is busy.
    lblDirectSendWarn->show();
    lblDirectSendWarn->raise();
    SendIrCodeTest(project_.ProjectData, output, nIndex);
    lblDirectSendWarn->hide();
    endLongOperation();
}

void frmIRControl::tlbZEVIRDataDblClickEx()
{
    const int r = tlbZEVIRData->ListIndex();
    if (r < 0 || busy_)
        return;
    // frmIRInfo learns which row to show only through IrExchangeIndex in the shared editor state.
    irEditorState().IrExchangeIndex = static_cast<int16_t>(r);
    frmIRInfo info(project_.ProjectData, this);
    info.exec();
}

void frmIRControl::cmbDelayIRClick(int index)
{
    // Index 0-3 matches the four base lists; changes made by Form_Load are ignored.
    if (loading_ || index < 0 || index > 3)
        return;
    const int entry = cmbDelayIR[static_cast<std::size_t>(index)]->currentIndex();
    if (entry < 0)
        return;
    // Example: choosing entry 3 in list 1 stores 3 in IrLockTime[1] at once.
    project_.ProjectData.DeviceInfo.IrLockTime[static_cast<std::size_t>(index)] = static_cast<uint8_t>(entry);
    showBaseLockColours(index);
}

void frmIRControl::cmdIRCRemoveClick()
{
    const int r = tlbZEVIRData->ListIndex();
    if (!isRow(r))
        return;
    // An empty byte array clears the slot's code; the row's lock time and repeat are cleared below
    // in both list and slot.
    SetIRCodeBytes(project_.ProjectData, r, {});
    tlbZEVIRData->setText(r, {});
    tlbZEVIRData->setText2(r, {});
    tlbZEVIRData->setComboListIndex(r, 0);
    tlbZEVIRData->setCheckboxValue(r, false);
    IrCodeSlot& slot = slotOf(project_, r);
    slot.LockTime = 0;
    slot.Repeat = 0;
    showRowLockColours(r);
    // Advances to the next row so repeated clicks clear consecutive rows; the bound 94 keeps the
    // new index at most 95.
    if (r <= 94)
        tlbZEVIRData->setListIndex(r + 1);
}

void frmIRControl::cmdIRCRemoveAllClick()
{
    if (prompter().yesNo(LanguageText(994) + QStringLiteral(" ? ")))
        ResetIrList();
}

// Rebuilds every row with mode-1 caption, empty lock time and no tick, and clears learn mode, lock
// time, repeat, icon state and code of each slot. Model and function texts are cleared in the
// slots only when Quit runs StoreIrList on the now-empty rows.
void frmIRControl::ResetIrList()
{
    TextListbox* rows = tlbZEVIRData;
    rows->Clear();
    IrEditorState& editor = irEditorState();
    for (int k = 0; k < kIrSlotCount; ++k) {
        rows->Additem(IrRowCaption(k, false));
        const int r = rows->NewIndex();
        rows->setCaption2(r, IrLearnModeText(1));
        rows->setMaxLength(r, 16);
        rows->setMaxLength2(r, 16);
        rows->setComboListIndex(r, 0);
        rows->setCheckboxValue(r, false);
        IrCodeSlot& slot = slotOf(project_, k);
        slot.LearnMode = 0;
        slot.Reserved3 = 0;
        slot.LockTime = 0;
        slot.Repeat = 0;
        editor.IrIconState[static_cast<std::size_t>(k)] = 0;
        SetIRCodeBytes(project_.ProjectData, k, {});
    }
    rows->setListIndex(0);
}

// The only place row texts, row lock times and repeat ticks reach the slots; called from Quit.
void frmIRControl::StoreIrList()
{
    for (int k = 0; k < kIrSlotCount; ++k) {
        IrCodeSlot& slot = slotOf(project_, k);
        slot.ModelText = toCp1252(tlbZEVIRData->Text(k));
        slot.FunctionText = toCp1252(tlbZEVIRData->Text2(k));
        slot.LockTime = static_cast<uint8_t>(tlbZEVIRData->ComboListIndex(k));
        // A tick is stored as 60, no tick as 0.
        slot.Repeat = tlbZEVIRData->CheckboxValue(k) ? 60 : 0;
    }
}

void frmIRControl::cmbDelayresetClick()
{
    if (!prompter().yesNo(LanguageText(960) + QStringLiteral(" ?")))
        return;
    // Clears row lists and slots together, so the reset holds even without StoreIrList.
    for (int k = 0; k < kIrSlotCount; ++k) {
        tlbZEVIRData->setComboListIndex(k, 0);
        showRowLockColours(k);
        slotOf(project_, k).LockTime = 0;
    }
}

void frmIRControl::cmdRepeatClearClick()
{
    if (!prompter().yesNo(LanguageText(995) + QStringLiteral(" ?")))
        return;
    for (int k = 0; k < kIrSlotCount; ++k) {
        tlbZEVIRData->setCheckboxValue(k, false);
        slotOf(project_, k).Repeat = 0;
    }
}

void frmIRControl::cmdInfoClick()
{
    prompter().info(IrEditorInfoText(project_.ProjectData.DeviceInfo));
}

void frmIRControl::cmdQuitClick()
{
    if (busy_)
        return;
    StoreIrList();
    // Set on every Quit, whether or not anything changed.
    project_.ProjectModified = true;
    finish(QDialog::Accepted);
}

void frmIRControl::Command2Click()
{
    // finished_ keeps a close request arriving after done() from asking again.
    if (busy_ || finished_)
        return;
    if (!prompter().yesNo(LanguageText(996) + QStringLiteral(" ?")))
        return;
    // Restores the whole ProjectData, base lock times and every slot included, from the copy
    // Form_Load took.
    project_.ProjectData = project_.ProjectBackup;
    finish(QDialog::Rejected);
}

void frmIRControl::cmdAddCCFDataClick()
{
    const int r = tlbZEVIRData->ListIndex();
    if (r < 0 || busy_)
        return;
    IrEditorState& editor = irEditorState();
    editor.IrExchangeIndex = static_cast<int16_t>(r);
    editor.IrExchangeText1 = tlbZEVIRData->Text(r);
    editor.IrExchangeText2 = tlbZEVIRData->Text2(r);
    {
        frmCCFAdd dialog(project_.ProjectData, this);
        dialog.exec();
    }
    // Read after the dialog closes, since frmCCFAdd may move the exchange to another row; the
    // texts go to that row, not necessarily r.
    const int target = editor.IrExchangeIndex;
    if (!isRow(target))
        return;
    tlbZEVIRData->setText(target, editor.IrExchangeText1);
    tlbZEVIRData->setText2(target, editor.IrExchangeText2);
    tlbZEVIRData->Refresh();
    const int selected = tlbZEVIRData->ListIndex();
    // Advances from whatever row is selected now, with the same 94 bound as removal.
    if (selected >= 0 && selected <= 94)
        tlbZEVIRData->setListIndex(selected + 1);
}

void frmIRControl::reject()
{
    requestClose();
}

void frmIRControl::closeEvent(QCloseEvent* event)
{
    // The window never closes directly; it closes only through finish, after the same question as
    // Cancel or after Quit.
    event->ignore();
    requestClose();
}

void frmIRControl::requestClose()
{
    if (finished_)
        return;
    // Closing in the middle of a send test would end the dialog while the work is still running,
    // so the request waits for endLongOperation.
    if (busy_) {
        closePending_ = true;
        return;
    }
    // A No to Command2Click's question leaves the window open.
    Command2Click();
}

void frmIRControl::finish(int result)
{
    finished_ = true;
    // Stopped before done() so the learn animation does not tick after the window has closed.
    tmrIRLearnAni->stop();
    done(result);
}

} // namespace ordel
