/*
 * Maps the port names COMn to Linux serial device paths. systemPortBindingSources gathers the
 * candidates (the environment variable, the settings group Ports and the devices found in /dev),
 * and bindPorts, which depends only on those sources, assigns paths to numbers. comPortPath and
 * comPortLabel run both on every call, so each lookup scans /dev and reads the settings again.
 */
#include "link/port_binding.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSet>
#include <algorithm>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ordel {
namespace {

// Devices of one family (ttyUSB) sorted by their number.
QStringList devicesOf(const QString& prefix)
{
    // QDir::System is needed because device nodes are not regular files.
    const QStringList names = QDir(QStringLiteral("/dev")).entryList({prefix + QLatin1Char('*')}, QDir::System);
    QList<QPair<int, QString>> numbered;
    for (const QString& name : names) {
        bool ok = false;
        // Names without a number after the prefix are dropped; sorting by number puts ttyUSB10
        // after ttyUSB2.
        const int n = name.mid(prefix.size()).toInt(&ok);
        if (ok)
            numbered.append({n, QStringLiteral("/dev/") + name});
    }
    std::sort(numbered.begin(), numbered.end());
    QStringList out;
    for (const auto& p : numbered)
        out << p.second;
    return out;
}

// A /dev/ttyS* node exists for every possible UART; only those with real
// hardware behind them have a port type other than "unknown".
bool isRealUart(const QString& path)
{
    QFile type(QStringLiteral("/sys/class/tty/") + path.section(QLatin1Char('/'), -1) + QStringLiteral("/type"));
    // The sysfs type file is used when readable; the ioctl fallback opens the device non-blocking
    // and without making it the controlling terminal.
    if (type.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const int t = type.readAll().trimmed().toInt(&ok);
        // A type that does not read as a number counts as not real.
        return ok && t != PORT_UNKNOWN;
    }
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    serial_struct ss {};
    const bool real = ::ioctl(fd, TIOCGSERIAL, &ss) == 0 && ss.type != PORT_UNKNOWN;
    ::close(fd);
    return real;
}

} // namespace

int comPortNumber(const QString& deviceName)
{
    // Only 1 to 999 without a leading zero: COM0 and COM01 give 0.
    static const QRegularExpression re(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(deviceName.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QMap<int, QString> bindPorts(const PortBindingSources& sources, int count)
{
    QMap<int, QString> out;
    if (sources.environment) {
        // Items without '=', with an unusable name or number, or with an empty path are skipped; a
        // later item for the same number replaces an earlier one.
        for (const QString& item : sources.environment->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const qsizetype eq = item.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            const int n = comPortNumber(item.left(eq));
            const QString path = item.mid(eq + 1).trimmed();
            if (n >= 1 && n <= count && !path.isEmpty())
                out.insert(n, path);
        }
        // Once the variable is set, even to an empty value, neither the settings nor the devices
        // present are consulted.
        return out;
    }
    QSet<QString> taken;
    for (auto it = sources.configured.begin(); it != sources.configured.end(); ++it) {
        if (it.key() >= 1 && it.key() <= count && !it.value().trimmed().isEmpty()) {
            out.insert(it.key(), it.value().trimmed());
            // Explicit paths are kept out of the automatic assignment, so such a device is not
            // bound to a second number.
            taken.insert(it.value().trimmed());
        }
    }
    qsizetype next = 0;
    // Free numbers take the remaining devices in order: with COM2 configured and devices A and B
    // present, COM1 gets A and COM3 gets B.
    for (int n = 1; n <= count; ++n) {
        if (out.contains(n))
            continue;
        while (next < sources.present.size() && taken.contains(sources.present[next]))
            ++next;
        // When the devices run out, the higher numbers stay unbound.
        if (next >= sources.present.size())
            break;
        out.insert(n, sources.present[next++]);
    }
    return out;
}

QStringList presentSerialDevices()
{
    QStringList out = devicesOf(QStringLiteral("ttyUSB")) + devicesOf(QStringLiteral("ttyACM"));
    for (const QString& s : devicesOf(QStringLiteral("ttyS")))
        if (isRealUart(s))
            out << s;
    return out;
}

PortBindingSources systemPortBindingSources()
{
    PortBindingSources s;
    if (qEnvironmentVariableIsSet(kPortsEnvVar)) {
        s.environment = qEnvironmentVariable(kPortsEnvVar);
        return s;
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("Ports"));
    for (const QString& key : settings.childKeys()) {
        const int n = comPortNumber(key);
        if (n > 0)
            s.configured.insert(n, settings.value(key).toString());
    }
    settings.endGroup();
    s.present = presentSerialDevices();
    return s;
}

QString comPortPath(const QString& deviceName)
{
    const int n = comPortNumber(deviceName);
    if (n == 0)
        return {};
    return bindPorts(systemPortBindingSources(), n).value(n);
}

QString comPortLabel(int n)
{
    const QString name = QStringLiteral("COM%1").arg(n);
    const QString path = comPortPath(name);
    // An unbound port shows its name alone.
    return path.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, path);
}

} // namespace ordel
