#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace ordel {

class PictureLabel;
class RunStateStrip;
struct ProjectState;

// The hardware memory view: the memory image read from the module (INPUT)
// and the one built from the project for writing (OUTPUT) side by side as
// hex pages of 256 bytes, the identity of the loaded project file and its
// module, and the switch that shows the main window's customer-variant
// buttons. A modeless window without owner.
//
// Opening rebuilds the write image from the project and shows page 0 of
// both images; a page is read from its image each time it is shown.
// Closing stores the customer switch ("Options"/"Pendrel").
//
// A further panel (Frame4) edits the customer variant's bus module address
// and macro run states and exchanges them with the module; it lies below
// the window's area and is not seen.
class frmHardware : public QWidget {
    Q_OBJECT
public:
    // showCustomerButtons shows (true) or hides the main window's "Status"
    // and "Test2".
    frmHardware(ProjectState& state, std::function<void(bool)> showCustomerButtons, QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    std::array<QPushButton*, 7> cmdGoto{};
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPlainTextEdit* txtEEPROM = nullptr;
    QScrollBar* VSEEPROM = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command2 = nullptr;
    QPlainTextEdit* txtApp = nullptr;
    QScrollBar* VSApp = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPlainTextEdit* txtFileinfo = nullptr;
    QCheckBox* chkPendrel = nullptr;

    // The customer-variant panel.
    QGroupBox* Frame4 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label5 = nullptr;
    RunStateStrip* Picture1 = nullptr;
    PictureLabel* Label13 = nullptr;
    PictureLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* lblMacroInfo = nullptr;
    QLabel* Label17 = nullptr;
    QPushButton* cmdRead = nullptr;
    QPushButton* cmdWrite = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* lblWait = nullptr;

    // True while Combo1 is refilled or reselected.
    bool mSuppressCombo = false;

    void cmdGotoClick(int index);
    void Command1Click();
    void Command2Click();
    void ShowFileInfo();
    // Redraws the variant panel; refill rebuilds the address list.
    void ShowMacroRunStates(bool refill);
    void Combo1Click();
    void Label13Click();
    void Label14Click();
    void Picture1MouseDown(int x, int y);
    void Picture1MouseMove(int x, int y);
    void cmdReadClick();
    void cmdWriteClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createPageViews();
    void createVariantPanel();
    void connectHandlers();
    void showInputPage(int page);
    void showOutputPage(int page);
    void setAllRunStates(char state);
    // Runs the exchange with the module behind READ or WRITE, after the
    // checks both share.
    void exchangeWithModule(const std::function<void()>& exchange);

    ProjectState& state_;
    std::function<void(bool)> showCustomerButtons_;
    // An exchange with the module runs; a close asked for meanwhile waits
    // for its end.
    bool exchanging_ = false;
    bool closeDeferred_ = false;
};

} // namespace ordel
