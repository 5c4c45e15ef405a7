#pragma once

#include "usercmd/user_command_csv.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace ordel {

struct ProjectState;

// The selection window of the user command import: the file's command
// lines, each with a tick, and the first command to overwrite. OK writes the
// ticked lines into consecutive commands of the project from there on.
// Opened modal by the user command editor with the file's text (LF
// removed).
class frmImport : public QDialog {
    Q_OBJECT
public:
    frmImport(ProjectState& state, const QByteArray& CsvImportBuffer, QWidget* owner = nullptr);

    QListWidget* listImport = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Label2 = nullptr; // "Auswahl"
    QPushButton* cmdSelAll = nullptr;
    QPushButton* cmdSelNothing = nullptr;
    QLabel* Label1 = nullptr; // "Einfüge Position"
    QLineEdit* txtAdrArea = nullptr;
    // The insert position 1-48; its upper arrow raises the number.
    QScrollBar* VSAdrArea = nullptr;
    QPushButton* cmdOK = nullptr;

    // The first command to overwrite, 0-47.
    int insertIndex() const { return mInsertIndex; }
    // Sets the insert position (1-48) as the scroll bar does.
    void setInsertPosition(int position);

    void cmdOKClick();
    void cmdSelAllClick();
    void cmdSelNothingClick();

private:
    void VSAdrAreaChange();
    void tickAll(bool ticked);

    ProjectState& state_;
    QList<CsvImportLine> lines_;
    int mInsertIndex = 0;
};

} // namespace ordel
