/*
 * Walks every form of the application with a project filled to its limits and hands each view to a
 * visitor. forEveryFormView sets up a silent prompter, kept language texts, the Options/Pendrel
 * setting and a fresh link state. It then starts the main window at the given screen size, fills
 * the project and opens each form in turn through Walk. Walk shows a form, visits every tab of its
 * visible RegisterTab strips, runs an optional extra step and hides the form, counting it. At the
 * end the shared tables, project state and settings are reset and the count is returned.
 */
#include "support/forms/every_form.h"

#include "app/frm_file_info.h"
#include "app/frm_info_project.h"
#include "app/frm_main.h"
#include "controls/register_tab.h"
#include "controls/text_listbox.h"
#include "editors/frm_asc_code.h"
#include "editors/frm_ccf_add.h"
#include "editors/frm_eibex.h"
#include "editors/frm_import.h"
#include "editors/frm_ir_control.h"
#include "editors/frm_ir_info.h"
#include "editors/frm_user_cmd_list.h"
#include "ir/irc_exchange.h"
#include "link/customer_triggers.h"
#include "link/link_state.h"
#include "macros/frm_macro.h"
#include "macros/frm_macro_ex.h"
#include "macros/frm_macro_next_step.h"
#include "macros/frm_macro_srfc.h"
#include "macros/frm_status.h"
#include "model/project_state.h"
#include "network/frm_lan.h"
#include "network/frm_search_lan.h"
#include "service/frm_hardware.h"
#include "service/frm_msc_info.h"
#include "service/frm_test.h"
#include "service/frm_test_pendrel.h"
#include "support/fake_prompter.h"
#include "support/gui/modal_window_guard.h"
#include "support/kept_language_table.h"
#include "support/test_files.h"
#include "text/language_text.h"
#include "usercmd/user_command_csv.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace ordel::test {
namespace {

// A text of exactly `width` characters: the stem, numbered, repeated.
QByteArray fullText(const char* stem, int number, int width)
{
    // The stem and a two-digit number, then " stem" repeated, cut to exactly width: stem "POWER",
    // number 3, width 16 gives "POWER03 POWER PO".
    QByteArray text = QByteArray(stem) + QByteArray::number(number).rightJustified(2, '0');
    while (text.size() < width)
        text += ' ' + QByteArray(stem);
    return text.left(width);
}

void settle(QWidget& window)
{
    // Events are processed before and after waiting for exposure, so layouts and pending paints
    // are done; a hidden window is not waited for.
    QCoreApplication::processEvents();
    if (window.isVisible())
        (void)QTest::qWaitForWindowExposed(&window);
    QCoreApplication::processEvents();
}

class Walk {
public:
    explicit Walk(const std::function<void(const FormView&)>& visit)
        : visit_(visit)
    {
    }

    // Shows the form and hands over each of its views: every tab of its tab
    // strips (and the extra views `more` adds), then closes it.
    template <class Form>
    void form(std::unique_ptr<Form> window, const std::function<void(Form&)>& more = {})
    {
        // Closing must not delete the window, since the unique_ptr owns it.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        {
            // The walk opens each form itself, modal ones too.
            AskedModalWindows asked(*window->metaObject());
            window->show();
        }
        settle(*window);
        const QString name = window->objectName();
        // Only strips visible within the form count. Each tab, numbered 1 to TabCount, gives one
        // view named "form: strip tab n". The strip is set back to tab 1 afterwards, so the extra
        // step starts from the first tab.
        const QList<RegisterTab*> strips = window->template findChildren<RegisterTab*>();
        bool shown = false;
        for (RegisterTab* strip : strips) {
            if (!strip->isVisibleTo(window.get()))
                continue;
            for (int tab = 1; tab <= strip->TabCount(); ++tab) {
                strip->setCurrentTabIndex(tab);
                settle(*window);
                view(QStringLiteral("%1: %2 tab %3").arg(name, strip->objectName()).arg(tab), *window);
                shown = true;
            }
            strip->setCurrentTabIndex(1);
        }
        // A form with no visible strip is still visited once, under its own name.
        if (!shown)
            view(name, *window);
        if (more)
            more(*window);
        // Hidden and settled before the unique_ptr destroys it at the end of this call.
        window->hide();
        settle(*window);
        ++forms_;
    }

    void view(const QString& name, QWidget& window)
    {
        settle(window);
        visit_(FormView{name, &window});
    }

    int forms() const { return forms_; }

private:
    // Held by reference: the visitor must outlive the walk, as it does in forEveryFormView, where
    // both live in the same call.
    const std::function<void(const FormView&)>& visit_;
    int forms_ = 0;
};

} // namespace

QString controlName(const QWidget* control)
{
    // e.g. "cmdOK (QPushButton)".
    return QStringLiteral("%1 (%2)").arg(control->objectName(), QString::fromLatin1(control->metaObject()->className()));
}

void fillProjectToTheBrim(ProjectState& state)
{
    // Each IR slot, user command, macro, macro extension and next-step name gets a text of the
    // width passed (16, 28, 20, 128 and 8 characters), and the description 768, so the forms show
    // texts at those lengths.
    ProjectData& d = state.ProjectData;
    for (int k = 0; k < kIrSlotCount; ++k) {
        IrCodeSlot& slot = d.IrCodeSlot[static_cast<std::size_t>(k)];
        slot.ModelText = fullText("SONY BRAVIA", k + 1, 16);
        slot.FunctionText = fullText("POWER", k + 1, 16);
    }
    UserCommand& uc = d.UserCommand;
    for (int k = 0; k < kUserCommandCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        uc.Description[i] = fullText("Beamer Eingang HDMI", k + 1, 28);
        uc.HexData[i] = "414243444546474849";
        // HexLength matches the 18 characters of the hex text.
        uc.HexLength[i] = 18;
        uc.Com1Enable[i] = kTrue;
        uc.Com2Enable[i] = kTrue;
        uc.LockTime[i] = 60;
    }
    for (int m = 0; m < kMacroCount; ++m) {
        MacroRecord& macro = d.MacroRecord[static_cast<std::size_t>(m)];
        macro.Name = fullText("WOHNZIMMER SZENE", m + 1, 20);
        for (int s = 0; s < kMacroSteps; ++s) {
            const auto step = static_cast<std::size_t>(s);
            macro.Wait[step] = 31;
            macro.IR1[step] = macro.IR2[step] = macro.IR3[step] = macro.IR4[step] = 88;
            macro.DO1[step] = macro.DO2[step] = macro.DO3[step] = macro.DO4[step] = 3;
            macro.COM1[step] = macro.COM2[step] = 48;
        }
        d.MacroExtension[static_cast<std::size_t>(m)].Text = fullText("Hinweis", m + 1, 128);
    }
    // Texts repeat as in real use: two devices with a key of the same name,
    // one command stored three times, two macros of the same name.
    d.IrCodeSlot[1].FunctionText = d.IrCodeSlot[0].FunctionText;
    uc.Description[1] = uc.Description[14] = uc.Description[0];
    d.MacroRecord[6].Name = d.MacroRecord[0].Name;
    // The customer variant's channel macros, so that their rows of send
    // buttons show.
    d.PendrelSettings.BusData1[kMacroCount - 2] = kVgaMacroMark;
    d.PendrelSettings.BusData1[kMacroCount - 1] = kHdmiMacroMark;
    for (int n = 0; n < kNextStepCount; ++n)
        d.PendrelSettings.NextStepName[static_cast<std::size_t>(n)] = fullText("Schritt", n + 1, 8);
    d.Description = fullText("Projektbeschreibung", 1, 768);
}

int forEveryFormView(const std::function<void(const FormView&)>& visit, QSize screen)
{
    // Answers every message with its default, so no dialog stops the walk.
    FakePrompter silent;
    const KeptLanguageTable keptTexts;
    // Cleared again by QSettings().clear() at the end.
    QSettings().setValue(QStringLiteral("Options/Pendrel"), QStringLiteral("1"));
    resetLanguageTable();
    resetLinkState();
    ProjectState& state = projectState();
    Walk walk(visit);

    {
        auto main = std::make_unique<frmMain>();
        main->hooks.screenSize = [screen] { return screen; };
        main->hooks.autoSaveProject = [] { return true; };
        // The project is filled only after startUp. If start-up fails, a failure is recorded and
        // the main window is destroyed at the end of this block, while the other forms are still
        // walked.
        const bool started = main->startUp();
        // The start-up puts in a new project; every form shows the full one.
        fillProjectToTheBrim(state);
        if (started) {
            main->ShowModuleSettings();
            // The main window is counted only when it started, so the returned count is one less
            // otherwise.
            walk.form(std::move(main));
        } else {
            ADD_FAILURE() << "The main window did not start up: the walk goes on without it.";
        }
    }
    walk.form(std::make_unique<frmFileInfo>(state));
    walk.form(std::make_unique<frmInfoProject>(state.ProjectData));

    // The extra step writes the project's codes to an exchange file in a temporary folder and
    // chooses it through the chooseIrcFile hook. The load must list kIrSlotCount entries.
    walk.form<frmIRControl>(std::make_unique<frmIRControl>(state), [&walk, &state](frmIRControl& editor) {
        // The import list shows the project's own codes, read back from an
        // exchange file.
        const QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("codes.irc"));
        ExportIrcFile(state.ProjectData, path);
        editor.chooseIrcFile = [&path](bool) { return path; };
        editor.cmdIRCLoad->click();
        EXPECT_EQ(editor.tlbIRCFileData->ListCount(), kIrSlotCount) << "the exchange file was not read";
        walk.view(QStringLiteral("frmIRControl: an exchange file loaded"), editor);
        // Cleared before the folder and path go out of scope, since the hook holds path by
        // reference.
        editor.chooseIrcFile = nullptr;
    });
    walk.form(std::make_unique<frmIRInfo>(state.ProjectData));
    walk.form(std::make_unique<frmCCFAdd>(state.ProjectData));
    walk.form(std::make_unique<frmUserCmdList>(state));
    walk.form(std::make_unique<frmAscCode>());
    walk.form(std::make_unique<frmImport>(state, csvImportBuffer(userCommandCsvText(state.ProjectData.UserCommand))));

    walk.form<frmEIBEx>(std::make_unique<frmEIBEx>(state), [&walk](frmEIBEx& editor) {
        // The timer is stopped first, so it fires no more during these views. Expert mode is
        // switched on, and a view is taken on each tab the loop reaches.
        editor.Timer1->stop();
        editor.chkExpertMode->click();
        for (int tab = 1; tab < editor.EIBTab1->TabCount(); ++tab) {
            editor.EIBTab1->setCurrentTabIndex(tab);
            walk.view(QStringLiteral("frmEIBEx: expert mode, tab %1").arg(tab), editor);
        }
    });

    walk.form(std::make_unique<frmMacro>(state, nullptr));
    walk.form(std::make_unique<frmMacroEx>(state));
    walk.form(std::make_unique<frmStatus>(state));
    walk.form(std::make_unique<frmMacroSRFC>(state));
    walk.form(std::make_unique<frmMacroNextStep>(state));
    walk.form(std::make_unique<frmMSCInfo>(state.ProjectData));

    // frmLAN is given a function that returns true.
    walk.form(std::make_unique<frmLAN>(state, [] { return true; }));
    walk.form(std::make_unique<frmSearchLAN>());

    walk.form<frmTest>(std::make_unique<frmTest>(state), [&walk](frmTest& terminal) {
        terminal.Tab1->setCurrentTabIndex(1);
        // Tab 1 is selected, then its second option is clicked, for a view of the other page.
        terminal.Option1[1]->click();
        walk.view(QStringLiteral("frmTest: Tab1 tab 1, second page"), terminal);
    });
    walk.form(std::make_unique<frmHardware>(state, [](bool) {}));
    walk.form<frmTestPendrel>(std::make_unique<frmTestPendrel>(state), [](frmTestPendrel& screen) {
        // The timer is stopped; the check confirms that the channel rows prepared in
        // fillProjectToTheBrim show.
        screen.Timer2->stop();
        EXPECT_TRUE(screen.lblVGA->isVisibleTo(&screen) && screen.lblHDMI->isVisibleTo(&screen))
            << "the channel rows did not show";
    });

    // Shared tables, project state and settings are reset, so later tests start from empty ones.
    resetIrcImportTable();
    resetProjectState();
    QSettings().clear();
    return walk.forms();
}

} // namespace ordel::test
