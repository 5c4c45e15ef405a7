#pragma once

#include "core/connection/fake_port_panel.h"
#include "link/com_port.h"
#include "link/link_state.h"
#include "model/new_project_defaults.h"
#include "model/project_state.h"
#include "sim/simulated_link.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure output for the texts these tests compare.
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toStdString() << '"';
}
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace ordel::test {

// The emulated module on COM1, virtual time. The link is open at the user's
// 9600 baud without parity, as after a search; the module is wired to the
// PC by its COM1 and has programming mode; the project is a new one.
class ModuleLinkTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    void TearDown() override { sim.reset(); }

    // Everything as at the start of a test; table tests call it per case.
    virtual void restart()
    {
        sim.reset();
        resetLinkState();
        sim = std::make_unique<sim::SimulatedLink>();
        view = FakePortPanel();
        view.combo1 = FakePanelList({"COM1:", "----", "----", "----", "----", "----", "----", "----"});
        prompter.messages.clear();
        prompter.answers.clear();
        state = std::make_unique<ProjectState>();
        NewProjectDefaults(*state);
        state->ProjectData.DeviceInfo.ModulePort = 1;
        openLink();
        linkState().ProgModeFlag = true;
    }

    void openLink()
    {
        QString parity = QStringLiteral("N");
        ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
    }

    sim::ModuleState& module() { return sim->module.state(); }
    QList<QByteArray> sent() const { return sim->module.commandTexts(); }
    // The commands heard, without the page writes (counted instead).
    QList<QByteArray> sentWithoutPieces(int* pieces = nullptr) const
    {
        QList<QByteArray> out;
        int n = 0;
        for (const QByteArray& c : sent()) {
            if (c.startsWith("PXEP"))
                ++n;
            else
                out << c;
        }
        if (pieces)
            *pieces = n;
        return out;
    }
    // The captions the view showed on a control, in order.
    QStringList captionsOf(PanelControl control) const
    {
        const QString prefix = QStringLiteral("caption %1 ").arg(panelControlName(control));
        QStringList out;
        for (const QString& line : view.log)
            if (line.startsWith(prefix))
                out << line.mid(prefix.size());
        return out;
    }
    // The time the module heard its n-th command with this text.
    qint64 heardAt(const QByteArray& text, int n = 0) const
    {
        for (const auto& c : sim->module.commands())
            if (c.text.startsWith(text) && n-- == 0)
                return c.time;
        return -1;
    }

    std::unique_ptr<sim::SimulatedLink> sim;
    std::unique_ptr<ProjectState> state;
    FakePortPanel view;
    FakePrompter prompter;
};

} // namespace ordel::test
