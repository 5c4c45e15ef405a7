#pragma once

#include "link/com_port.h"
#include "link/link_state.h"
#include "sim/fake_port_provider.h"
#include "sim/fake_serial_port.h"
#include "sim/virtual_clock.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace ordel::test {

// Virtual time and fake ports for the link: COM1 exists. A test scripts the
// far side through port() after opening.
class FakeLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLinkState();
        provider.addDevice(QStringLiteral("COM1"));
        linkState().clock = &clock;
        linkState().portProvider = &provider;
    }
    void TearDown() override { resetLinkState(); }

    // Opens the module link on COM1 at 9600 N.
    sim::FakeSerialPort& openLink()
    {
        QString parity = QStringLiteral("N");
        EXPECT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
        return *provider.openPort(QStringLiteral("COM1"));
    }

    // After each write on the port, delivers the pieces at their offsets
    // (ms after the write).
    void answerWith(sim::FakeSerialPort& port, QList<QPair<qint64, QByteArray>> pieces, uint32_t errors = 0)
    {
        QPointer<sim::FakeSerialPort> target(&port);
        port.onWrite = [this, target, pieces, errors](QByteArrayView) {
            for (const auto& p : pieces)
                clock.callAfter(p.first, [target, bytes = p.second, errors] {
                    if (target)
                        target->deliver(bytes, errors);
                });
        };
    }

    sim::VirtualClock clock;
    sim::FakePortProvider provider;
};

} // namespace ordel::test
