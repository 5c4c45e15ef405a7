/*
 * Checks how COM numbers are mapped to device paths. It covers parsing a COM name, merging the
 * settings with the present devices, the environment variable that overrides both, and the
 * system-wide lookups that read those sources.
 */
#include "link/port_binding.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace ordel;

TEST(PortBinding, ComPortNumber)
{
    EXPECT_EQ(comPortNumber(QStringLiteral("COM1")), 1);
    EXPECT_EQ(comPortNumber(QStringLiteral("com12")), 12);
    EXPECT_EQ(comPortNumber(QStringLiteral(" COM3 ")), 3);
    // Zero means not a COM name: a missing or zero number is refused, and so is any trailing
    // character.
    for (const char* other : {"COM", "COM0", "COM1:", "LPT1", "COMX", "/dev/ttyS0", ""})
        EXPECT_EQ(comPortNumber(QString::fromLatin1(other)), 0) << other;
}

TEST(PortBinding, SettingsFirstThenPresentDevicesEachOnce)
{
    PortBindingSources s;
    s.configured = {{2, QStringLiteral("/dev/ttyUSB1")}, {5, QStringLiteral("/dev/ttyS4")}};
    s.present = {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1"), QStringLiteral("/dev/ttyACM0"),
                 QStringLiteral("/dev/ttyS0")};
    // Settings bind 2 and 5 first. Present devices then take the free numbers in order, and
    // ttyUSB1, already bound to 2, is skipped, so ttyUSB0 gets 1, ttyACM0 gets 3 and ttyS0 gets 4.
    const QMap<int, QString> b = bindPorts(s, 8);
    const QMap<int, QString> expected = {{1, QStringLiteral("/dev/ttyUSB0")},
                                         {2, QStringLiteral("/dev/ttyUSB1")},
                                         {3, QStringLiteral("/dev/ttyACM0")},
                                         {4, QStringLiteral("/dev/ttyS0")},
                                         {5, QStringLiteral("/dev/ttyS4")}};
    EXPECT_EQ(b, expected);
    // Numbers beyond the count are not bound.
    EXPECT_EQ(bindPorts(s, 2).keys(), (QList<int>{1, 2}));
}

TEST(PortBinding, EnvironmentAloneBindsWhenSet)
{
    PortBindingSources s;
    s.environment = QStringLiteral("COM1=/dev/pts/7, com3=/dev/ttyUSB0,garbage,COM9=/dev/x,COM2=");
    s.configured = {{2, QStringLiteral("/dev/ttyUSB1")}};
    s.present = {QStringLiteral("/dev/ttyS0")};
    const QMap<int, QString> expected = {{1, QStringLiteral("/dev/pts/7")}, {3, QStringLiteral("/dev/ttyUSB0")}};
    // The settings and present devices are ignored here; garbage, COM9 beyond the count of 8 and
    // the empty COM2 path are dropped, while spaces and lower case are accepted.
    EXPECT_EQ(bindPorts(s, 8), expected);
    s.environment = QString();
    // An environment that is set but empty binds nothing, rather than falling back to the settings
    // or devices.
    EXPECT_TRUE(bindPorts(s, 8).isEmpty());
}

TEST(PortBinding, SystemSourcesReadTheEnvironmentAndTheSettings)
{
    qputenv(kPortsEnvVar, "COM4=/dev/pts/99");
    EXPECT_EQ(comPortPath(QStringLiteral("COM4")), QStringLiteral("/dev/pts/99"));
    EXPECT_EQ(comPortPath(QStringLiteral("COM1")), QString());
    EXPECT_EQ(comPortLabel(4), QStringLiteral("COM4 (/dev/pts/99)"));
    EXPECT_EQ(comPortLabel(1), QStringLiteral("COM1"));
    qunsetenv(kPortsEnvVar);

    {
        // Scoped so the QSettings object is destroyed, writing the value out, before the sources
        // are read.
        QSettings settings;
        settings.setValue(QStringLiteral("Ports/COM7"), QStringLiteral("/dev/ttyUSB9"));
    }
    const PortBindingSources s = systemPortBindingSources();
    EXPECT_FALSE(s.environment);
    EXPECT_EQ(s.configured.value(7), QStringLiteral("/dev/ttyUSB9"));
    EXPECT_EQ(comPortPath(QStringLiteral("COM7")), QStringLiteral("/dev/ttyUSB9"));
    QSettings().remove(QStringLiteral("Ports"));
}
