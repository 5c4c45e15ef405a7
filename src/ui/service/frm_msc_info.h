#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace ordel {

struct ProjectData;

// The macro-control listing: a read-only text of how each macro is
// triggered (start command, bus bytes) and linked (status-control links and
// next step), built once from the project when the window opens.
class frmMSCInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmMSCInfo(const ProjectData& data, QWidget* parent = nullptr);

    QPlainTextEdit* txtInterList = nullptr;
    QPushButton* cmdOK = nullptr;

    void BuildMacroControlList(const ProjectData& data);
    void cmdOKClick();
};

// Shows the listing of the program's project, modeless and without owner;
// while one is open, a second call brings it to the front.
void showMacroControlListingWindow();
// Closes the open listing, if any.
void closeMacroControlListingWindow();

} // namespace ordel
