/*
 * Builds the project info dialog, which shows one of three report parts made from the project and
 * can save or print that same report. The constructor creates the report box and a row of buttons,
 * puts the three part buttons into an exclusive group with ids 0-2, sets the default file chooser
 * and printer opener, and builds part 1. Each part choice rebuilds report_ from the project; save
 * and print use report_ as built, in Windows-1252 with CR LF, while only the screen copy is
 * converted.
 */
#include "app/frm_info_project.h"

#include "app/pictures.h"
#include "app/report_actions.h"
#include "app/report_printer.h"
#include "app/report_text_box.h"
#include "base/cp1252.h"
#include "controls/form_building.h"
#include "controls/form_button.h"
#include "controls/twips.h"
#include "dialogs/file_dialog.h"
#include "model/file_dialog_setup.h"
#include "report/project_info_report.h"
#include "text/form_language.h"
#include "text/language_text.h"

#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>

namespace ordel {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Every button sits on one row at 4620 twips with a height of 405 twips, but its left edge and
// width are given in pixels.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left, int width)
{
    auto* b = new FormButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(left, twipsToPx(4620), width, twipsToPx(405));
    return b;
}

} // namespace

frmInfoProject::frmInfoProject(const ProjectData& data, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , data_(data)
{
    setObjectName(QStringLiteral("frmInfoProject"));
    setWindowTitle(QStringLiteral("Projekt info ..."));
    setFixedSize(twipsToPx(9270), twipsToPx(5085));

    txtInfoList = makeReportTextBox(this, QStringLiteral("txtInfoList"));
    form::setAccessibleName(txtInfoList, windowTitle());
    txtInfoList->setGeometry(0, 0, width(), twipsToPx(4560));

    parts_ = new QButtonGroup(this);
    parts_->setExclusive(true);
    const QString partCaptions[] = {QStringLiteral("Teil 1"), QStringLiteral("Teil 2"), QStringLiteral("Teil 3")};
    for (int k = 0; k < 3; ++k) {
        // The part buttons step 74 pixels with a width of 70: lefts 4, 78 and 152.
        QPushButton* b = button(this, QStringLiteral("Option1_%1").arg(k), partCaptions[k], 4 + k * 74, 70);
        b->setCheckable(true);
        parts_->addButton(b, k);
        Option1[static_cast<std::size_t>(k)] = b;
        connect(b, &QPushButton::clicked, this, [this, k] { Option1Click(k); });
    }
    // Part 1 is checked before BuildProjectInfo reads checkedId; with no button checked checkedId
    // is -1, which would ask for part 0.
    Option1[0]->setChecked(true);

    cmdPrintInfoList = button(this, QStringLiteral("cmdPrintInfoList"), QStringLiteral("Drucken (Std Printer)"), 230, 150);
    cmdPrintInfoList->setIcon(pictures::printIcon());
    cmdInfoListSave = button(this, QStringLiteral("cmdInfoListSave"), QStringLiteral("Speichern (txt)"), 384, 130);
    cmdInfoListSave->setIcon(pictures::saveIcon());
    // width() - 84 with a width of 80 leaves a 4 pixel margin on the right, as the first part
    // button has on the left.
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("OK"), width() - 84, 80);
    QFont bold = Command1->font();
    bold.setBold(true);
    Command1->setFont(bold);

    connect(cmdPrintInfoList, &QPushButton::clicked, this, &frmInfoProject::cmdPrintInfoListClick);
    connect(cmdInfoListSave, &QPushButton::clicked, this, &frmInfoProject::cmdInfoListSaveClick);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // The handlers call through these function objects, so tests can swap the dialog and the
    // printer out.
    chooseTextFilePath = [this] {
        return ShowFileDialog(this, true, QStringLiteral("Textfile"),
                              fileTypePair(QStringLiteral("Textfile (*.txt)"), QStringLiteral("*.txt")),
                              QStringLiteral("*.txt"));
    };
    openPrinter = [](QString* errorText) { return openDefaultPrinter(errorText); };

    SetFormLanguage(this, QStringLiteral("frmInfoProject"), LanguageId() == 0);
    BuildProjectInfo();

    form::centreOnScreen(this);
}

frmInfoProject::~frmInfoProject() = default;

void frmInfoProject::BuildProjectInfo()
{
    // Button ids 0-2 become report parts 1-3.
    const int part = parts_->checkedId() + 1;
    report_ = ordel::BuildProjectInfo(data_, part);
    QString shown = fromCp1252(report_);
    // The report's CR LF breaks are turned into LF for the text box only; report_ keeps them.
    shown.replace(kCrLf, QStringLiteral("\n"));
    txtInfoList->setPlainText(shown);
}

void frmInfoProject::Option1Click(int index)
{
    if (index < 0 || index > 2)
        return;
    // The button is checked here too so that a call made without a click still leaves the group
    // and the shown part in agreement.
    Option1[static_cast<std::size_t>(index)]->setChecked(true);
    BuildProjectInfo();
}

void frmInfoProject::cmdInfoListSaveClick()
{
    // Without a chooser the path is empty, as when the user cancels.
    const QString path = chooseTextFilePath ? chooseTextFilePath() : QString();
    SaveReportFile(path, report_, LanguageText(920) + QStringLiteral("."), LanguageText(921) + QStringLiteral("."));
}

void frmInfoProject::cmdPrintInfoListClick()
{
    // The printout uses the text box's font, so it is set in the same font as the screen.
    PrintReportAfterQuestion(LanguageText(922) + QStringLiteral(" ?"), report_, txtInfoList->font(), openPrinter);
}

} // namespace ordel
