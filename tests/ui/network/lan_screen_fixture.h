#pragma once

#include "ui/editors/user_cmd_fixture.h"

#include "link/com_port.h"
#include "link/link_state.h"
#include "net/console_settings.h"
#include "network/frm_lan.h"
#include "sim/simulated_link.h"
#include "support/kept_language_table.h"
#include "support/kept_value.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ordel::test {

// The network module screen over a new project, with fresh settings and
// texts, a scripted prompter and, when a test links it, the emulated module
// on virtual time at COM1.
class LanScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        resetLanguageTable();
        SetDefaultMessages(true);
        resetConsoleSettings();
        resetLinkState();
        state = newProjectState();
    }

    void TearDown() override
    {
        screen.reset();
        sim.reset();
        resetLinkState();
        resetConsoleSettings();
        QSettings().clear();
    }

    // The module link open to the emulated module of that version.
    void linkModule(int version = 6)
    {
        sim = std::make_unique<sim::SimulatedLink>();
        sim->module.state().version = version;
        QString parity = QStringLiteral("N");
        ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
        linkState().ModuleVersionNumber = version;
    }

    frmLAN& open()
    {
        screen = std::make_unique<frmLAN>(*state, [this] {
            ++autoSaves;
            return true;
        });
        screen->show();
        (void)QTest::qWaitForWindowExposed(screen.get());
        return *screen;
    }

    NetworkSettings& network() { return state->ProjectData.NetworkSettings; }
    QList<QByteArray> sent() const { return sim ? sim->module.commandTexts() : QList<QByteArray>(); }

    // Replaces the text of a box by typing, as a user does.
    static void retype(QWidget* box, const QString& text)
    {
        clickAt(box);
        keyTo(box, Qt::Key_End);
        auto* edit = qobject_cast<QLineEdit*>(box);
        if (auto* combo = qobject_cast<QComboBox*>(box))
            edit = combo->lineEdit();
        while (edit && !edit->text().isEmpty())
            keyTo(box, Qt::Key_Backspace);
        typeInto(box, text);
    }

    KeptLanguageTable keptTexts;
    // No LAN search screen unless a case puts one in.
    KeptValue<frmLAN::LanSearchOpener> keptLanSearch{frmLAN::openLanSearch, {}};
    std::unique_ptr<ProjectState> state;
    std::unique_ptr<sim::SimulatedLink> sim;
    std::unique_ptr<frmLAN> screen;
    FakePrompter prompter;
    int autoSaves = 0;
};

} // namespace ordel::test
