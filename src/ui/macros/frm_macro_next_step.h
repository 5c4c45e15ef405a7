#pragma once

#include "model/project_fwd.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ordel {

struct ProjectState;

// The next-step editor: the 8 next steps of the customer variant's status
// control, each with a name of 8 characters, a tested status bit, the macros
// run for the bit's values 0 and 1 and two follow-up macros. Every change is
// written into the project at once (and marks it modified); there is no
// Cancel. "OK" marks the project modified and closes.
class frmMacroNextStep : public QDialog {
    Q_OBJECT
public:
    explicit frmMacroNextStep(ProjectState& state, QWidget* parent = nullptr);

    static constexpr int kRows = kNextStepCount;
    template <class T>
    using Row = std::array<T*, kRows>;

    QLabel* lblHeadName = nullptr;
    QLabel* lblHeadCheckBit = nullptr;
    QLabel* lblHeadMacros = nullptr;
    QLabel* lblHeadFollow = nullptr;
    QWidget* picMacroSRFEdit = nullptr;
    Row<QWidget> picMacroSRF{};
    Row<QLabel> lblNumber{};
    Row<QLineEdit> txtNextStepName{};
    Row<QComboBox> cmbCheckBit{};
    Row<QComboBox> cmbMacroClr{};
    Row<QComboBox> cmbMacroSet{};
    Row<QComboBox> cmbMacroFollow1{};
    Row<QComboBox> cmbMacroFollow2{};
    QPushButton* cmdOK = nullptr;

    // The five link lists of a row, in the order of the columns.
    std::array<QComboBox*, 5> linkLists(int row) const;

    void ShowNextSteps();
    void StoreNextSteps();
    void HighlightNextSteps();
    void cmdOKClick();

private:
    void buildRow(int row);

    ProjectState& state_;
    bool mSuppressEvents = false;
};

} // namespace ordel
