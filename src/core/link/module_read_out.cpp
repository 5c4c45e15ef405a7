#include "link/module_read_out.h"

#include "base/prompter.h"
#include "link/comm_error_text.h"
#include "link/command_args.h"
#include "link/connection_controls.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/module_info.h"
#include "link/module_port_change.h"
#include "link/module_request.h"
#include "link/resend_probe.h"
#include "link/transfer_replies.h"
#include "model/crc1632.h"
#include "model/dump_reply.h"
#include "model/eeprom_reader.h"
#include "model/knx_address_list.h"
#include "model/project_state.h"
#include "text/language_text.h"

namespace ordel {
namespace {

using C = PanelControl;

constexpr int kPolls = 100;
// The module takes its time to sum up its pages.
constexpr int kCrcListDelayMs = 2500;
// A dump reply carries at least this many hex digits.
constexpr int kMinDumpDigits = 512;

// The module's CRC-8 of each page.
using PageCrcList = std::array<uint8_t, kEepromPageCount>;

// What came of asking for the module's page checksums.
struct PageCrcFetch {
    // Empty when the module keeps no list (it refused).
    std::optional<PageCrcList> list;
    // The list did not come and the user gave it up, or the link was lost.
    bool givenUp = false;
};

QString hex2(int value)
{
    return QString::fromLatin1(Hex2(static_cast<uint8_t>(value)));
}

class ReadOut {
public:
    ReadOut(PortPanelView& view, ProjectState& state)
        : v_(view)
        , s_(state)
    {
    }

    ReadOutResult run()
    {
        if (!readListing() || !switchTo19200())
            return notConnected();

        v_.setCaption(C::lblRunFind, LanguageText(1144));
        v_.PBReadDalvo().setMax(kEepromPageCount);
        bool complete = readPages();
        LinkState& link = linkState();
        if (complete && !link.SearchStopFlag)
            complete = pagesMatchTheModule();
        if (link.moduleLinkLost)
            return notConnected();

        // Only a complete read-out goes into the project: a stopped or given
        // up one leaves the project as it was.
        if (complete && !link.SearchStopFlag)
            takeIntoProject();

        if (!switchBack())
            return notConnected();

        if (!complete)
            prompter().warn(LanguageText(1145) + QStringLiteral(" !") + differingPageText());
        else if (link.SearchStopFlag)
            prompter().warn(LanguageText(1153) + QStringLiteral(" !"));
        else
            prompter().info(LanguageText(1152) + QStringLiteral(" !"));
        return {ConnectionEnd::Connected, !complete};
    }

private:
    // The end without a link; a link that was lost says so (once) instead
    // of the failing step.
    ReadOutResult notConnected()
    {
        reportModuleLinkLost(v_);
        return {ConnectionEnd::NotConnected, true};
    }

    static bool lost() { return linkState().moduleLinkLost; }

    bool readListing()
    {
        bool parityError = false, frameError = false, breakDetected = false;
        if (ReadModuleInfo(s_, true, parityError, frameError, breakDetected))
            return true;
        if (!lost())
            prompter().error(LanguageText(1139) + QStringLiteral(" !\r\n") +
                             CommError(parityError, frameError, breakDetected));
        return false;
    }

    // A dump can arrive with a digit changed on the way and still read as a
    // page. The module's own checksum of each page ("PXE8", as for the fast
    // transfer) shows that. A module that refuses the list is not checked.
    bool pagesMatchTheModule()
    {
        v_.setCaption(C::lblRunFind, QStringLiteral("Daten prüfen... / Checking data..."));
        PageCrcFetch fetched = fetchPageCrcs();
        if (fetched.givenUp)
            return false;
        if (!fetched.list)
            return true;
        for (int page = 0; page < kEepromPageCount; ++page)
            if (!pageMatches(page, *fetched.list) && !settleDifferingPage(page, *fetched.list))
                return false;
        return true;
    }

    // Only the module's refusal says it keeps no list (judgePageCrcReply);
    // any other reply that is not a list was lost or garbled on the line and
    // is asked for again as a page is.
    PageCrcFetch fetchPageCrcs()
    {
        bool probed = false;
        for (;;) {
            bool parityError = false, frameError = false, breakDetected = false;
            const QByteArray reply =
                SendCommand("PXE8\r", kPolls, kCrcListDelayMs, parityError, frameError, breakDetected);
            const PageCrcReply judged = judgePageCrcReply(reply);
            if (judged.list)
                return {judged.list};
            if (lost())
                return {std::nullopt, true};
            if (judged.refused)
                return {};
            const bool again = ResendAfterFailure(probed, [&] {
                return prompter().yesNo(repeatQuestion(std::nullopt, CommError(parityError, frameError, breakDetected)),
                                        MsgAnswer::Yes, MsgIcon::Critical);
            });
            if (!again)
                return {std::nullopt, true};
        }
    }

    bool pageMatches(int page, const PageCrcList& crcs) const
    {
        return CRC1632::CRC8(s_.ReadImage.pageView(page)) == crcs[static_cast<std::size_t>(page)];
    }

    // Either the page or the list changed on its way: the page is read again
    // and, should it still differ, judged against the list fetched again
    // (which then serves the remaining pages). While they differ the user
    // decides whether to repeat; false when given up.
    bool settleDifferingPage(int page, PageCrcList& crcs)
    {
        for (;;) {
            v_.PBReadDalvo().setPosition(page + 1);
            if (!readPage(page))
                return false;
            if (pageMatches(page, crcs))
                return true;
            const PageCrcFetch again = fetchPageCrcs();
            if (again.givenUp)
                return false;
            if (again.list) {
                crcs = *again.list;
                if (pageMatches(page, crcs))
                    return true;
            }
            if (lost())
                return false;
            if (!prompter().yesNo(repeatQuestion(page, {}), MsgAnswer::Yes, MsgIcon::Critical)) {
                differingPage_ = page;
                return false;
            }
        }
    }

    static QString pageAddressText(int page)
    {
        return LanguageText(1146) + QStringLiteral(":0x") + hex2(page) + QStringLiteral("00");
    }

    // The checksum list has no page address.
    static QString repeatQuestion(std::optional<int> page, const QString& commError)
    {
        const QString address = page ? pageAddressText(*page) + QStringLiteral("\r\n") : QString();
        return LanguageText(1145) + QStringLiteral(" !\r\n") + address +
               QStringLiteral("Datenübertragung wiederholen/Repeat data transfer ?\r\n") + commError;
    }

    QString differingPageText() const
    {
        if (differingPage_ < 0)
            return {};
        return QStringLiteral("\r\n") + pageAddressText(differingPage_);
    }

    QString modulePort() const { return QString::number(s_.ProjectData.DeviceInfo.ModulePort); }

    bool switchTo19200()
    {
        v_.setCaption(C::lblRunFind, QStringLiteral("19200,None..."));
        userBaud_ = v_.Combo2().currentIndex();
        userParity_ = v_.Combo3().currentIndex();
        if (SetModuleComPort(v_, modulePort(), QStringLiteral("19200"), QStringLiteral("N"), true))
            return true;
        if (lost())
            return false;
        prompter().error(LanguageText(1143) + QStringLiteral(" !"));
        EnableProjectControls(v_, true);
        EnableTransferControls(v_, false);
        v_.RefreshMainLists();
        return false;
    }

    // False when the user gave a page up.
    bool readPages()
    {
        for (int page = 0; page < kEepromPageCount; ++page) {
            v_.PBReadDalvo().setPosition(page + 1);
            if (!readPage(page))
                return false;
            pumpLinkEvents();
            v_.setCaption(C::lblRunFind,
                          LanguageText(1147) + QStringLiteral(" 0x") + hex2(page) + QStringLiteral("00"));
            pumpLinkEvents();
            LinkState& link = linkState();
            if (link.SearchStopFlag) {
                if (prompter().yesNo(LanguageText(1148) + QStringLiteral(" ?")))
                    return true;
                link.SearchStopFlag = false;
            }
        }
        return true;
    }

    // One page into ReadImage, with its retries; false when given up.
    bool readPage(int page)
    {
        const QByteArray command = "PXED" + Hex2(static_cast<uint8_t>(page)) + '\r';
        bool probed = false;
        for (;;) {
            bool parityError = false, frameError = false, breakDetected = false;
            const QByteArray reply =
                SendCommand(command, kPolls, linkState().ExtraWait + 50, parityError, frameError, breakDetected);
            if (reply.size() >= kMinDumpDigits && DumpToImage(reply, page, s_.ReadImage))
                return true;
            const bool again = ResendAfterFailure(probed, [&] {
                return prompter().yesNo(repeatQuestion(page, CommError(parityError, frameError, breakDetected)),
                                        MsgAnswer::Yes, MsgIcon::Critical);
            });
            if (!again)
                return false;
        }
    }

    void takeIntoProject()
    {
        v_.setCaption(C::lblRunFind, LanguageText(1149));
        ImageToProject(s_);
        v_.ShowModuleSettings();
        if (!CheckKnxValues(s_.ProjectData))
            prompter().warn(QStringLiteral("EIB/KNX Werte sind fehlerhaft,bitte ändern.\r\n"
                                           "EIB/KNX values are incorrect,please change."));
    }

    bool switchBack()
    {
        v_.setCaption(C::lblRunFind, LanguageText(1150));
        v_.Combo2().setCurrentIndex(userBaud_);
        v_.Combo3().setCurrentIndex(userParity_);
        if (SetModuleComPort(v_, modulePort(), v_.Combo2().currentText().trimmed().left(1),
                             v_.Combo3().currentText().trimmed().left(1), true))
            return true;
        if (lost())
            return false;
        EnableProjectControls(v_, true);
        EnableTransferControls(v_, false);
        prompter().error(LanguageText(1151) + QStringLiteral(" !"));
        return false;
    }

    PortPanelView& v_;
    ProjectState& s_;
    int userBaud_ = -1;
    int userParity_ = -1;
    // The page whose checksum stayed different from the module's; -1 none.
    int differingPage_ = -1;
};

} // namespace

ReadOutResult ReadOutModule(PortPanelView& view, ProjectState& state)
{
    return ReadOut(view, state).run();
}

ConnectionSteps moduleConnectionSteps()
{
    ConnectionSteps steps;
    steps.readOut = ReadOutModule;
    return steps;
}

} // namespace ordel
