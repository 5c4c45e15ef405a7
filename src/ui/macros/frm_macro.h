#pragma once

#include "macro/macro_steps.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ordel {

class StepComboBox;
struct ProjectState;

// The macro editor: the 32 macros of the project edited one at a time, each
// as 8 steps of 13 drop-down lists. Shown modal, owned by the main window.
// It works on the live project (every choice is stored at once) and keeps a
// copy of the whole project that Cancel puts back; OK marks the project as
// modified. Closing recomputes the macros' checksums. There is no close box:
// the window closes only through OK or a confirmed Cancel.
class frmMacro : public QDialog {
    Q_OBJECT
public:
    frmMacro(ProjectState& state, QWidget* owner);
    // On the program's project.
    explicit frmMacro(QWidget* owner = nullptr);
    ~frmMacro() override;

    QLabel* lblSequence = nullptr;
    QComboBox* cmbMacroSequence = nullptr; // entry n stands for macro n
    QLineEdit* txtMacroName = nullptr;
    QPushButton* cmdDeleteMacro = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* Command2 = nullptr; // "Abbrechen"
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdInfo = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdQuit = nullptr; // "OK"

    // The step grid, row r showing step r ("1." to "8.").
    using RowLabels = std::array<QLabel*, kMacroSteps>;
    RowLabels lblIR1{}, lblIR2{}, lblIR3{}, lblIR4{}, lblDigital12{}, lblDigital34{}, lblRS232x1{}, lblRS232x2{},
        lblWait{};
    RowLabels lblDelay{};  // the step's time, "MM:SS"
    RowLabels lblNumber{}; // "1." to "8."
    std::array<QFrame*, kMacroSteps - 1> Line1{};
    std::array<QLabel*, kMacroSteps - 1> Image2{};
    // The list of a field in a row: cmbIROut1-4, cmbRelay1-4,
    // cmbRelayLocked12/34, cmbCOM1/2, cmbWait.
    StepComboBox* stepList(StepField field, int row) const;

    // The files of Export and Import (the save and open dialogs); empty
    // when the user cancels. Tests replace them.
    std::function<QString()> chooseExportPath;
    std::function<QString()> chooseImportPath;

    // The macro of the selected selector entry, -1 for none.
    int selectedMacro() const;
    // The selected macro into the name box and the grid.
    void ShowMacro();
    // The choice of one list of a row into its field of the selected macro;
    // the row's other fields keep what they hold, even values no list
    // entry stands for.
    void StoreStep(int step, StepField field);
    // The colours of a row's lists: window colours without a choice, light
    // yellow for a choice whose target exists, light red for one whose IR
    // slot holds no code or whose command cannot be sent on its port.
    void HighlightStep(int step);

    void cmbMacroSequenceClick();
    void stepListClick(StepField field, int step);
    void txtMacroNameKeyUp();
    void cmdDeleteMacroClick();
    void cmdInfoClick();
    void cmdQuitClick();
    void Command2Click();
    void cmdExportClick();
    void cmdImportClick();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    void arrangeTabOrder();
    void load();
    void closeWindow(int result);
    // With a macro selected, the file the user chooses (trimmed); else or
    // when cancelled, empty.
    QString chooseFileFor(const std::function<QString()>& choose) const;

    ProjectState& state_;
    std::array<std::array<StepComboBox*, kMacroSteps>, kStepFieldCount> stepLists_{};
    bool mSuppressEvents = false;
    bool closing_ = false;
};

} // namespace ordel
