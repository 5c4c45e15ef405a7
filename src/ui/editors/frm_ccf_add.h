#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace ordel {

struct ProjectData;

// Entry of one IR code as Pronto raw hex text: OK converts it and stores
// it in the slot chosen here, as a converted code, and hands the slot and
// its two texts back through irEditorState() (IrExchangeIndex -1: the user
// cancelled, nothing changed). Modal, owned by the IR code editor; opens on
// the slot IrExchangeIndex with the texts IrExchangeText1 and 2.
class frmCCFAdd : public QDialog {
    Q_OBJECT
public:
    explicit frmCCFAdd(ProjectData& data, QWidget* owner = nullptr);
    ~frmCCFAdd() override;

    QLabel* Label3 = nullptr;
    QLineEdit* txtAdrArea = nullptr;
    QScrollBar* VSAdrArea = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtIRText1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtIRText2 = nullptr;
    QLabel* lblZEVIRDataCaption = nullptr;
    QPlainTextEdit* txtCCFData = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void VSAdrAreaChange();
    void txtCCFDataChange();
    void CmdOKClick();
    // Cancel, Esc and the close box.
    void reject() override;

private:
    void createControls();

    ProjectData& data_;
    bool filtering_ = false;
};

} // namespace ordel
