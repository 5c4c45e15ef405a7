#include "link/module_port_change.h"

#include "base/prompter.h"
#include "link/com_port.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/module_commands.h"
#include "link/module_request.h"
#include "link/reply_judging.h"
#include "model/project_data.h"

namespace ordel {
namespace {

constexpr int kPortChangePolls = 100;
// The module needs this long after "PU" before it hears at its new settings.
constexpr qint64 kSwitchPauseMs = 1000;

void selectByFirstChar(PanelList& list, const QString& first)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.text(i).left(1) == first) {
            list.setCurrentIndex(i);
            return;
        }
    }
}

void reportModuleAtNewSettings(PortPanelView& view)
{
    const QString reason = LastErrorText();
    const QString settings = view.Combo2().currentText().trimmed() + QLatin1Char(',') +
                             view.Combo3().currentText().trimmed();
    prompter().error(
        QStringLiteral("Die Schnittstelle des PCs lässt sich mit %1 nicht öffnen. Das Modul arbeitet jetzt mit %1; "
                       "\"Hardware suchen\" findet es.\r\n"
                       "The PC port cannot be opened at %1. The module now runs at %1; a hardware search finds it.")
                .arg(settings) +
        (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason));
}

void openFromLists(PortPanelView& view)
{
    QString parity = view.Combo3().currentText().trimmed();
    OpenPort(view.Combo1().currentText().trimmed(), view.Combo2().currentText().trimmed(), parity);
}

} // namespace

bool SetModuleComPort(PortPanelView& view, QString port, QString baud, QString parity, bool switchPc)
{
    if (switchPc) {
        port = port.left(1);
        baud = baud.left(1);
        parity = parity.left(1);
        // "----" is a port that is not there: the module must not be
        // switched to settings the PC cannot follow.
        const QString pcPort = view.Combo1().currentText().trimmed();
        if (pcPort.isEmpty() || pcPort.startsWith(QLatin1Char('-')))
            return false;
    }
    if (port.isEmpty() || baud.isEmpty() || parity.isEmpty())
        return false;
    if (port != QStringLiteral("1") && port != QStringLiteral("2"))
        return false;
    if (baud.size() != 1 || !QStringLiteral("94135").contains(baud))
        return false;
    if (parity.size() != 1 || !QStringLiteral("ONEMS").contains(parity))
        return false;
    if (!moduleLinkOpen())
        return false;

    LinkState& link = linkState();
    if (link.ProgModeFlag && !ProgModeOn())
        return false;
    const QByteArray command = "PU" + port.toLatin1() + baud.toLatin1() + parity.toLatin1() + "\r";
    if (!replyAccepted(SendCommand(command, kPortChangePolls, link.ExtraWait + 50))) {
        // The module keeps its settings; it must not stay in programming mode.
        if (linkState().ProgModeFlag)
            ProgModeOff();
        return false;
    }

    if (switchPc)
        ClosePort();
    sleepStill(kSwitchPauseMs);
    if (switchPc) {
        selectByFirstChar(view.Combo2(), baud);
        selectByFirstChar(view.Combo3(), parity);
        openFromLists(view);
        if (!moduleLinkOpen()) {
            // The module has switched: a link at the old settings would only
            // seem open. It stays closed, and the user learns where the
            // module is now.
            reportModuleAtNewSettings(view);
            return false;
        }
    }
    if (!moduleLinkOpen())
        return false;
    if (linkState().ProgModeFlag && !ProgModeOff())
        return false;
    return true;
}

bool SetModuleComPortFromSettings(PortPanelView& view, const ProjectData& data, int port)
{
    if (port != 1 && port != 2)
        return false;
    const auto& codes = data.SerialSettings.ComCodes;
    const std::size_t first = port == 1 ? 0 : 2;
    return SetModuleComPort(view, QString::number(port), QString(QLatin1Char(static_cast<char>(codes[first]))),
                            QString(QLatin1Char(static_cast<char>(codes[first + 1]))),
                            data.DeviceInfo.ModulePort == port);
}

} // namespace ordel
