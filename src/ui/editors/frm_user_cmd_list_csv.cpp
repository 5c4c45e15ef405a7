// The CSV export and import of the user command editor.
#include "editors/frm_user_cmd_list.h"

#include "base/prompter.h"
#include "dialogs/file_dialog.h"
#include "model/file_dialog_setup.h"
#include "model/file_utils.h"
#include "model/project_state.h"
#include "text/language_text.h"
#include "usercmd/user_command_check.h"
#include "usercmd/user_command_csv.h"

namespace ordel {
namespace {

// Puts the file path on its own line below the message text.
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// save picks the dialog title. Both directions offer the same *.csv filter.
QString frmUserCmdList::csvFileDialog(bool save)
{
    return ShowFileDialog(this, save, save ? QStringLiteral("CSV Export") : QStringLiteral("CSV Import"),
                          fileTypePair(QStringLiteral("Trennzeichen getrennte Liste (*.csv)"), QStringLiteral("*.csv")),
                          QStringLiteral("*.csv"));
}

void frmUserCmdList::cmdExportClick()
{
    // A missing hook or a blank path counts as cancel, and nothing is written.
    const QString path = chooseExportPath ? chooseExportPath() : QString();
    if (path.trimmed().isEmpty())
        return;
    QString reason;
    if (!WriteTextFile(path, userCommandCsvText(state_.ProjectData.UserCommand), &reason)) {
        prompter().error(csvNotSavedText(path, reason));
        return;
    }
    // Reports success together with the path that was written.
    prompter().info(LanguageText(1200) + kCrLf + path);
}

void frmUserCmdList::cmdImportClick()
{
    const QString path = chooseImportPath ? chooseImportPath() : QString();
    if (path.trimmed().isEmpty())
        return;
    QByteArray text;
    QString reason;
    // Refuses files larger than kUserCommandCsvMaxBytes and reports the read error.
    if (!ReadSmallFile(path, kUserCommandCsvMaxBytes, text, &reason)) {
        prompter().error(csvNotReadText(path, reason));
        return;
    }
    const CsvFileCheck check = checkUserCommandCsv(text);
    // An empty file is dropped without a message; any other result that is not Fine gets one.
    if (check == CsvFileCheck::Empty)
        return;
    if (check != CsvFileCheck::Fine) {
        prompter().error(LanguageText(csvFileCheckMessage(check)) + QStringLiteral(" !") + kCrLf + path);
        return;
    }
    if (runImport)
        runImport(csvImportBuffer(text));
    // Refills the visible rows, so that whatever the import changed in the project is shown.
    ShowUserCmdPage();
}

} // namespace ordel
