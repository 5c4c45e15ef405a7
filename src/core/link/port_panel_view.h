#pragma once

#include <QString>
#include <cstdint>

namespace ordel {

// What the module link procedures show on the main window and take from it.
// The main window implements these interfaces over its controls; the
// procedures know no widgets. Controls are named as the window names them
// (panelControlName gives each control's objectName).

// The controls the procedures enable, show, caption or repaint. A member of
// a control array is named <array>_<item>.
enum class PanelControl {
    // The link: search, stop and close buttons; the open and closed pictures
    // at one spot.
    cmdSearchCom,
    cmdSearchStopCOM,
    cmdPortClose,
    imgComOpen,
    imgComClose,
    // What the search found.
    lblRunFind,
    lblCOMID,
    lblFirmwareDate,
    lblHardwareSerial,
    lblModulVersionView,
    lblTransferWarn,
    imgHardware_0,
    imgHardware_1,
    imgHardware_2,
    imgPendrel,
    // Controls that need an open link (with the transfer button's pictures
    // and hint).
    cmdDalvoRefreshAll,
    imgDalvoRefreshAll,
    imgDalvoRefreshAllDisabled,
    lblDalvoRefreshAll,
    Combo5,
    Combo6,
    Combo7,
    Combo8,
    cmdReset,
    chkFastTransfer,
    // The transfer frame: the transfer's stop button, its status and time
    // labels, the "+Wait" box, the factory button and its wait label.
    cmdDalvoRefreshStop,
    lblTransferStatus,
    lblTransferStatusTime,
    Check1,
    CmdFactory,
    lblWait,
    // Controls that edit the project.
    cmdIREdit,
    cmdUserCmdEdit,
    cmdMacroEdit,
    chkRelaylocked_0,
    chkRelaylocked_1,
    cmbDelayRelay_0,
    cmbDelayRelay_1,
    cmbDelayRelay_2,
    cmbDelayRelay_3,
    VSAdrArea,
    VSAdrLine,
    cmdEIBEdit,
    cmdNew,
    cmdLoadSave_0,
    cmdRecentFileList,
    cmdLoadSave_1,
    CmdFileInfo,
    chkEcho_0,
    chkEcho_1,
    chkEcho_2,
    chkEcho_3,
    chkEcho_4,
    chkEcho_5,
    chkEcho_6,
    cmdEditLAN,
    // Containers that are repainted after their contents changed.
    Frame2RS232,
    FrameTransfer,
    picOptions,
    frameExp,
};

// The control's objectName in the main window ("chkEcho_3", "cmdSearchCom").
QString panelControlName(PanelControl control);

// Text colours of lblDalvoRefreshAll: red, or the system's grey for
// disabled text.
enum class PanelColour { Red, GrayText };

// A locked list of the port panel (the PC port, baud rate and parity lists).
// Selecting an entry from here triggers nothing but the repaint.
class PanelList {
public:
    virtual ~PanelList() = default;
    virtual int count() const = 0;
    // The entry's text as the procedures read it ("COM1:", "----", "9600",
    // "None"); empty outside the list.
    virtual QString text(int index) const = 0;
    // -1 when nothing is selected.
    virtual int currentIndex() const = 0;
    // Selects the entry and repaints the list.
    virtual void setCurrentIndex(int index) = 0;
    virtual void clear() = 0;
    // Appends an entry; label is what the user sees (empty: the text).
    virtual void addItem(const QString& text, const QString& label) = 0;

    QString currentText() const { return text(currentIndex()); }
};

// A progress bar. The position is stored as given, also outside the range;
// the bar shows at most its range.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void setMin(int32_t value) = 0;
    virtual void setMax(int32_t value) = 0;
    virtual void setPosition(int32_t value) = 0;
    virtual void setVisible(bool visible) = 0;
};

// The main window's link panel as the procedures see it.
class PortPanelView {
public:
    virtual ~PortPanelView() = default;

    // PC port, PC baud rate, PC parity.
    virtual PanelList& Combo1() = 0;
    virtual PanelList& Combo2() = 0;
    virtual PanelList& Combo3() = 0;
    // The read-out's progress bar.
    virtual ProgressView& PBReadDalvo() = 0;
    // The full transfer's progress bar.
    virtual ProgressView& PBTransfer() = 0;
    // The window's own flags around the link: a full transfer runs, it is
    // to stop, the factory procedure runs.
    virtual bool& mTransferBusy() = 0;
    virtual bool& mStopTransfer() = 0;
    virtual bool& mFactoryBusy() = 0;

    virtual void setEnabled(PanelControl control, bool enabled) = 0;
    virtual void setVisible(PanelControl control, bool visible) = 0;
    // A label's or button's text.
    virtual void setCaption(PanelControl control, const QString& caption) = 0;
    virtual void setForeColour(PanelControl control, PanelColour colour) = 0;
    // Paints the control now, inside a running procedure.
    virtual void repaint(PanelControl control) = 0;
    // The window's mouse pointer: the hourglass, or the normal one.
    virtual void setBusyCursor(bool busy) = 0;
    // Whether a check box (Check1, chkFastTransfer) is ticked.
    virtual bool isTicked(PanelControl control) const = 0;

    // Refills the main lists from the project.
    virtual void RefreshMainLists() = 0;
    // Shows the project's module settings (port boxes, KNX group, interlocks,
    // lock times, echo flags) and then refills the main lists.
    virtual void ShowModuleSettings() = 0;
    // The window's save action (the save dialog, then the save, with its own
    // messages); true when the project was saved.
    virtual bool runSaveAction() = 0;
};

} // namespace ordel
