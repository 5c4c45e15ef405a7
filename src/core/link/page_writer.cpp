/*
 * Writes an EEPROM image into the module page by page over the module link. PageWriter holds the
 * view, the image, the report and a reference to the view's stop flag; run() may first fetch the
 * module's page checksum list, then either skips each page or sends its pieces one command at a
 * time. Every command goes through send(), which resets report.lastFlags and records the line
 * errors of that reply. A reply that is not accepted goes through resendAfterSilence and
 * ResendAfterFailure, with one probed flag kept per command. The stop flag is written here as well
 * as read, so a declined question ends the loop.
 */
#include "link/page_writer.h"

#include "base/prompter.h"
#include "link/comm_error_text.h"
#include "link/command_args.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/module_request.h"
#include "link/reply_judging.h"
#include "link/resend_probe.h"
#include "link/transfer_replies.h"
#include "model/crc1632.h"
#include "model/hex_text.h"
#include "text/language_text.h"

#include <algorithm>

namespace ordel {
namespace {

using C = PanelControl;

// Poll count for every command: the first byte may come up to 50 * 101 = 5050 ms after the
// command's delay.
constexpr int kPolls = 100;
constexpr int kCrcListDelayMs = 2500;
constexpr int kPieceSize = 16;
// Pieces per page; a skipped page advances progress by the same amount, so both paths end a page
// at the same position.
constexpr int kPiecesPerPage = kEepromPageSize / kPieceSize;

QString hex2(uint8_t value)
{
    return QString::fromLatin1(Hex2(value));
}

class PageWriter {
public:
    PageWriter(PortPanelView& view, const EepromImage& image, PageWriteReport& report)
        : v_(view)
        , image_(image)
        , report_(report)
        , stop_(view.mStopTransfer())
    {
    }

    void run()
    {
        // Read once before any page; ticking the box during the write changes nothing.
        const bool fast = v_.isTicked(C::chkFastTransfer);
        std::optional<std::array<uint8_t, kEepromPageCount>> moduleCrcs;
        if (fast)
            moduleCrcs = readModuleCrcs();
        // A link lost while reading the list ends the write before startTime is set, so the report
        // keeps -1.
        if (linkState().moduleLinkLost)
            return;

        report_.startTime = linkNow();
        for (int page = 0; page < kEepromPageCount; ++page) {
            // Taken up here without a question; inside writePiece the same flag asks first.
            if (stop_)
                return;
            // Without a list, every page is written.
            if (moduleCrcs && pageHeldAlready((*moduleCrcs)[static_cast<std::size_t>(page)], page)) {
                skipPage(page);
                continue;
            }
            for (int piece = 0; piece < kPiecesPerPage; ++piece)
                if (!writePiece(page, piece))
                    return;
            // Counted only after every piece of the page was acknowledged.
            ++report_.pagesWritten;
            if (stop_)
                return;
        }
    }

private:
    // The module's list of page checksums, or nothing when it could not be
    // read (the user gave it up, or it is not a list of 128 pages).
    std::optional<std::array<uint8_t, kEepromPageCount>> readModuleCrcs()
    {
        // Kept across this loop's retries, so ResendAfterFailure sees the earlier attempts of the
        // same list request.
        bool probed = false;
        for (;;) {
            v_.setCaption(C::lblTransferStatus, LanguageText(1098));
            const QByteArray reply = send("PXE8\r", kCrcListDelayMs);
            // A full list that parsePageCrcList cannot read leaves nothing, and then every page is
            // written.
            if (replyAccepted(reply))
                return parsePageCrcList(reply);
            if (!resendAfterSilence(probed))
                return std::nullopt;
        }
    }

    uint8_t imageCrc(int page) const { return CRC1632::CRC8(image_.pageView(page)); }

    // The module's page needs no writing when its checksum is the image's.
    // An erased page (all 0xFF) on the module, the common case on a new or
    // cleared module, is trusted only when the image's page is erased too:
    // a project page whose checksum happens to be that of an erased page
    // must not be skipped.
    bool pageHeldAlready(uint8_t moduleCrc, int page) const
    {
        if (moduleCrc != imageCrc(page))
            return false;
        // Computed once, on the first call.
        static const uint8_t erasedCrc = CRC1632::CRC8(QByteArray(kEepromPageSize, '\xFF'));
        if (moduleCrc != erasedCrc)
            return true;
        const QByteArrayView bytes = image_.pageView(page);
        // Example: module and image give the erased checksum, but the image page holds one 0x00
        // byte: the page is not skipped and gets written.
        return std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<uint8_t>(b) == 0xFF; });
    }

    void skipPage(int page)
    {
        // Events are handled around the caption update, so Stop and repaints can act even during a
        // long run of skipped pages.
        pumpLinkEvents();
        advance(kPiecesPerPage);
        // The caption shows the page's start address: the page's two hex digits followed by 00.
        v_.setCaption(C::lblTransferStatus,
                      LanguageText(1102) + QStringLiteral(" 0x") + hex2(static_cast<uint8_t>(page)) +
                          QStringLiteral("00 ") + progressText());
        pumpLinkEvents();
        ++report_.pagesSkipped;
    }

    // False when the transfer is to stop.
    bool writePiece(int page, int piece)
    {
        pumpLinkEvents();
        advance(1);
        bool probed = false;

        // Example: page 2, piece 3 starts 48 bytes into the third page of the image.
        const int offset = page * kEepromPageSize + piece * kPieceSize;
        const QByteArrayView data = image_.view().sliced(offset, kPieceSize);
        const uint8_t crc = CRC1632::CRC8(data);
        // Layout: PXEP, the page in two hex digits, the piece in two, the 16 data bytes as hex
        // text, then CR; the command is built once and resent unchanged.
        const QByteArray command = "PXEP" + Hex2(static_cast<uint8_t>(page)) + Hex2(static_cast<uint8_t>(piece)) +
                                   AsciiToHex(data, true) + '\r';
        for (;;) {
            // A Stop between attempts asks first; declining clears the flag, and the same piece is
            // sent again.
            if (stop_) {
                if (prompter().yesNo(LanguageText(1101) + QStringLiteral(" ?")))
                    return false;
                stop_ = false;
            }
            // The piece's address: the page, the piece's hex digit and "0".
            v_.setCaption(C::lblTransferStatus, LanguageText(1103) + QStringLiteral(" 0x") +
                                                    hex2(static_cast<uint8_t>(page)) +
                                                    QString::number(piece, 16).toUpper() + QStringLiteral("0 ") +
                                                    progressText());
            pumpLinkEvents();

            // ExtraWait is read on each attempt, so a change applies to the next send.
            const QByteArray reply = send(command, linkState().ExtraWait + 50);
            if (!replyAccepted(reply)) {
                // continue sends the same command again; probed is kept across this piece's
                // attempts.
                if (resendAfterSilence(probed))
                    continue;
                return false;
            }
            const WriteEcho echo = parseWriteEcho(reply);
            // The echo has to give back this piece's page, piece and CRC-8.
            if (echo.matches(page, piece, crc))
                return true;
            // Declining sets the stop flag, which run() then takes up without asking again.
            if (!prompter().yesNo(mismatchText(echo, page, piece, crc))) {
                stop_ = true;
                return false;
            }
        }
    }

    QString mismatchText(const WriteEcho& echo, int page, int piece, uint8_t crc) const
    {
        auto line = [](std::optional<int> received, int expected) {
            return QStringLiteral("0x") +
                   (received ? hex2(static_cast<uint8_t>(*received)) : QStringLiteral("??")) +
                   QStringLiteral(" <> 0x") + hex2(static_cast<uint8_t>(expected)) + QStringLiteral("\r\n");
        };
        return LanguageText(1104) + QStringLiteral(" ?\r\nData:\r\n") + line(echo.page, page) +
               line(echo.piece, piece) + line(echo.crc, crc) + report_.lastFlags.text();
    }

    // After a command without "OK". False, with the transfer to stop, when
    // the user gives the command up.
    bool resendAfterSilence(bool& probed)
    {
        return ResendAfterFailure(probed, [this] {
            // Declining sets the stop flag, so the caller ends the transfer instead of resending.
            if (prompter().yesNo(LanguageText(1100) + QStringLiteral(" ?\r\n") + report_.lastFlags.text()))
                return true;
            stop_ = true;
            return false;
        });
    }

    QByteArray send(const QByteArray& command, int delayMs)
    {
        LineFlags& f = report_.lastFlags;
        // Cleared before each send, so the flags describe only this reply.
        f = {};
        return SendCommand(command, kPolls, delayMs, f.parityError, f.frameError, f.breakDetected);
    }

    void advance(int steps)
    {
        position_ += steps;
        v_.PBTransfer().setPosition(position_);
    }

    QString progressText() const
    {
        return QString::number(position_) + QLatin1Char('/') + QString::number(kTransferProgressMax);
    }

    PortPanelView& v_;
    const EepromImage& image_;
    PageWriteReport& report_;
    // A reference to the view's own flag, so a Stop pressed during a wait is seen here, and a stop
    // set here is seen by the view.
    bool& stop_;
    int position_ = 0;
};

} // namespace

QString LineFlags::text() const
{
    return CommError(parityError, frameError, breakDetected);
}

void WritePages(PortPanelView& view, const EepromImage& image, PageWriteReport& report)
{
    PageWriter(view, image, report).run();
}

} // namespace ordel
