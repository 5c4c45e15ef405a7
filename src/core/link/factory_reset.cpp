/*
 * Carries out the Factory and Reset buttons of the link panel. Factory::run picks one of two
 * flows. With the link open, it checks that the module answers, works over that link, and after a
 * successful reset closes the link and runs the search. With the link closed, it searches for the
 * module, opens the found port for its own commands, and closes it at the end. Both flows share
 * prepareModule (programming mode, optional page clear) and the failure helpers. Both set
 * mFactoryBusy, which makes a second press, a transfer or a reset do nothing meanwhile.
 */
#include "link/factory_reset.h"

#include "base/prompter.h"
#include "link/com_port.h"
#include "link/command_args.h"
#include "link/connection_controls.h"
#include "link/hardware_search.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/module_commands.h"
#include "link/module_request.h"
#include "link/reply_judging.h"
#include "text/language_text.h"

namespace ordel {
namespace {

using C = PanelControl;

const QString kFactoryTitle = QStringLiteral("Factory");
const QString kResetTitle = QStringLiteral("Reset");

bool ask(const QString& text, const QString& title)
{
    // Yes is the default answer; any other answer counts as no.
    return prompter().ask({text, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes, title}) == MsgAnswer::Yes;
}

class Factory {
public:
    Factory(PortPanelView& view, ProjectState& state, const ConnectionSteps& steps)
        : v_(view)
        , s_(state)
        , steps_(steps)
    {
    }

    void run()
    {
        // Also refused while an earlier press is still at work: the closed-link
        // search handles events, and the button is enabled during it.
        if (v_.mTransferBusy() || v_.mFactoryBusy())
            return;
        if (moduleLinkOpen())
            runOnOpenLink();
        else
            runOnClosedLink();
    }

private:
    void runOnOpenLink()
    {
        if (!IsModuleConnected()) {
            warnConnectionLost(v_);
            return;
        }
        // A no here ends before mFactoryBusy is set; finish only hides the read-out bar and
        // restores the cursor.
        if (!ask(QStringLiteral("Hardware Factory ?\r\n(need 10 seconds,need version V6K or better)"), kFactoryTitle))
            return finish();
        // Both questions come before anything changes; a no to the clear still goes on with the
        // factory reset, just without the clear.
        const bool clear = askClear();
        v_.mFactoryBusy() = true;
        v_.setBusyCursor(true);
        v_.setVisible(C::lblWait, true);
        v_.setEnabled(C::CmdFactory, false);
        if (!prepareModule(clear)) {
            stopAfterFailure();
        } else {
            v_.setCaption(C::lblWait, QStringLiteral("Factory Hardware ..."));
            sleepStill(1000);
            if (FactoryCommand()) {
                sleepStill(2500);
                prompter().info(QStringLiteral("Hardware Factory OK !\r\n(pleace wait search hardware)"));
                // mFactoryBusy is cleared before the close: cmdPortCloseClick does nothing while
                // the factory procedure runs. The search that follows may open the link again and
                // ask about reading everything.
                v_.mFactoryBusy() = false;
                cmdPortCloseClick(v_);
                sleepStill(1000);
                cmdSearchComClick(v_, s_, steps_);
            } else {
                factoryFailed();
            }
        }
        // This tidy-up runs on every path once the wait label is shown, after failures as well.
        sleepStill(500);
        v_.setVisible(C::lblWait, false);
        v_.setEnabled(C::CmdFactory, true);
        v_.setCaption(C::lblWait, QString());
        v_.mFactoryBusy() = false;
        finish();
    }

    void runOnClosedLink()
    {
        if (!ask(QStringLiteral("Hardware Search and Factory ?\r\n(need 10-45 seconds,need version V6K or better)"),
                 kFactoryTitle))
            return finish();
        const bool clear = askClear();
        v_.mFactoryBusy() = true;
        v_.setBusyCursor(true);

        const QString version = search();
        // When no port answered, problems_ lists the ports that exist but could not be used, for
        // the not-found message.
        if (version == kNoModuleText) {
            prompter().error(moduleNotFoundText(problems_));
            hideSearch();
            v_.mFactoryBusy() = false;
            return finish();
        }
        hideSearch();
        // The link opens with whatever port, baud and parity the three lists show after the
        // search.
        QString parity = v_.Combo3().currentText().trimmed();
        OpenPort(v_.Combo1().currentText().trimmed(), v_.Combo2().currentText().trimmed(), parity);
        if (!moduleLinkOpen()) {
            // The search found the module there a moment ago; say why the port
            // would not open when the port layer knows.
            const QString reason = LastErrorText();
            if (!reason.isEmpty())
                prompter().error(reason);
            v_.mFactoryBusy() = false;
            return finish();
        }

        // From here the flow mirrors the open-link one, with shorter pauses and no search
        // afterwards; the port is closed at the end on every path.
        v_.setVisible(C::lblWait, true);
        v_.setEnabled(C::CmdFactory, false);
        if (!prepareModule(clear)) {
            stopAfterFailure();
        } else {
            v_.setCaption(C::lblWait, QStringLiteral("Factory Hardware ..."));
            if (FactoryCommand()) {
                sleepStill(2000);
                prompter().info(QStringLiteral("Hardware Factory OK !"));
            } else {
                factoryFailed();
            }
        }
        v_.mFactoryBusy() = false;
        sleepStill(500);
        v_.setVisible(C::lblWait, false);
        v_.setEnabled(C::CmdFactory, true);
        v_.setCaption(C::lblWait, QString());
        ClosePort();
        finish();
    }

    static bool askClear() { return ask(QStringLiteral("EEPROM Data Clear ?\r\n(need 4-5 minute)"), kFactoryTitle); }

    QString search()
    {
        // Closing first lets the port list and the search reach the port the link held, which
        // would otherwise show as "----".
        ClosePort();
        v_.setVisible(C::cmdSearchStopCOM, true);
        linkState().SearchStopFlag = false;
        v_.setVisible(C::lblRunFind, true);
        v_.setCaption(C::lblRunFind, QStringLiteral("Refresh COMs..."));
        v_.repaint(C::lblRunFind);
        problems_ = FillComPortList(v_, v_.Combo1());
        v_.setCaption(C::lblRunFind, LanguageText(1136));
        SearchReport report;
        // A probe given in steps replaces probeModule for this search.
        const QString version = SearchHardware(v_.Combo1(), v_.Combo2(), v_.Combo3(),
                                               steps_.probe ? steps_.probe : ModuleProber(probeModule), &report);
        // Problems from the port list and from the search are merged without duplicates.
        for (const QString& p : report.portProblems)
            if (!problems_.contains(p))
                problems_ << p;
        v_.setVisible(C::lblRunFind, false);
        return version;
    }

    void hideSearch()
    {
        v_.setVisible(C::cmdSearchStopCOM, false);
        v_.setVisible(C::lblRunFind, false);
    }

    // Programming mode on where the module has it, then the memory clear.
    // False when the clear was refused or the link was lost: the factory
    // reset must not follow.
    bool prepareModule(bool clear)
    {
        // A failure to enter programming mode is shown (unless the link was lost) but does not
        // stop the flow; only a refused clear or a lost link do.
        if (linkState().ProgModeFlag && !ProgModeOn() && !linkState().moduleLinkLost)
            prompter().error(QStringLiteral("ERROR Hardware ProgMode ON !"));
        // With clear false the clear is skipped; in either case a lost link returns false.
        return (!clear || clearMemory()) && !linkState().moduleLinkLost;
    }

    // Clears page after page; a page the module refuses ends the clear, and
    // the user is told which. The module's reply to a clear is not known
    // beyond a refusal: only "ER" or a lost link count as not cleared.
    bool clearMemory()
    {
        // The clear covers 128 pages, 0x00-0x7F. The percentage runs from 0 at page 0 to 100 at
        // page 127; page 64 shows 6400 / 127 = 50%.
        for (int page = 0; page < 128; ++page) {
            const QByteArray hex = Hex2(static_cast<uint8_t>(page));
            const bool cleared = !replyRefused(SendCommand("PXEC" + hex + '\r', 100, 0));
            v_.setCaption(C::lblWait, QStringLiteral("Clear EEPROM 0x") + QString::fromLatin1(hex) +
                                          QLatin1Char(' ') + QString::number(page * 100 / 127) +
                                          QLatin1Char('%'));
            // The 70 ms pause and the event pump let the caption update; 128 pages take at least
            // about nine seconds.
            sleepStill(70);
            pumpLinkEvents();
            if (!cleared) {
                // A page lost together with the link is not reported here; stopAfterFailure
                // reports the lost link instead.
                if (!linkState().moduleLinkLost)
                    prompter().error(QStringLiteral("Error EEPROM Data Clear 0x") + QString::fromLatin1(hex) +
                                     QStringLiteral(" !"));
                return false;
            }
        }
        return true;
    }

    // After a refused clear or a lost link: the module must not stay in
    // programming mode, and a lost link is reported.
    void stopAfterFailure()
    {
        // A lost link is shown and nothing more is sent; otherwise programming mode is ended where
        // the module has it.
        if (!reportModuleLinkLost(v_) && linkState().ProgModeFlag && !ProgModeOff())
            prompter().error(QStringLiteral("ERROR Hardware ProgMode OFF !"));
    }

    // The module keeps its settings; it must not stay in programming mode.
    void factoryFailed()
    {
        if (reportModuleLinkLost(v_))
            return;
        prompter().error(QStringLiteral("Error Factory !"));
        if (linkState().ProgModeFlag && !ProgModeOff())
            prompter().error(QStringLiteral("ERROR Hardware ProgMode OFF !"));
    }

    void finish()
    {
        // mFactoryBusy is left alone here; each path clears it itself.
        v_.PBReadDalvo().setVisible(false);
        v_.setBusyCursor(false);
    }

    PortPanelView& v_;
    ProjectState& s_;
    const ConnectionSteps& steps_;
    QStringList problems_;
};

} // namespace

void CmdFactoryClick(PortPanelView& view, ProjectState& state, const ConnectionSteps& steps)
{
    Factory(view, state, steps).run();
}

void cmdResetClick(PortPanelView& view)
{
    // Unlike Factory, the question here comes before the check that the module answers.
    if (view.mFactoryBusy() || view.mTransferBusy())
        return;
    if (!ask(QStringLiteral("Hardware reset ?"), kResetTitle))
        return;
    if (!IsModuleConnected()) {
        warnConnectionLost(view);
        return;
    }
    view.setVisible(C::lblWait, true);
    view.setEnabled(C::cmdReset, false);
    view.setCaption(C::lblWait, LanguageText(1132));
    // When ResetModule fails because the link was lost, only the link-lost warning appears.
    if (ResetModule())
        prompter().info(QStringLiteral("Hardware Reset OK !"));
    else if (!reportModuleLinkLost(view))
        prompter().error(LanguageText(1133) + QStringLiteral(" !"));
    sleepStill(500);
    view.setVisible(C::lblWait, false);
    view.setEnabled(C::cmdReset, true);
    view.setCaption(C::lblWait, QString());
}

bool linkProcedureRunning(PortPanelView& view)
{
    // moduleExchangeRunning also covers an exchange waiting for its reply that no panel procedure
    // started.
    return view.mTransferBusy() || view.mFactoryBusy() || moduleExchangeRunning();
}

} // namespace ordel
