/*
 * Sends one customer-variant trigger either as a module command on the module link or as a bus
 * frame on a separate PC port, and returns the texts the screen shows of the exchange.
 * SendCustomerTrigger looks up the button's trigger and stops early when there is no macro.
 * Otherwise it hands the trigger to one of the two path helpers.
 */
#include "link/customer_send.h"

#include "base/prompter.h"
#include "link/com_port.h"
#include "link/customer_triggers.h"
#include "link/module_request.h"
#include "model/hex_text.h"

namespace ordel {
namespace {

QString missingChannelMacroText(CustomerButtonKind kind)
{
    return kind == CustomerButtonKind::VgaChannel ? QString::fromUtf8("Data1 0xFD für VGA CH nicht festgelegt !")
                                                  : QString::fromUtf8("Data1 0xFE für HDMI CH nicht festgelegt !");
}

CustomerSendResult sendOnModuleLink(const CustomerTrigger& t)
{
    CustomerSendResult r;
    // The reply is shown as it came, without being judged; shown is set even when the reply is
    // empty.
    const QByteArray reply = SendCommand(t.command, 100, 0);
    r.shown = true;
    r.lastCommand = "LastCommand: " + t.command;
    r.lastInput = "LastInput: " + reply;
    return r;
}

CustomerSendResult sendOnBus(const CustomerTrigger& t, const QString& busPort)
{
    CustomerSendResult r;
    if (t.busFunction == kNoBusFunction) {
        prompter().warn(QStringLiteral("MacroFunc Adr Value = 0xFF "));
        // The refused send leaves shown false and asks for no poll afterwards.
        r.pollAfter = false;
        return r;
    }
    const QByteArray frame = PendrelBusFrame(t.busFunction, t.busData);
    QString parity = QStringLiteral("N");
    QByteArray reply;
    // Only a port that could not be opened gets an error, and only when the port layer gave a
    // reason; the frame and whatever reply was read are shown in every case.
    if (QueryOnPortOnce(busPort, QString::number(kBusBaud), frame, parity, reply) == QueryOnceOutcome::PortNotOpened) {
        const QString reason = LastErrorText();
        if (!reason.isEmpty())
            prompter().error(reason);
    }
    r.shown = true;
    r.lastCommand = "LastCommand: " + AsciiToHex(frame, false);
    r.lastInput = "LastInput: " + AsciiToHex(reply, false);
    return r;
}

} // namespace

QString customerBusPortMissingText()
{
    return QString::fromUtf8("COM1 Schnittstelle nicht ausgewählt !");
}

CustomerSendResult SendCustomerTrigger(const PendrelSettings& settings, int button, CustomerPath path,
                                       const QString& busPort)
{
    const CustomerTrigger t = customerTrigger(settings, button);
    // Macro 0 comes either from a channel button whose channel macro is missing, which is warned
    // about, or from a button number outside 0-47, which is silent. Both return the default
    // result, whose pollAfter is still true.
    if (t.macro == 0) {
        if (t.kind != CustomerButtonKind::Macro)
            prompter().warn(missingChannelMacroText(t.kind));
        return {};
    }
    return path == CustomerPath::ModuleLink ? sendOnModuleLink(t) : sendOnBus(t, busPort);
}

} // namespace ordel
