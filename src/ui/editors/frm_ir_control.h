#pragma once

#include <QByteArray>
#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace ordel {

struct ProjectState;
class TextListbox;

// The IR code editor: the project's 96 IR code slots as rows (texts, learn
// mode, lock time, Repeat, send test), the base lock times of the four IR
// outputs, learning codes through the module, and the exchange files
// (*.irc) with their import list. Modal, owned by the main window.
//
// It works on the live project: learn modes, base lock times, codes and the
// reset commands reach the slots at once, the row texts, lock entries and
// Repeat ticks on OK. Cancel (after a question) puts back the project as it
// was when the window opened.
//
// While a code is learned, codes are copied or a send test runs, every
// control but STOP is disabled and a request to close the window waits
// until the work has ended.
class frmIRControl : public QDialog {
    Q_OBJECT
public:
    explicit frmIRControl(ProjectState& project, QWidget* owner = nullptr);
    ~frmIRControl() override;

    // --- Import area ---
    QLabel* tlbIRCFileDataCaption = nullptr;
    QLabel* tlbIRCFileDataInfo = nullptr;
    TextListbox* tlbIRCFileData = nullptr;
    QPushButton* cmdIRCLoad = nullptr;
    QPushButton* cmdIRCAdded = nullptr;
    QPushButton* cmdIRCAddedAll = nullptr;
    // --- Project area ---
    QFrame* picIRHold = nullptr;
    QLabel* lblZEVIRDataCaption = nullptr;
    TextListbox* tlbZEVIRData = nullptr;
    QPushButton* cmdIRCExport = nullptr;
    QPushButton* cmdIRCRemove = nullptr;
    QPushButton* cmdIRCRemoveAll = nullptr;
    QPushButton* cmdInfo = nullptr;
    QPushButton* cmbDelayreset = nullptr;
    QPushButton* cmdRepeatClear = nullptr;
    QPushButton* cmdAddCCFData = nullptr; // never shown
    QPushButton* cmdIRCLearn = nullptr;
    QPushButton* cmdIRCLearnAll = nullptr;
    QPushButton* cmdIRCStop = nullptr;
    QLabel* lblIRStatus = nullptr;
    QLabel* lblDirectSendWarn = nullptr;
    QLabel* imgIRClick1 = nullptr;
    QLabel* imgIRClick2 = nullptr;
    QLabel* imgOK = nullptr;
    QLabel* imgError = nullptr;
    QLabel* imgWarn = nullptr;
    QTimer* tmrIRLearnAni = nullptr;
    // --- Base lock times ---
    QLabel* Label1 = nullptr;
    std::array<QLabel*, 4> lblDelayIR{};
    std::array<QComboBox*, 4> cmbDelayIR{};
    QLabel* lblDelayIRs_2 = nullptr;
    // --- Closing ---
    QPushButton* Command2 = nullptr; // "Abbrechen"
    QPushButton* cmdQuit = nullptr;  // "OK"
    // --- Outside the visible area ---
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, 7> picHoldListIcon{};
    // The hex view of the last learned code or the import row clicked.
    QPlainTextEdit* Text5 = nullptr;

    // The exchange file to write (save true) or read; empty when the user
    // cancels. Tests replace it.
    std::function<QString(bool save)> chooseIrcFile;
    // The system's information sound after a learned code. Tests replace it.
    std::function<void()> beep;

    // --- The window's procedures ---
    void EnableIrControls(bool enabled);
    // Renews the list: 96 empty rows, every slot's code, learn mode, lock
    // time and Repeat cleared, every row picture state 0.
    void ResetIrList();
    // The 96 rows' texts, lock entries and Repeat ticks into the slots.
    void StoreIrList();

    // --- Handlers ---
    void tlbZEVIRDataClick();
    void tlbZEVIRDataAfterMenuShow(int nIndex, int MenuIndex);
    void tlbZEVIRDataSendTest(int output, int nIndex);
    void tlbZEVIRDataDblClickEx();
    void cmbDelayIRClick(int index);
    void cmdIRCRemoveClick();
    void cmdIRCRemoveAllClick();
    void cmbDelayresetClick();
    void cmdRepeatClearClick();
    void cmdInfoClick();
    void cmdQuitClick();
    void Command2Click();
    void cmdAddCCFDataClick();
    // Learning (frm_ir_control_learn.cpp).
    void cmdIRCLearnClick();
    void cmdIRCLearnAllClick();
    void cmdIRCStopClick();
    void tmrIRLearnAniTimer();
    // Exchange files (frm_ir_control_exchange.cpp).
    void cmdIRCExportClick();
    void cmdIRCLoadClick();
    void tlbIRCFileDataClick();
    void cmdIRCAddedClick();
    void cmdIRCAddedAllClick();

    // True while learning, copying or a send test runs.
    bool busy() const { return busy_; }

    // Esc and the window system's close ask the Cancel question; while busy
    // they wait until the work has ended.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void connectControls();
    void nameControls();
    void Form_Load();
    bool linkOpen() const;
    void setLearnModeCaption(int row, int mode);
    void showRowLockColours(int row);
    void showBaseLockColours(int index);
    void setRowPicture(int row, int state, bool remember);
    // EnableIrControls and every other control but STOP.
    void enableAllControls(bool enabled);
    // Brackets learning, copying and the send test.
    void beginLongOperation(bool stopEnabled);
    void endLongOperation();
    void requestClose();
    void finish(int result);
    void showHexView(const QByteArray& code);
    void hideLearnAnimation();
    // A learned code into row r: status, picture, sound, slot, hex view.
    void storeLearnedCode(int r, const QString& fn, const QByteArray& code, bool run);
    // One row of a learn run; false ends the run.
    bool learnRunRow(int row);
    QString rowFunctionText(int row) const;
    // Import row source into slot and row target; false when there is no
    // such import row or target.
    bool copyImportRow(int source, int target);

    ProjectState& project_;
    QWidget* owner_ = nullptr;
    bool loading_ = false;
    bool busy_ = false;
    bool closePending_ = false;
    bool finished_ = false;
    bool animationToggle_ = false;
};

} // namespace ordel
