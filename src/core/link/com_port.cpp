/*
 * Handle-level serial port operations over the port table in linkState: opening from a settings
 * text, writing that waits when the driver stalls, reading until the line goes quiet, and the
 * module link's open, close and lost-link bookkeeping. After every wait or event pump, the port is
 * looked up again by its handle and the code gives up when it is gone. The reason for a failed
 * open is stored in linkState().lastError, and LastErrorText clears it when read.
 */
#include "link/com_port.h"

#include "link/line_errors.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/port_provider.h"
#include "link/port_settings.h"

namespace ordel {
namespace {

// The time a port has to take each byte before a write counts as stalled.
constexpr qint64 kWriteMsPerByte = 2;
// A reply has ended when the line has been quiet this long after its last byte.
constexpr qint64 kQuietGapMs = 50;

bool isClosedHandle(int32_t handle)
{
    // Both -1 and 0 count as closed here, while CloseComHandle and WriteComString test only -1.
    return handle == -1 || handle == 0;
}

} // namespace

SerialPort* comPort(int32_t handle)
{
    if (isClosedHandle(handle))
        return nullptr;
    return linkState().ports.find(handle);
}

int32_t OpenComHandle(const QString& settingsText)
{
    LinkState& s = linkState();
    // The error is cleared at the start, so a successful open leaves no old reason behind.
    s.lastError = {};
    QString device;
    QString reason;
    const auto config = parsePortSettings(settingsText, &device, &reason);
    if (!config) {
        s.lastError = {PortError::Kind::Settings, reason};
        return -1;
    }
    PortError error;
    std::unique_ptr<SerialPort> port = portProvider().open(device, *config, error);
    if (!port) {
        // The provider may fail without giving a reason, and then a generic text in German and
        // English naming the device is stored.
        if (!error.failed())
            error = {PortError::Kind::Missing, QStringLiteral("%1 lässt sich nicht öffnen\r\n%1 cannot be opened").arg(device)};
        linkState().lastError = error;
        return -1;
    }
    return linkState().ports.add(std::move(port));
}

bool CloseComHandle(int32_t handle)
{
    if (handle == -1)
        return false;
    // Destroying the port purges and closes it.
    linkState().ports.take(handle).reset();
    return true;
}

void PurgeComPort(int32_t handle)
{
    if (SerialPort* port = comPort(handle))
        port->purge();
}

int WriteComString(int32_t handle, QByteArrayView text)
{
    if (handle == -1 || text.isEmpty())
        return 0;
    qsizetype done = 0;
    while (done < text.size()) {
        SerialPort* port = comPort(handle);
        if (!port)
            return 0;
        // For a 10-byte text with 4 bytes already written, rest holds the last 6 bytes.
        const QByteArrayView rest = text.sliced(done);
        qint64 n = port->write(rest);
        if (n == 0) {
            // The driver's buffer is full: give it the time the rest needs.
            WaitSpec want;
            // The deadline allows 2 ms per byte still to go, so 6 bytes allow 12 ms.
            want.deadline = linkNow() + kWriteMsPerByte * rest.size();
            want.writable = port;
            if (waitFor(want) != WaitEnd::Writable)
                return 0;
            // The port is looked up again because it may have been closed while waiting.
            port = comPort(handle);
            if (!port)
                return 0;
            n = port->write(rest);
        }
        // A second zero-byte write, or any failing write, gives 0, even when part of the text has
        // already gone out.
        if (n <= 0)
            return 0;
        done += n;
        pumpLinkEvents();
    }
    return 1;
}

int ReadComAvailable(int32_t handle, QByteArray& text, int extraDelayMs, bool& parityError, bool& frameError,
                     bool& breakDetected)
{
    if (isClosedHandle(handle))
        return 0;
    parityError = false;
    frameError = false;
    breakDetected = false;
    // A negative extra delay counts as 0. For example, an extra delay of 20 gives a gap of 70 ms
    // after the last byte.
    const qint64 gap = kQuietGapMs + std::max(0, extraDelayMs);
    for (;;) {
        SerialPort* port = comPort(handle);
        if (!port)
            return 0;
        const PortRead r = port->read();
        if (!r.ok)
            return 0;
        parityError = parityError || (r.errors & LineError::RxParity);
        frameError = frameError || (r.errors & LineError::Frame);
        breakDetected = breakDetected || (r.errors & LineError::Break);
        if (r.data.isEmpty())
            return static_cast<int>(text.size());
        text.append(r.data);
        // Wait for the quiet gap after the last byte, or for more bytes.
        WaitSpec want;
        want.deadline = port->lastReceiveTime() + gap;
        // User input is held back during the wait, and the wait ends either at the deadline or
        // when new bytes arrive.
        want.input = WaitInput::Exclude;
        want.readable = port;
        waitFor(want);
    }
}

int GetComMaxBaud(const QString& portText)
{
    const QString device = deviceNameOf(portText.trimmed()).trimmed();
    if (device.isEmpty())
        return 0;
    return portProvider().maxBaud(device);
}

bool OpenPort(const QString& portText, const QString& baudText, QString& parityText)
{
    LinkState& s = linkState();
    if (s.ModuleComHandle != -1)
        ClosePort();
    s.moduleLinkLost = false;
    // moduleLinkLost is already cleared here, and a parity text that cannot be normalised leaves
    // the link closed.
    if (!normaliseParity(parityText))
        return false;
    s.ModuleComHandle = OpenComHandle(portSettingsText(portText, baudText, parityText.at(0)));
    return linkState().ModuleComHandle != -1;
}

void ClosePort()
{
    LinkState& s = linkState();
    if (s.ModuleComHandle == -1)
        return;
    PurgeComPort(s.ModuleComHandle);
    // The handle is reset only when the close reports success.
    if (CloseComHandle(s.ModuleComHandle))
        linkState().ModuleComHandle = -1;
}

bool moduleLinkOpen()
{
    return !isClosedHandle(linkState().ModuleComHandle);
}

bool closeModuleLinkIfLost()
{
    LinkState& s = linkState();
    const SerialPort* port = comPort(s.ModuleComHandle);
    // A failed port is closed and flagged. The flag stays set until reportModuleLinkLost clears
    // it.
    if (port && port->failed()) {
        ClosePort();
        linkState().moduleLinkLost = true;
    }
    return linkState().moduleLinkLost;
}

QString LastErrorText()
{
    const QString text = linkState().lastError.text.trimmed();
    linkState().lastError = {};
    return text;
}

PortError lastPortError()
{
    return linkState().lastError;
}

bool readComQueue(int32_t handle, QByteArray& data, uint32_t& errorBits)
{
    SerialPort* port = comPort(handle);
    if (!port)
        return false;
    const PortRead r = port->read();
    // Data and error bits are handed over even when the read failed.
    data = r.data;
    errorBits = r.errors;
    return r.ok;
}

} // namespace ordel
