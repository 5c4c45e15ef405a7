#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ordel {

struct ProjectData;

// One IR code slot decoded: number and texts, carrier, send mode, repeat
// count, the record and its trigger string in hex, lengths, pause and the
// eight timing pairs. Shows the slot irEditorState().IrExchangeIndex names
// and changes nothing. Modal, owned by the IR code editor.
class frmIRInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmIRInfo(const ProjectData& data, QWidget* owner = nullptr);
    ~frmIRInfo() override;

    QLabel* Label3 = nullptr;
    QLineEdit* txtIRID = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtIRText1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtIRText2 = nullptr;
    QLineEdit* IRC_Frequenz = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* IRC_Repeatings = nullptr;
    QPlainTextEdit* IRC_SendeString = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* IRC_Sende_mode = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* IRC_Gesamtlaenge = nullptr;
    QLabel* Triggerstring_Laenge = nullptr;
    QLabel* Repeating_Pause = nullptr;
    QLabel* Timingpaar_Menge = nullptr;
    QPlainTextEdit* IRC_TriggerString = nullptr;
    std::array<QLabel*, 8> Impulse{};
    std::array<QLabel*, 8> Pausen{};
    // The captions Label4 (0)-(26).
    std::array<QLabel*, 27> Label4{};
    QFrame* Shape1 = nullptr;
    QPushButton* CmdOK = nullptr;

    // Fills the controls from the slot.
    void ShowIrCodeInfo();

private:
    void createControls();

    const ProjectData& data_;
};

} // namespace ordel
