#pragma once

#include <QByteArray>
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace ordel {

// The character code picker: all 256 byte codes with their hex value and
// character (control codes by name). Each click on a code appends it to the
// hex and character lines; "Ok" hands the hex digits over in AscCodeResult,
// "Kopieren" puts them on the clipboard instead. Opened modal by the user
// command editor; every opening starts empty.
class frmAscCode : public QDialog {
    Q_OBJECT
public:
    explicit frmAscCode(QWidget* owner = nullptr);
    // The window's caption.
    static QString caption();

    QListWidget* List1 = nullptr;
    std::array<QLabel*, 2> Label1{}; // "HEX Code:", "ASCII Code:"
    QLineEdit* Text1 = nullptr;       // the picked codes as hex digits
    QLineEdit* Text2 = nullptr;       // the picked codes as characters
    std::array<QPushButton*, 3> CmdHex{}; // "Abbrechen", "Kopieren", "Ok"

    // The picked hex digits when the picker was left with "Ok", else empty.
    QByteArray AscCodeResult;

    void List1Click(int code);
    void CmdHexClick(int index);

private:
    QByteArray hex_;
    QByteArray characters_;
};

} // namespace ordel
