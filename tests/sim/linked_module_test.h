#pragma once

#include "link/com_port.h"
#include "link/link_state.h"
#include "sim/simulated_link.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace ordel::sim {

// A test whose module link is open: COM1 at 9600 baud without parity to the
// emulated module, on virtual time.
class LinkedModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLinkState();
        sim = std::make_unique<SimulatedLink>();
        QString parity = QStringLiteral("N");
        ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
    }
    void TearDown() override { sim.reset(); }

    ModuleState& module() { return sim->module.state(); }
    QList<QByteArray> sent() const { return sim->module.commandTexts(); }

    std::unique_ptr<SimulatedLink> sim;
};

} // namespace ordel::sim
