#include "link/module_probe.h"

#include "base/cp1252.h"
#include "link/com_port.h"
#include "link/link_state.h"
#include "link/module_request.h"
#include "link/version_reply.h"

namespace ordel {

ProbeOutcome probeModule(const QString& port, const QString& baud, const QString& parity, int polls)
{
    LinkState& s = linkState();
    s.ModuleVersionNumber = 0;
    s.PendrelVariant = false;
    ProbeOutcome out;
    if (port.trimmed().isEmpty() || baud.trimmed().isEmpty())
        return out;

    // Only a failed open sets the port error, so a stale one must not count.
    s.lastError = {};
    QString letter = parity;
    bool parityError = false;
    QByteArray reply = QueryOnPort(port, baud, "V\r", polls, 0, letter, parityError);
    if (reply.isEmpty() && lastPortError().failed() && lastPortError().kind != PortError::Kind::Settings) {
        out.portError = lastPortError();
        return out;
    }
    if (parityError)
        return out;
    if (!reply.isEmpty()) {
        // A module answers every "V"; only the answer to the second one is
        // judged.
        letter = parity;
        bool ignored = false;
        reply = QueryOnPort(port, baud, "V\r", polls, 0, letter, ignored);
    }
    if (reply.isEmpty())
        return out;
    const auto version = parseVersionReply(reply);
    if (!version)
        return out;
    out.text = fromCp1252(version->text);
    s.ModuleVersionNumber = version->versionNumber;
    s.PendrelVariant = version->customerVariant;
    return out;
}

QString ProbeModule(const QString& port, const QString& baud, const QString& parity, int polls)
{
    return probeModule(port, baud, parity, polls).text;
}

} // namespace ordel
