#pragma once

#include <QByteArray>
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace ordel {

struct ProjectData;

// The project info report: one of its three parts on screen, saved as a text
// file or printed on the default printer. Shown modal, owned by the main
// window; the project cannot change while it is open. Each choice of a part
// builds the text anew from the project.
class frmInfoProject : public QDialog {
    Q_OBJECT
public:
    explicit frmInfoProject(const ProjectData& data, QWidget* owner = nullptr);
    ~frmInfoProject() override;

    QPlainTextEdit* txtInfoList = nullptr;
    std::array<QPushButton*, 3> Option1{}; // "Teil 1", "Teil 2", "Teil 3"
    QPushButton* cmdPrintInfoList = nullptr;
    QPushButton* cmdInfoListSave = nullptr;
    QPushButton* Command1 = nullptr; // "OK"

    // The file to save the report to (the save dialog); empty when the user
    // cancels. Tests replace it.
    std::function<QString()> chooseTextFilePath;
    // The printer to print on: the default printer, or nullptr with the
    // reason. Tests replace it.
    std::function<std::unique_ptr<QPrinter>(QString* errorText)> openPrinter;

    // Shows the part of the selected option button.
    void BuildProjectInfo();
    void Option1Click(int index);
    void cmdInfoListSaveClick();
    void cmdPrintInfoListClick();

    // The report on screen exactly as it is saved: Windows-1252, CR LF.
    QByteArray report() const { return report_; }

private:
    const ProjectData& data_;
    QButtonGroup* parts_ = nullptr;
    QByteArray report_;
};

} // namespace ordel
