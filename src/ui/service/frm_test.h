#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;

namespace ordel {

class RegisterTab;
class SplitPanel;
class TerminalReceiver;
class TerminalTextBox;
class TerminalTextModel;
struct ProjectState;

// The serial test terminal: two PC serial ports, each chosen, opened,
// closed and emptied on its own and shown as text and as hex bytes, and a
// send panel whose buttons send single module commands, named after the
// project's IR codes, user commands and macros, to the chosen target port.
//
// The terminal never touches the module link; the main window gives the
// link up while the terminal is shown. Closing the terminal (its button,
// the close box, Escape) closes both ports, stops their receivers and
// stores the layout of the views.
class frmTest : public QDialog {
    Q_OBJECT
public:
    // The number of PC ports the port lists offer.
    static constexpr int kPortListSize = 16;

    explicit frmTest(ProjectState& state, QWidget* parent = nullptr);
    ~frmTest() override;

    // --- Port area ----------------------------------------------------------
    QWidget* MainPic = nullptr;
    // Port 1: PC port, baud rate, parity; port 2 likewise.
    QComboBox* Combo7 = nullptr;
    QComboBox* Combo8 = nullptr;
    QComboBox* Combo12 = nullptr;
    QComboBox* Combo9 = nullptr;
    QComboBox* Combo10 = nullptr;
    QComboBox* Combo13 = nullptr;
    // Open, close, empty port 1 (0-2) and port 2 (3-5).
    std::array<QPushButton*, 6> cmdPort{};
    // Shown while port 1 / port 2 is closed.
    std::array<QLabel*, 2> imgDoOpen{};
    QLabel* lblCom1Caption = nullptr;
    QLabel* lblCom2Caption = nullptr;
    QLabel* lblInfoModul = nullptr;
    TerminalTextBox* txtRxAscii1 = nullptr;
    TerminalTextBox* txtRxHex1 = nullptr;
    TerminalTextBox* txtRxAscii2 = nullptr;
    TerminalTextBox* txtRxHex2 = nullptr;
    SplitPanel* SplitPanel1 = nullptr;
    SplitPanel* SplitPanel2 = nullptr;
    SplitPanel* SplitPanel3 = nullptr;
    // The target port: "Sende Comport 1" / "Sende Comport 2".
    std::array<QPushButton*, 2> Option2{};
    QPushButton* cmdVersion = nullptr;
    // "Fenster untereinander" / "Fenster nebeneinander".
    std::array<QPushButton*, 2> OptWindow{};
    QPushButton* cmdSplitWindowStd = nullptr;
    QPushButton* cmdClose = nullptr;

    // --- Send panel -----------------------------------------------------------
    RegisterTab* Tab1 = nullptr;
    std::array<QPushButton*, 49> cmdSend{};
    // Pages "1-48" / "49-96" of the IR tabs.
    std::array<QPushButton*, 2> Option1{};

    // What the four views hold (text and hex view of port 1, then of port 2).
    TerminalTextModel* rxText(int port) const { return rxText_[index(port)]; }
    TerminalTextModel* rxHex(int port) const { return rxHex_[index(port)]; }

    // True while the send buttons are relabelled: "Version ?", the send
    // buttons and the page buttons do nothing meanwhile.
    bool mButtonsBusy = false;
    // The views stand side by side (else one below the other).
    bool mAlignVertical = true;

    // --- Handlers -----------------------------------------------------------
    // 0 open port 1, 1 close port 1, 2 empty port 1, 3-5 the same for port 2.
    void cmdPortClick(int index);
    // Asks the module on the target port for its version.
    void cmdVersionClick();
    // 0: views one below the other; 1: side by side.
    void OptWindowClick(int index);
    // Every split at 50 %, the views side by side.
    void cmdSplitWindowStdClick();
    // Relabels the send buttons for the tab and page shown.
    void SetupSendButtons();
    void cmdSendClick(int index);
    void Option1Click(int index);
    // Fills a port list with one entry per PC port 1-16: "COMn:" for a port
    // that exists and can be opened now, "----" otherwise.
    void FillComPortCombo(QComboBox* list);

    // The handle of the target port (-1 or 0: closed).
    int32_t targetHandle() const;
    // The IR page offset: 0 or 48.
    int pageOffset() const;

protected:
    void done(int result) override;

private:
    static int index(int port) { return port == 2 ? 1 : 0; }
    void createPortArea();
    void createViews();
    void createControlRow();
    void createSendPanel();
    void connectHandlers();
    void loadLayoutSettings();
    void applyLayout(bool sideBySide);
    void openTerminalPort(int port);
    void closeTerminalPort(int port);
    void purgeTerminalPort(int port);
    void showPortOpen(int port, bool open);
    void sendToTarget(const QByteArray& command);
    // The closing steps, run once.
    void unload();

    ProjectState& state_;
    std::array<TerminalTextModel*, 2> rxText_{};
    std::array<TerminalTextModel*, 2> rxHex_{};
    std::array<TerminalReceiver*, 2> receiver_{};
    QButtonGroup* targetGroup_ = nullptr;
    QButtonGroup* windowGroup_ = nullptr;
    QButtonGroup* pageGroup_ = nullptr;
    bool unloaded_ = false;
};

} // namespace ordel
