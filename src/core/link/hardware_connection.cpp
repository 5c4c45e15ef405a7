/*
 * Drives the search button from start to end: ConnectionRun clears the panel, searches the module
 * over the three port lists, opens the link at the combination that answered, reads the module's
 * identity and then offers to read the whole module into the project. Every path leaves through
 * connectedEnd or notConnectedEnd, which set the controls for an open or a closed link. Before the
 * read-out, the project, its modified flag and its read image are kept in before_, and
 * failureMark_ or SearchStopFlag decides at the end whether they are put back.
 */
#include "link/hardware_connection.h"

#include "base/cp1252.h"
#include "base/prompter.h"
#include "link/com_port.h"
#include "link/comm_error_text.h"
#include "link/command_args.h"
#include "link/connection_controls.h"
#include "link/link_state.h"
#include "link/module_info.h"
#include "link/version_reply.h"
#include "model/project_state.h"
#include "text/language_text.h"

#include <optional>
#include <stdexcept>

namespace ordel {
namespace {

using C = PanelControl;

// The project as it was when the read-out began.
struct ProjectBeforeReadOut {
    ProjectData data;
    bool modified = false;
    EepromImage readImage;
};

// One run of the search button; cmdSearchComClick builds a new one for each click, so failureMark_
// and before_ start cleared.
class ConnectionRun {
public:
    ConnectionRun(PortPanelView& view, ProjectState& state, const ConnectionSteps& steps)
        : v_(view)
        , s_(state)
        , steps_(steps)
    {
    }

    // An exception derived from std::exception from any step is shown as an error and ends the run
    // not connected, so the panel does not stay with its controls disabled.
    void run()
    {
        try {
            prepare();
            SearchReport report;
            const QString version = search(report);
            // kNoModuleText means nothing answered: the link stays closed and the firmware and
            // serial captions get placeholders.
            if (version == kNoModuleText) {
                prompter().error(moduleNotFoundText(report.portProblems));
                v_.setCaption(C::lblFirmwareDate, QStringLiteral("Firmwaredate: ?"));
                v_.setCaption(C::lblHardwareSerial, QStringLiteral("Hardware Serialnumber: 00000000"));
                notConnectedEnd();
                return;
            }
            showModel(version);
            v_.setCaption(C::cmdSearchStopCOM, LanguageText(1138));
            v_.setVisible(C::cmdSearchStopCOM, true);
            v_.repaint(C::cmdSearchStopCOM);
            // Cleared after the search so a Stop press during the search does not count against
            // what follows; a press from here on is seen by offerReadOut.
            linkState().SearchStopFlag = false;
            if (!openLink() || !readIdentity()) {
                notConnectedEnd();
                return;
            }
            showIdentity();
            offerReadOut();
        } catch (const std::exception& e) {
            prompter().error(QStringLiteral("ERROR: ") + QString::fromLocal8Bit(e.what()));
            notConnectedEnd();
        }
    }

private:
    // Clears both busy flags and closes any open link before the search, with project and transfer
    // controls disabled until an end path turns them back on.
    void prepare()
    {
        v_.mTransferBusy() = false;
        v_.mFactoryBusy() = false;
        failureMark_ = false;
        v_.setVisible(C::imgComOpen, true);
        v_.setVisible(C::imgComClose, false);
        v_.PBReadDalvo().setMin(0);
        v_.PBReadDalvo().setPosition(0);
        v_.setBusyCursor(true);
        ClosePort();
        v_.setEnabled(C::cmdSearchCom, false);
        v_.setEnabled(C::cmdPortClose, false);
        v_.setVisible(C::lblRunFind, true);
        v_.setCaption(C::lblCOMID, QString());
        v_.setCaption(C::lblFirmwareDate, QStringLiteral("Firmwaredate:?"));
        // ModulePort starts at 2 for this run; showIdentity shows COM2 unless the identity read
        // changes it.
        s_.ProjectData.DeviceInfo.ModulePort = 2;
        EnableProjectControls(v_, false);
        EnableTransferControls(v_, false);
        linkState().SearchStopFlag = false;
    }

    QString search(SearchReport& report)
    {
        v_.setCaption(C::lblRunFind, QStringLiteral("Refresh COMs..."));
        v_.repaint(C::lblRunFind);
        // Problems met while filling the port list come first in the report; the search's own
        // problems follow, each text once, so list problems {A} and search problems {A, B} give
        // {A, B}.
        const QStringList listProblems = FillComPortList(v_, v_.Combo1());
        v_.setCaption(C::cmdSearchStopCOM, LanguageText(1135));
        v_.setVisible(C::cmdSearchStopCOM, true);
        v_.repaint(C::cmdSearchStopCOM);
        v_.setCaption(C::lblRunFind, LanguageText(1136));
        v_.setCaption(C::lblModulVersionView, QStringLiteral("Version: ???"));

        const QString version = SearchHardware(v_.Combo1(), v_.Combo2(), v_.Combo3(),
                                               steps_.probe ? steps_.probe : ModuleProber(probeModule), &report);
        QStringList problems = listProblems;
        for (const QString& p : report.portProblems)
            if (!problems.contains(p))
                problems << p;
        report.portProblems = problems;

        v_.setCaption(C::lblModulVersionView, QStringLiteral("Version: ") + version);
        v_.setVisible(C::cmdSearchStopCOM, false);
        v_.repaint(C::cmdSearchStopCOM);
        // All model images are hidden here, so showModel shows at most one of them.
        for (C c : {C::imgHardware_0, C::imgHardware_1, C::imgHardware_2, C::imgPendrel})
            v_.setVisible(c, false);
        return version;
    }

    void showModel(const QString& version)
    {
        switch (moduleModelOf(version)) {
        case ModuleModel::Dalvo:
            v_.setVisible(C::imgHardware_0, true);
            break;
        case ModuleModel::Kesto:
            v_.setVisible(C::imgHardware_1, true);
            break;
        case ModuleModel::Tovik:
            v_.setVisible(C::imgHardware_2, true);
            break;
        case ModuleModel::None:
            break;
        }
        // The customer-variant image is set apart from the model, so it can appear beside any
        // model image or none.
        v_.setVisible(C::imgPendrel, isCustomerVariantText(version));
    }

    bool openLink()
    {
        QString parity = v_.Combo3().currentText().trimmed();
        OpenPort(v_.Combo1().currentText().trimmed(), v_.Combo2().currentText().trimmed(), parity);
        // The link counts as open only when ModuleComHandle is not -1 after OpenPort; otherwise
        // the message adds LastErrorText on its own line when that text is not empty.
        if (linkState().ModuleComHandle != -1)
            return true;
        const QString reason = LastErrorText();
        prompter().error(LanguageText(1154) + QStringLiteral(" !") +
                         (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason));
        return false;
    }

    bool readIdentity()
    {
        // A listing that failed says nothing reliable: the user's project
        // stays as it was.
        const ProjectData before = s_.ProjectData;
        // ReadModuleInfo fills the three line-error flags, and CommError turns them into the text
        // of the failure message.
        bool parityError = false, frameError = false, breakDetected = false;
        if (ReadModuleInfo(s_, false, parityError, frameError, breakDetected))
            return true;
        s_.ProjectData = before;
        prompter().error(LanguageText(1139) + QStringLiteral(" !\r\n") +
                         CommError(parityError, frameError, breakDetected));
        return false;
    }

    void showIdentity()
    {
        const DeviceInfo& device = s_.ProjectData.DeviceInfo;
        v_.setCaption(C::lblCOMID, device.ModulePort == 1   ? QStringLiteral("COM1")
                                   : device.ModulePort == 2 ? QStringLiteral("COM2")
                                                            : QString());
        v_.setCaption(C::lblFirmwareDate, QStringLiteral("Firmwaredate: ") + fromCp1252(device.FirmwareDate.raw()));
        v_.setCaption(C::lblHardwareSerial,
                      QStringLiteral("Hardware Serialnumber: ") + QString::fromLatin1(Hex8(device.HardwareSerial)));
        // before_ is taken after this fill, so a later restore gives back this all-0xFF image
        // rather than the image held before the search.
        s_.ReadImage.bytes.fill(0xFF);
    }

    void offerReadOut()
    {
        const QString question = LanguageText(1140) + QStringLiteral(" ?\r\n") + LanguageText(1141) +
                                 QStringLiteral("\r\n") + LanguageText(1142);
        // Answering No leaves the project untouched and the link open.
        if (!prompter().yesNo(question, MsgAnswer::Yes)) {
            reportNotRead();
            connectedEnd();
            return;
        }
        // Reading would replace a project that is not saved: without the
        // save the module is not read.
        if (s_.ProjectModified && !v_.runSaveAction()) {
            reportNotRead();
            connectedEnd();
            return;
        }
        // Taken after the save, so a restore returns the project as saved; ProjectModified is then
        // set so the project counts as changed while the read-out fills it.
        before_ = ProjectBeforeReadOut{s_.ProjectData, s_.ProjectModified, s_.ReadImage};
        s_.ProjectModified = true;
        v_.PBReadDalvo().setVisible(true);
        // Without a readOut step the snapshot is put back with no warning, leaving the project as
        // it was taken.
        if (linkState().SearchStopFlag || !steps_.readOut) {
            // Stopped while the identity was read: nothing is read.
            if (linkState().SearchStopFlag)
                reportNotRead();
            restoreProject();
            connectedEnd();
            return;
        }
        // The result's end value picks the end path, and its failed mark decides in both paths
        // whether before_ is put back.
        const ReadOutResult result = steps_.readOut(v_, s_);
        failureMark_ = result.failed;
        if (result.end == ConnectionEnd::Connected)
            connectedEnd();
        else
            notConnectedEnd();
    }

    static void reportNotRead() { prompter().warn(LanguageText(1153) + QStringLiteral(" !")); }

    // Does nothing when no snapshot was taken, as on every path that ends before the read-all
    // question is answered Yes and any needed save succeeds.
    void restoreProject()
    {
        if (!before_)
            return;
        s_.ProjectData = before_->data;
        s_.ProjectModified = before_->modified;
        s_.ReadImage = before_->readImage;
    }

    void connectedEnd()
    {
        // A Stop press or a failed read-out both undo the read-out; the link stays open either
        // way.
        if (linkState().SearchStopFlag || failureMark_)
            restoreProject();
        v_.setEnabled(C::cmdReset, true);
        v_.setVisible(C::lblTransferWarn, true);
        v_.setEnabled(C::cmdSearchCom, false);
        v_.setEnabled(C::cmdPortClose, true);
        v_.setVisible(C::imgComOpen, true);
        v_.setVisible(C::imgComClose, false);
        v_.setVisible(C::cmdSearchStopCOM, false);
        v_.PBReadDalvo().setVisible(false);
        EnableProjectControls(v_, true);
        EnableTransferControls(v_, true);
        v_.setVisible(C::lblRunFind, false);
        v_.PBReadDalvo().setPosition(0);
        v_.RefreshMainLists();
        v_.setBusyCursor(false);
    }

    void notConnectedEnd()
    {
        // Unlike connectedEnd, a Stop press alone does not undo the read-out here; only
        // failureMark_ does.
        if (failureMark_)
            restoreProject();
        ClosePort();
        v_.setVisible(C::cmdSearchStopCOM, false);
        v_.PBReadDalvo().setVisible(false);
        v_.RefreshMainLists();
        v_.repaint(C::cmdSearchStopCOM);
        v_.setEnabled(C::cmdSearchCom, true);
        v_.setEnabled(C::cmdPortClose, false);
        v_.setVisible(C::imgComOpen, false);
        v_.setVisible(C::imgComClose, true);
        v_.setVisible(C::lblTransferWarn, false);
        v_.setVisible(C::lblRunFind, false);
        EnableProjectControls(v_, true);
        // Transfer controls stay off because the link is closed; project controls come back on.
        EnableTransferControls(v_, false);
        v_.setBusyCursor(false);
    }

    PortPanelView& v_;
    ProjectState& s_;
    const ConnectionSteps& steps_;
    bool failureMark_ = false;
    std::optional<ProjectBeforeReadOut> before_;
};

} // namespace

// Joins text 1137, a fixed list of possible causes and, after a blank line, each port problem on
// its own line.
QString moduleNotFoundText(const QStringList& portProblems)
{
    QString text = LanguageText(1137) + QStringLiteral(" !\r\n") +
                   QStringLiteral("Mögliche Fehlerursache:\r\n"
                                  "\r\n"
                                  "- Falschen Port oder Baudrate ausgewählt.\r\n"
                                  "- Com vom Dalvo/Kesto nicht mit dem PC verbunden.\r\n"
                                  "- Dalvo/Kesto ohne Stromversorgung.\r\n"
                                  "- Falsche oder schlechte Kabelverbindung (1:1/Nullmodem).\r\n"
                                  "- PC-COM Schnittstelle von einem anderen Programm geöffnet.\r\n"
                                  "- Automatische Suche abgebrochen durch Benutzer.");
    if (!portProblems.isEmpty())
        text += QStringLiteral("\r\n\r\n") + portProblems.join(QStringLiteral("\r\n"));
    return text;
}

QString connectionLostText()
{
    return QStringLiteral("Verbindungsfehler: Benutzer hat Rs232 Schnittstelle geändert, bitte umstecken auf COM2 > "
                          "COM1 bzw. COM1 > COM2 oder Hardware suchen !\r\n"
                          "Connect Error: User interface has changed Rs232, please reposition on COM2 to COM1/COM1 "
                          "to COM2 or Search Hardware !");
}

void cmdSearchComClick(PortPanelView& view, ProjectState& state, const ConnectionSteps& steps)
{
    ConnectionRun(view, state, steps).run();
}

} // namespace ordel
