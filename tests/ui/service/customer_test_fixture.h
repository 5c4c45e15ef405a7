#pragma once

#include "link/com_port.h"
#include "link/customer_exchanges.h"
#include "link/customer_triggers.h"
#include "link/link_state.h"
#include "link/port_binding.h"
#include "model/project_state.h"
#include "service/frm_test_pendrel.h"
#include "sim/simulated_link.h"
#include "support/fake_prompter.h"
#include "support/test_files.h"
#include "support/window_input.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace ordel::test {

inline QColor backOf(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 255, 0);
inline const QColor kYellow(255, 255, 0);

inline int lampLeftOf(const frmTestPendrel& w, int lamp)
{
    return w.Shape1[static_cast<std::size_t>(lamp)]->x();
}

// The customer variant on virtual time: the module link on COM1 (open unless
// a test closes it) and the customer bus on COM3; a project whose macro 3
// "Beamer" is plain (function 0x21, data 0x05), macro 5 "Leinwand" the VGA
// and macro 6 "Monitor" the HDMI macro, macro 4 "Licht" without a bus
// function. Messages go to a fake prompter.
class CustomerScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLinkState();
        // No PC port is bound to a device: the port list shows names only.
        qputenv(kPortsEnvVar, QByteArray());
        state = newProjectState();
        ProjectData& d = state->ProjectData;
        PendrelSettings& p = d.PendrelSettings;
        const struct {
            int macro;
            const char* name;
            uint8_t function, data;
        } macros[] = {{3, "Beamer", 0x21, 0x05},
                      {4, "Licht", 0xFF, 0x01},
                      {5, "Leinwand", 0x30, kVgaMacroMark},
                      {6, "Monitor", 0x4A, kHdmiMacroMark}};
        for (const auto& m : macros) {
            const auto i = static_cast<std::size_t>(m.macro - 1);
            d.MacroRecord[i].Name = m.name;
            p.BusFunc[i] = m.function;
            p.BusData1[i] = m.data;
        }
        sim = std::make_unique<sim::SimulatedLink>();
        sim->addBusPort(QStringLiteral("COM3"));
        module().customerVariant = true;
        module().customer.busFunc = p.BusFunc;
        module().customer.busData1 = p.BusData1;
        QString parity = QStringLiteral("N");
        ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
    }

    void TearDown() override
    {
        screen_.reset();
        sim.reset();
        resetLinkState();
        qunsetenv(kPortsEnvVar);
    }

    // The screen, shown, its first state read; the offer to poll is left out
    // unless a test wants it.
    frmTestPendrel& open(bool withOffer = false)
    {
        screen_ = std::make_unique<frmTestPendrel>(*state);
        if (!withOffer)
            screen_->Timer2->stop();
        screen_->poll().setInterval(20);
        screen_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen_.get()));
        settle();
        return *screen_;
    }

    // Lets the screen's pending turns run.
    void settle()
    {
        QTest::qWait(5);
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                return !screen_ || (!screen_->exchanges().busy() && screen_->exchanges().waitingSends() == 0);
            },
            2000));
        QCoreApplication::processEvents();
    }

    sim::ModuleState& module() { return sim->module.state(); }
    QList<QByteArray> sent() const { return sim->module.commandTexts(); }
    QPushButton* send(int button) const { return screen_->cmdSend[static_cast<std::size_t>(button)]; }

    std::unique_ptr<ProjectState> state;
    std::unique_ptr<sim::SimulatedLink> sim;
    FakePrompter prompts;
    std::unique_ptr<frmTestPendrel> screen_;
};

} // namespace ordel::test
