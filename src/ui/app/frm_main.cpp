/*
 * Builds the main window, connects its controls to their handlers and covers the recent-file menu,
 * the language menu and help. The constructor sets a small sans serif font, creates the controls,
 * fixes the size and then makes the hooks, the link procedures and the panel view. connectHandlers
 * wires quit, language, help, the project and settings handlers, the link panel and the editor
 * buttons. RecentFiles holds the list; UpdateRecentFileMenu mirrors it into the menu after each
 * change.
 */
#include "app/frm_main.h"

#include "app/frm_file_info.h"
#include "app/frm_main_panel_view.h"
#include "app/help_files.h"
#include "app/picture_button.h"
#include "app/picture_label.h"
#include "app/pictures.h"
#include "app/settings_values.h"
#include "base/app_identity.h"
#include "base/prompter.h"
#include "model/file_utils.h"
#include "model/new_project_defaults.h"
#include "model/project_state.h"
#include "text/language_file.h"
#include "text/language_text.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace ordel {
namespace {

// No maximise button is offered; the size is fixed further down as well.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// A menu shows "&" as the mark of its shortcut letter.
QString menuText(QString text)
{
    // Doubling keeps the "&" visible: "A&B" becomes "A&&B" and is shown as "A&B" without an
    // underlined B.
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, kWindowFlags)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral(" ") + QString::fromLatin1(kAppName));
    setWindowIcon(pictures::windowIcon());
    // The design measures its controls for a narrow sans serif at 8 points;
    // the first of these that the system has is used.
    QFont standard = font();
    standard.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                          QStringLiteral("DejaVu Sans Condensed"), standard.family()});
    standard.setPointSizeF(8);
    setFont(standard);
    createFrmMainControls(this, ui);
    setFixedSize(915, 733);
    // The hooks, link procedures and panel view are made after the controls exist, and the
    // handlers are connected last, once every control they name is there.
    hooks = desktopHooks(this);
    linkProcedures = coreLinkProcedures();
    panel_ = std::make_unique<frmMainPanelView>(*this);
    connectHandlers();
}

frmMain::~frmMain()
{
    // The description dialog has no owner; it goes with the window.
    delete fileInfo_.data();
}

void frmMain::connectHandlers()
{
    // The button goes through close() and so through closeEvent, taking the same shut-down path as
    // the close box.
    connect(ui.cmdQuit, &QPushButton::clicked, this, &QWidget::close);
    for (int k = 0; k < 5; ++k)
        connect(ui.mnuLanguageList[static_cast<std::size_t>(k)], &QAction::triggered, this,
                [this, k] { mnuLanguageListClick(k); });
    connect(ui.CmdHelp, &QPushButton::clicked, this, &frmMain::CmdHelpClick);
    connectProjectHandlers();
    connectSettingsPanel();

    // Link panel.
    connect(ui.cmdSearchCom, &QPushButton::clicked, this, &frmMain::cmdSearchComClick);
    connect(ui.cmdSearchStopCOM, &QPushButton::clicked, this, &frmMain::cmdSearchStopCOMClick);
    connect(ui.cmdPortClose, &QPushButton::clicked, this, &frmMain::cmdPortCloseClick);
    connect(ui.cmdDalvoRefreshAll, &QPushButton::clicked, this, &frmMain::cmdDalvoRefreshAllClick);
    connect(ui.cmdDalvoRefreshStop, &QPushButton::clicked, this, &frmMain::cmdDalvoRefreshStopClick);
    connect(ui.CmdFactory, &QPushButton::clicked, this, &frmMain::CmdFactoryClick);
    connect(ui.cmdReset, &QPushButton::clicked, this, &frmMain::cmdResetClick);
    connect(ui.cmdTest, &QPushButton::clicked, this, &frmMain::cmdTestClick);
    connect(ui.lblTalvero, &PictureLabel::doubleClicked, this, &frmMain::lblTalveroDblClick);

    // Editors and screens.
    connect(ui.cmdIREdit, &QAbstractButton::clicked, this, &frmMain::cmdIREditClick);
    connect(ui.cmdUserCmdEdit, &QAbstractButton::clicked, this, &frmMain::cmdUserCmdEditClick);
    connect(ui.cmdMacroEdit, &QAbstractButton::clicked, this, &frmMain::cmdMacroEditClick);
    connect(ui.cmdEIBEdit, &QAbstractButton::clicked, this, &frmMain::cmdEIBEditClick);
    connect(ui.cmdEditLAN, &QAbstractButton::clicked, this, &frmMain::cmdEditLANClick);
    connect(ui.cmdTest2, &QPushButton::clicked, this, &frmMain::cmdTest2Click);
    connect(ui.cmdStatus, &QPushButton::clicked, this, &frmMain::cmdStatusClick);
    connect(ui.Command1, &QPushButton::clicked, this, &frmMain::Command1Click);
}

// --- Project view ---------------------------------------------------------

void frmMain::NewProjectDefaults()
{
    ordel::NewProjectDefaults(projectState());
    RefreshMainLists();
    ShowModuleSettings();
}

void frmMain::UpdateRecentFileMenu()
{
    // Every item is first reset to hidden, disabled and empty, except item 0, which stays visible.
    for (int k = 0; k < kRecentFileMenuItems; ++k) {
        QAction* item = ui.mnuRecentFileList[static_cast<std::size_t>(k)];
        item->setVisible(k == 0);
        item->setEnabled(false);
        item->setText(QString());
    }
    for (int k = 0; k < kRecentFileMenuItems; ++k) {
        const QString& path = RecentFiles.entries[static_cast<std::size_t>(k)];
        // A missing file only hides its item; the entry stays in RecentFiles.
        if (path.isEmpty() || !FileExists(path))
            continue;
        // An item keeps its entry's index, so gaps are possible: with entry 0 gone and entry 1
        // present, item 0 shows empty and disabled and item 1 shows the file.
        QAction* item = ui.mnuRecentFileList[static_cast<std::size_t>(k)];
        item->setText(menuText(CompactPath(path, 50)));
        item->setVisible(true);
        item->setEnabled(true);
    }
}

void frmMain::AddRecentFile(const QString& path)
{
    RecentFiles.add(path);
    UpdateRecentFileMenu();
}

// --- Language menu and help -------------------------------------------------

void frmMain::SetLanguageMenu()
{
    // The header is read once for all five items; without it every item reads "Default".
    const std::optional<QString> header = readLanguageFileHeader(languageFilePath());
    for (int k = 0; k < 5; ++k) {
        // Item k takes tab field k + 2 of the header: fields 2 to 6.
        const QString caption = header ? GetTabField(*header, k + 2) : QStringLiteral("Default");
        ui.mnuLanguageList[static_cast<std::size_t>(k)]->setText(menuText(caption));
    }
}

void frmMain::mnuLanguageListClick(int index)
{
    if (index < 0 || index > 4)
        return;
    // The notice is shown before anything is stored.
    prompter().ask({QStringLiteral("Anwendung beenden zum übernehmen/close Application to refresh !"),
                    MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, QStringLiteral("Spache/Language")});
    // The setting is stored one-based: index 0 is written as "1".
    writeTextSetting(QStringLiteral("Language"), QStringLiteral("ID"), QString::number(index + 1));
    // The setting is already written when close() runs, so it stays even if the shut-down keeps
    // the window open.
    close();
}

void frmMain::CmdHelpClick()
{
    // Help uses the language in use now, not one just chosen in the menu.
    ShowHelp(LanguageId(), hooks.openDocument);
}

} // namespace ordel
