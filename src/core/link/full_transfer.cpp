/*
 * Carries out the transfer of the whole project to the module, and its stop button. Transfer::run
 * checks the link, asks its questions and refuses unsendable data before touching the module. Then
 * prepare locks the panel, and moduleSteps enters programming mode, moves the module port to 19200
 * baud with no parity, writes the EEPROM pages and sends the settings commands. endPhase runs even
 * after an exception and, while the link stays open, puts the user's port settings back, leaves
 * programming mode and resets the module. Failures set notAllData_ rather than stopping
 * everything, and tail restores the panel and gives one final message.
 */
#include "link/full_transfer.h"

#include "base/prompter.h"
#include "link/bus_module_commands.h"
#include "link/com_port.h"
#include "link/command_args.h"
#include "link/connection_controls.h"
#include "link/hardware_connection.h"
#include "link/lan_factory_commands.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/module_commands.h"
#include "link/module_port_change.h"
#include "link/module_request.h"
#include "link/page_writer.h"
#include "link/reply_judging.h"
#include "model/eeprom_builder.h"
#include "model/knx_address_list.h"
#include "model/lock_times.h"
#include "model/project_file.h"
#include "net/lan_texts.h"
#include "text/language_text.h"

#include <QLocale>
#include <exception>

namespace ordel {
namespace {

using C = PanelControl;

constexpr int kPolls = 100;
const QString kProgModeOnCaption = QStringLiteral("set hardware progmode on...");

template <class Array>
QByteArray hexRange(const Array& values, std::size_t from, std::size_t count)
{
    QByteArray out;
    for (std::size_t i = from; i < from + count; ++i)
        out += Hex2(static_cast<uint8_t>(values[i]));
    return out;
}

// Lock times go out as the panel and the editors show them: never above
// the longest they offer, whatever a damaged file holds.
template <class Array>
QByteArray lockTimesHex(const Array& seconds)
{
    QByteArray out;
    for (uint8_t s : seconds)
        out += Hex2(limitedLockTime(s));
    return out;
}

class Transfer {
public:
    Transfer(PortPanelView& view, ProjectState& state, const ProjectAutoSave& autoSave)
        : v_(view)
        , s_(state)
        , autoSave_(autoSave)
    {
    }

    void run()
    {
        if (v_.mFactoryBusy() || v_.mTransferBusy())
            return;
        LinkState& link = linkState();
        // With Check1 ticked, each settings command passes 100 instead of 50 as SendCommand's
        // third argument.
        link.ExtraWait = v_.isTicked(C::Check1) ? 50 : 0;
        // A handle of -1 means there is no module port to send on.
        if (link.ModuleComHandle == -1) {
            prompter().error(LanguageText(1091) + QStringLiteral(" !"));
            return;
        }
        // The time of an earlier transfer is cleared before the question, so a declined transfer
        // leaves the label empty.
        v_.setCaption(C::lblTransferStatusTime, QString());
        if (!prompter().yesNo(LanguageText(1092) + QStringLiteral(" ?\r\n") + LanguageText(1093) +
                              QStringLiteral("\r\n") + LanguageText(1094)))
            return;
        // The bus-address question arises only in the Pendrel variant; its default answer, Yes,
        // continues.
        if (link.PendrelVariant && !HasBusAddresses(s_.ProjectData) &&
            !prompter().yesNo(QStringLiteral("PendrelBus Modul/Adressen sind nicht gesetzt !\r\n"
                                             "Übertragung fortfahren ?"),
                              MsgAnswer::Yes, MsgIcon::Critical))
            return;
        // A stored value that would end its command early or start another
        // one at the module stops the transfer before the module hears
        // anything.
        if (const std::optional<FieldWarning> refused = unsendableLanSettings(s_.ProjectData.NetworkSettings)) {
            QString text = storedLanValueRefusedText(refused->title);
            if (!refused->text.isEmpty())
                text += QStringLiteral("\r\n") + refused->text;
            prompter().error(text);
            return;
        }
        if (!IsModuleConnected()) {
            warnConnectionLost(v_);
            return;
        }
        // The CRCs computed here go into the image and are sent again later with PMC80 and PMC81.
        ComputeMacroCRC8s(s_.ProjectData);
        // A project the module cannot hold is refused (with its own message)
        // before the module is touched.
        if (!BuildEepromImage(s_))
            return;

        // From prepare onward the panel is locked; every path below reaches tail, which unlocks
        // it.
        prepare();
        QString errorText;
        // An exception from any module step is shown only after endPhase has run, so the module is
        // still put back.
        try {
            moduleSteps();
        } catch (const std::exception& e) {
            errorText = QStringLiteral("Error:") + QString::fromLocal8Bit(e.what());
            notAllData_ = true;
        }
        // The module is never left at the transfer's settings in programming
        // mode, whatever happened before.
        try {
            endPhase();
        } catch (const std::exception& e) {
            // The first error is the one shown; an exception in endPhase after one in moduleSteps
            // is not shown.
            if (errorText.isEmpty())
                errorText = QStringLiteral("Error:") + QString::fromLocal8Bit(e.what());
            notAllData_ = true;
        }
        if (!errorText.isEmpty())
            prompter().error(errorText);
        tail();
    }

private:
    void prepare()
    {
        v_.mTransferBusy() = true;
        v_.setBusyCursor(true);
        // A given autoSave replaces AutoSaveProject; either way the project is saved before the
        // module changes.
        if (autoSave_)
            autoSave_(s_);
        else
            AutoSaveProject(s_);
        EnableProjectControls(v_, false);
        // The stop flag is cleared here and again in tail, so a press before the transfer has no
        // effect.
        v_.mStopTransfer() = false;
        v_.setEnabled(C::cmdDalvoRefreshStop, true);
        v_.setVisible(C::lblTransferStatus, true);
        v_.PBTransfer().setVisible(true);
        // The user's baud and parity are kept by list index so endPhase can restore them after the
        // 19200 phase.
        userBaud_ = v_.Combo2().currentIndex();
        userParity_ = v_.Combo3().currentIndex();
        v_.PBTransfer().setPosition(0);
        v_.PBTransfer().setMin(0);
        v_.PBTransfer().setMax(kTransferProgressMax);
    }

    QString modulePort() const { return QString::number(s_.ProjectData.DeviceInfo.ModulePort); }

    void caption(const QString& text) { v_.setCaption(C::lblTransferStatus, text); }

    // fail does not stop the transfer; the caller decides whether to return, and notAllData_ turns
    // the final message into the incomplete-data warning.
    void fail(const QString& text)
    {
        notAllData_ = true;
        // After the link was lost every step fails the same way: the user
        // hears of the loss once, at the end. A link that could not be
        // opened again has already said why.
        if (!linkState().moduleLinkLost && !linkClosed())
            prompter().error(text);
    }

    static bool linkClosed() { return !moduleLinkOpen(); }

    // Programming mode on, where the module has it. A refusal is an error
    // of the transfer, not a stop by the user.
    bool progModeOn()
    {
        caption(kProgModeOnCaption);
        // A module without ProgModeFlag needs no programming mode and always passes this step.
        if (linkState().ProgModeFlag && !ProgModeOn()) {
            fail(QStringLiteral("ERROR Hardware ProgMode ON !"));
            return false;
        }
        return true;
    }

    void moduleSteps()
    {
        if (!progModeOn())
            return;
        caption(LanguageText(1095));
        // A failed macro stop is shown but does not count as missing data.
        if (!StopMacros())
            prompter().error(LanguageText(1096) + QStringLiteral(" !"));
        caption(LanguageText(1099) + QLatin1Char(' ') + v_.Combo1().currentText().trimmed() +
                QStringLiteral(",19200,None"));
        // The module port, whose number comes from the project's device info, moves to 19200 baud
        // with no parity for the page writing.
        if (!SetModuleComPort(v_, modulePort(), QStringLiteral("19200"), QStringLiteral("N"), true)) {
            fail(LanguageText(1097) + QStringLiteral(" !"));
            return;
        }
        // The port change ends with programming mode off.
        if (!progModeOn())
            return;
        // WritePages reports the start time that endPhase uses and the line errors of its last
        // command.
        WritePages(v_, s_.WriteImage, pages_);
        lastFlags_ = pages_.lastFlags;
        // A stop or a closed link skips the settings; endPhase still runs.
        if (v_.mStopTransfer() || linkClosed())
            return;
        sendSettings();
    }

    // One settings command, "OK" wanted; a refusal is shown with the reply's
    // line errors and the next step follows.
    void settingsCommand(int captionIndex, const QByteArray& command, int failureIndex, qint64 pauseMs)
    {
        caption(LanguageText(captionIndex));
        LineFlags& f = lastFlags_;
        // The flags are reset before each command, so a failure message names only this command's
        // line errors.
        f = {};
        const QByteArray reply = SendCommand(command + '\r', kPolls, linkState().ExtraWait + 50, f.parityError,
                                             f.frameError, f.breakDetected);
        if (!replyAccepted(reply))
            fail(LanguageText(failureIndex) + QStringLiteral(" !\r\n") + f.text());
        // The pause follows whether or not the reply was OK.
        sleepStill(pauseMs);
    }

    void sendSettings()
    {
        const ProjectData& d = s_.ProjectData;
        QByteArray echo;
        // Each echo flag becomes one '1' or '0' character, in array order.
        for (Flag flag : d.SerialSettings.EchoFlags)
            echo += flag != 0 ? '1' : '0';
        settingsCommand(1105, "PUEF" + echo, 1106, 200);

        caption(LanguageText(1107));
        const KnxValueTables& knx = d.KnxValueTables;
        if (!SendKnxAddresses(knx.GroupHigh, knx.PhysAddr[0], knx.PhysAddr[1]))
            fail(LanguageText(1108) + QStringLiteral(" !"));
        sleepStill(100);

        QByteArray interlock;
        // Each interlock mode is sent as one digit character: mode 2 becomes '2' (48 + 2).
        for (uint8_t mode : d.DigitalSettings.InterlockMode)
            interlock += static_cast<char>(48 + mode);
        settingsCommand(1109, "PRFP" + interlock, 1110, 100);

        const DeviceInfo& dev = d.DeviceInfo;
        // Three lock-time tables go in one command: COM, IR, then DO.
        settingsCommand(1111,
                        "PXDP" + lockTimesHex(dev.ComLockTime) + lockTimesHex(dev.IrLockTime) +
                            lockTimesHex(dev.DoLockTime),
                        1112, 100);

        QByteArray doValues;
        // Three values for each of the four outputs, twelve in all.
        for (int output = 0; output < 4; ++output)
            doValues += hexRange(knx.DoValue[static_cast<std::size_t>(output)], 0, 3);
        settingsCommand(1113, "PKRV" + doValues, 1114, 100);
        settingsCommand(1115, "PXEL" + hexRange(knx.SubAddr, 0, 16), 1116, 100);

        std::array<uint8_t, kMacroCount> macroCrcs{};
        for (int m = 0; m < kMacroCount; ++m)
            macroCrcs[static_cast<std::size_t>(m)] = d.MacroRecord[static_cast<std::size_t>(m)].Crc8;
        // The first 16 macro CRCs go with PMC80, the next 16 with PMC81.
        settingsCommand(1117, "PMC80" + hexRange(macroCrcs, 0, 16), 1118, 100);
        settingsCommand(1119, "PMC81" + hexRange(macroCrcs, 16, 16), 1120, 100);

        caption(LanguageText(1121));
        QString field;
        // field names the LAN value that failed, for the message.
        if (!WriteLanSettings(d.NetworkSettings, field))
            fail(LanguageText(1122) + QStringLiteral(" (") + field + QStringLiteral(") ") + LanguageText(1123) +
                 QStringLiteral(" !"));
        sleepStill(100);

        if (linkState().PendrelVariant) {
            sleepStill(100);
            caption(QStringLiteral("Set PRP function adresse..."));
            if (!WriteBusFunctionAddresses(d.PendrelSettings))
                fail(QStringLiteral(
                    "Datenübertragung fehlerhaft, es konnte die Pendrel Funktionsadressen nicht gesetzt werden !"));
            sleepStill(1500);
        }
    }

    void endPhase()
    {
        // The time covers pages and settings up to now: 12345 ms shows as "12.345sec", without
        // group separators.
        if (pages_.startTime >= 0) {
            QLocale locale;
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            const double seconds = static_cast<double>(linkNow() - pages_.startTime) / 1000.0;
            v_.setCaption(C::lblTransferStatusTime,
                          locale.toString(seconds, 'f', QLocale::FloatingPointShortest) + QStringLiteral("sec"));
        }
        // Nothing can be put back over a link that is gone.
        if (linkClosed())
            return;
        // The user's baud and parity are restored in the lists first; the first letters of their
        // texts are then what the module port is set to.
        v_.Combo2().setCurrentIndex(userBaud_);
        v_.Combo3().setCurrentIndex(userParity_);
        if (!SetModuleComPort(v_, modulePort(), v_.Combo2().currentText().trimmed().left(1),
                              v_.Combo3().currentText().trimmed().left(1), true))
            fail(LanguageText(1124) + QStringLiteral(" !\r\n") + lastFlags_.text());
        if (linkClosed())
            return;
        // The ProgMode off and the reset follow only while each step before them succeeded.
        if (!progModeOn())
            return;
        caption(QStringLiteral("set hardware progmode off..."));
        if (linkState().ProgModeFlag && !ProgModeOff()) {
            fail(QStringLiteral("ERROR Hardware ProgMode OFF !"));
            return;
        }
        caption(LanguageText(1127));
        if (!ResetModule())
            fail(LanguageText(1128) + QStringLiteral(" !"));
    }

    void tail()
    {
        v_.mTransferBusy() = false;
        EnableProjectControls(v_, true);
        v_.setEnabled(C::cmdDalvoRefreshStop, false);
        v_.setVisible(C::lblTransferStatus, false);
        v_.setCaption(C::lblTransferStatus, QString());
        v_.PBTransfer().setVisible(false);
        v_.setBusyCursor(false);
        // A lost link is the outcome and its one message.
        if (!reportModuleLinkLost(v_)) {
            // A link that closed without being reported lost, such as one that could not be
            // reopened after a port change, is shown closed on the panel.
            if (linkClosed())
                ShowLinkClosed(v_);
            finalMessage();
        }
        // The flag is cleared only after finalMessage, which reads it to choose the stop warning.
        v_.mStopTransfer() = false;
    }

    void finalMessage()
    {
        // A stop takes precedence over missing data; only a run with neither gets the success
        // message.
        if (v_.mStopTransfer())
            prompter().warn(LanguageText(1129) + QStringLiteral(" !"));
        else if (notAllData_)
            prompter().warn(LanguageText(1130) + QStringLiteral(" !"));
        else
            prompter().info(LanguageText(1131) + QStringLiteral(" !"));
    }

    PortPanelView& v_;
    ProjectState& s_;
    const ProjectAutoSave& autoSave_;
    bool notAllData_ = false;
    // Stays -1 until prepare reads the lists.
    int userBaud_ = -1;
    int userParity_ = -1;
    PageWriteReport pages_;
    // The line errors of the last command the transfer sent itself.
    LineFlags lastFlags_;
};

} // namespace

void cmdDalvoRefreshAllClick(PortPanelView& view, ProjectState& state, const ProjectAutoSave& autoSave)
{
    Transfer(view, state, autoSave).run();
}

void cmdDalvoRefreshStopClick(PortPanelView& view)
{
    view.mStopTransfer() = true;
}

} // namespace ordel
