#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;

namespace ordel {

class LimitedTextEdit;
struct ProjectState;

// The project description dialog: a free text of up to 768 characters kept
// in ProjectData.Description. Shown modeless and without owner; OK stores
// the text (without leading and trailing blanks) and marks the project
// modified, Cancel and the close box store nothing. The text is read from
// the project once, when the dialog is made.
class frmFileInfo : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDescriptionLength = 768;

    explicit frmFileInfo(ProjectState& state, QWidget* parent = nullptr);

    QGroupBox* FrameDescription = nullptr;
    LimitedTextEdit* txtDescription = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOKClick();
    void cmdCancelClick();

private:
    ProjectState& state_;
};

} // namespace ordel
