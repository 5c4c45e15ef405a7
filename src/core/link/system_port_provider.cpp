/*
 * Default PortProvider. It resolves a device name through the port binding to a path, then opens
 * or probes that path with TermiosPort. An unbound name is refused with a NotBound error in German
 * and English. systemPortProvider returns one function-local static instance.
 */
#include "link/port_binding.h"
#include "link/port_provider.h"
#include "link/termios_port.h"

namespace ordel {
namespace {

class SystemPortProvider final : public PortProvider {
public:
    std::unique_ptr<SerialPort> open(const QString& deviceName, const PortConfig& config, PortError& error) override
    {
        const QString path = comPortPath(deviceName);
        if (path.isEmpty()) {
            error = {PortError::Kind::NotBound,
                     QStringLiteral("%1 ist keinem Gerät zugeordnet\r\n%1 is not bound to a device").arg(deviceName)};
            return nullptr;
        }
        return TermiosPort::open(path, config, error);
    }

    int maxBaud(const QString& deviceName) override
    {
        const QString path = comPortPath(deviceName);
        if (path.isEmpty() || !TermiosPort::probe(path))
            return 0;
        // Any device that can be probed reports 115200, the highest rate kRates allows, whatever
        // the hardware supports.
        return 115200;
    }
};

} // namespace

PortProvider& systemPortProvider()
{
    static SystemPortProvider provider;
    return provider;
}

} // namespace ordel
