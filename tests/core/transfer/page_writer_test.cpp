/*
 * Checks WritePages, which copies the project's EEPROM image into the emulated module as 16-byte
 * pieces, 16 to a 256-byte page and 2048 in all. Each piece is sent as PXEP with a four-digit
 * address and 32 data digits. The fixture builds the image from the new project in SetUp and keeps
 * it in image, so a test may change it or the module's memory before write(). With the
 * fast-transfer box ticked, the writer first asks PXE8 for the module's page checksums and skips
 * pages that are equal. The error tests set module faults and prompter answers first, then read
 * the heard commands, captions, prompts and report.
 */
#include "transfer_fixture.h"

#include "link/full_transfer.h"
#include "link/page_writer.h"
#include "model/crc1632.h"
#include "model/eeprom_builder.h"
#include "sim/module_replies.h"

using namespace ordel;
using namespace ordel::sim;
using namespace ordel::test;

namespace {

using C = PanelControl;

// Compared whole, CR LF included, with what the prompter showed after a piece and its probes went
// unanswered.
const QString kNoAnswer = QStringLiteral("Dalvo/Kesto antwortet nicht, Datenübertragung wiederholen ?\r\n");
const QString kAbort = QStringLiteral("Datentransfer abbrechen ?");

class PageWriting : public ModuleLinkTest {
protected:
    void SetUp() override
    {
        ModuleLinkTest::SetUp();
        ASSERT_TRUE(BuildEepromImage(*state));
        // A copy the tests may change before writing; moduleHoldsImage compares the module against
        // this copy, not against the project.
        image = state->WriteImage;
    }

    void write() { WritePages(view, image, report); }
    void tickFastTransfer() { view.ticked[C::chkFastTransfer] = true; }
    bool moduleHoldsImage() const
    {
        // Only the image's length is compared, from address 0 of the module's memory, so that
        // memory must be at least as long as the image.
        return std::equal(image.bytes.begin(), image.bytes.end(), sim->module.state().memory.begin());
    }
    uint8_t pieceCrc(int page, int piece) const
    {
        // A piece starts at page * 256 + piece * 16; page 1, piece 2 is offset 288 = 0x120, the
        // address the captions show for it.
        return CRC1632::CRC8(image.view().sliced(page * 256 + piece * 16, 16));
    }
    QList<QByteArray> piecesOfPage(const QByteArray& pageHex) const
    {
        QList<QByteArray> out;
        // Keeps PXEP and the four address digits only, so a piece sent twice appears twice, in the
        // order the module heard it.
        for (const QByteArray& c : sent())
            if (c.startsWith("PXEP" + pageHex))
                out << c.left(8);
        return out;
    }

    EepromImage image;
    PageWriteReport report;
};

} // namespace

TEST_F(PageWriting, EveryPieceIsWrittenAndAcknowledged)
{
    write();
    int pieces = 0;
    EXPECT_TRUE(sentWithoutPieces(&pieces).isEmpty());
    // 128 pages of 16 pieces each.
    EXPECT_EQ(pieces, 2048);
    // PXEP, address 0000 (page 00, piece 00), then the 16 data bytes as 32 hex digits.
    EXPECT_EQ(sent().first(), QByteArray("PXEP0000" "8F000000010000000000000000000000"));
    // Index 15 is the sixteenth piece, 000F, the last of page 0.
    EXPECT_EQ(sent()[15], QByteArray("PXEP000F" "20202020202020202020202020202020"));
    EXPECT_TRUE(moduleHoldsImage());
    EXPECT_FALSE(view.flags.mStopTransfer);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(report.pagesWritten, 128);
    EXPECT_EQ(report.startTime, 0);
    EXPECT_EQ(view.transferProgress.position, 2048);
    const QStringList captions = captionsOf(C::lblTransferStatus);
    EXPECT_EQ(captions.first(), QStringLiteral("Write Data 0x0000 1/2048"));
    // Write captions count pieces from 1: address 0x05A0 is 1440 / 16 = piece 90, shown as 91.
    EXPECT_TRUE(captions.contains(QStringLiteral("Write Data 0x05A0 91/2048")));
    EXPECT_EQ(captions.last(), QStringLiteral("Write Data 0x7FF0 2048/2048"));
}

// Page 0x41 of a new project has the checksum of an erased page: it is
// written whatever the module's list says (see the erased module below).
TEST_F(PageWriting, FastTransferWritesOnlyTheChangedPage)
{
    // Module and image start equal; the next line makes only page 7 differ by XOR-ing its byte 40
    // with 0x55.
    std::copy(image.bytes.begin(), image.bytes.end(), module().memory.begin());
    module().memory[7 * 256 + 40] ^= 0x55;
    tickFastTransfer();
    write();
    int pieces = 0;
    EXPECT_EQ(sentWithoutPieces(&pieces), QList<QByteArray>{"PXE8"});
    // Pages 0x07 and 0x41, 16 pieces each.
    EXPECT_EQ(pieces, 32);
    EXPECT_EQ(piecesOfPage("07").size(), 16);
    EXPECT_EQ(piecesOfPage("41").size(), 16);
    EXPECT_TRUE(moduleHoldsImage());
    EXPECT_EQ(report.pagesSkipped, 126);
    EXPECT_EQ(view.transferProgress.position, 2048);
    const QStringList captions = captionsOf(C::lblTransferStatus);
    EXPECT_EQ(captions.first(), QStringLiteral("Read data for fast transfer"));
    // A skip caption shows the count at the page's end, so page 5 gives (5 + 1) * 16 = 96; the
    // write of page 7 starts at piece 112 + 1 = 113.
    EXPECT_TRUE(captions.contains(QStringLiteral("Skip Data 0x0500 96/2048")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Write Data 0x0700 113/2048")));
    EXPECT_EQ(captions.last(), QStringLiteral("Skip Data 0x7F00 2048/2048"));
}

TEST_F(PageWriting, FastTransferWithEveryPageEqualWritesNothing)
{
    // Page 0x41 made unlike an erased page by its checksum.
    image.bytes[0x41 * 256 + 200] ^= 0x01;
    std::copy(image.bytes.begin(), image.bytes.end(), module().memory.begin());
    tickFastTransfer();
    write();
    EXPECT_EQ(sent(), QList<QByteArray>{"PXE8"});
    EXPECT_EQ(report.pagesSkipped, 128);
    EXPECT_EQ(view.transferProgress.position, 2048);
}

// On an erased module every page reads as the checksum of 256 x 0xFF. A
// project page with that same checksum (page 0x41 of a new project) must
// still be written; only pages that are erased in the project too are
// skipped.
TEST_F(PageWriting, FastTransferOntoAnErasedModuleWritesEveryPageThatIsNotErased)
{
    // The checksum that every page of an erased module reports.
    const uint8_t erased = CRC1632::CRC8(QByteArray(256, '\xFF'));
    ASSERT_EQ(CRC1632::CRC8(image.pageView(0x41)), erased) << "the collision this test is about";
    int erasedPages = 0;
    // Counts the project pages made only of 0xFF bytes, the ones the writer may skip on an erased
    // module.
    for (int page = 0; page < 128; ++page) {
        const QByteArrayView p = image.pageView(page);
        erasedPages += std::all_of(p.begin(), p.end(), [](char b) { return b == '\xFF'; }) ? 1 : 0;
    }
    // Erases the whole emulated memory, so the PXE8 list holds the erased checksum for every page.
    module().memory.fill(0xFF);
    tickFastTransfer();
    write();
    EXPECT_EQ(piecesOfPage("41").size(), 16);
    EXPECT_TRUE(moduleHoldsImage());
    EXPECT_EQ(report.pagesSkipped, erasedPages);
    // Every page that is not erased is written, page 0x41 among them.
    EXPECT_EQ(report.pagesWritten, 128 - erasedPages);
}

TEST_F(PageWriting, CrcListWithoutEveryPageMeansEveryPageIsWritten)
{
    std::copy(image.bytes.begin(), image.bytes.end(), module().memory.begin());
    // The last word is missing: its page must not count as equal.
    QByteArray list = pageCrcList(module());
    // Removes the five characters starting at the last " 7F", so page 0x7F has no entry in the
    // list the module gives.
    list.remove(list.lastIndexOf(" 7F"), 5);
    // The module answers its first PXE8 with the shortened list instead of its own.
    sim->module.faults().add({"PXE8", FaultKind::Answer, 1, 0, list});
    tickFastTransfer();
    write();
    int pieces = 0;
    sentWithoutPieces(&pieces);
    // A list lacking one page is not used at all: all 2048 pieces go out and no prompt is shown.
    EXPECT_EQ(pieces, 2048);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(PageWriting, SilentPieceIsProbedAndSentAgain)
{
    // The module stays silent to the first PXEP0305 only; later ones are answered.
    sim->module.faults().add({"PXEP0305", FaultKind::Silence, 1});
    write();
    // Pieces 5 to 7 of page 3: the silent piece, its resend, then the next piece.
    EXPECT_EQ(piecesOfPage("03").mid(5, 3), (QList<QByteArray>{"PXEP0305", "PXEP0305", "PXEP0306"}));
    EXPECT_EQ(sentWithoutPieces(), QList<QByteArray>{"V"});
    // 2 s after the piece's polling gave up, then 100 ms before the resend.
    const qint64 silent = heardAt("PXEP0305");
    // The bound sums to 50 + 5050 + 2000 = 7100 ms of virtual time between the silent piece and
    // the probe.
    EXPECT_GE(heardAt("V") - silent, 50 + 50 * 101 + 2000);
    EXPECT_GE(heardAt("PXEP0305", 1) - heardAt("V"), 100);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(moduleHoldsImage());
    EXPECT_EQ(view.transferProgress.position, 2048);
}

TEST_F(PageWriting, BothProbesSilentAskTheUser)
{
    sim->module.faults().add({"PXEP0305", FaultKind::Silence, 1});
    // Both probes go unanswered, so the writer runs out of probes and asks the user.
    sim->module.faults().add({"V", FaultKind::Silence, 2});
    prompter.answers = {MsgAnswer::Yes};
    write();
    EXPECT_EQ(sentWithoutPieces(), (QList<QByteArray>{"V", "V"}));
    EXPECT_GE(heardAt("V", 1) - heardAt("V"), 2000);
    EXPECT_EQ(prompter.texts(), QStringList{kNoAnswer});
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Question);
    // Yes sends the piece once more.
    EXPECT_EQ(piecesOfPage("03").mid(5, 3), (QList<QByteArray>{"PXEP0305", "PXEP0305", "PXEP0306"}));
    EXPECT_GT(heardAt("PXEP0305", 1), heardAt("V", 1));
    EXPECT_TRUE(moduleHoldsImage());
}

TEST_F(PageWriting, SecondFailureOfAPieceAsksAtOnceAndNoStops)
{
    // Both sends of PXEP0305 are refused; the first failure is followed by one probe and a resend,
    // the second goes straight to the prompt.
    sim->module.faults().add({"PXEP0305", FaultKind::Refuse, 2});
    prompter.answers = {MsgAnswer::No};
    write();
    // Page 3 ends with piece 5 sent twice; nothing follows the No, so only pages 0 to 2 count as
    // written.
    EXPECT_EQ(piecesOfPage("03"),
              (QList<QByteArray>{"PXEP0300", "PXEP0301", "PXEP0302", "PXEP0303", "PXEP0304", "PXEP0305", "PXEP0305"}));
    EXPECT_EQ(sentWithoutPieces(), QList<QByteArray>{"V"});
    EXPECT_EQ(prompter.texts(), QStringList{kNoAnswer});
    EXPECT_TRUE(view.flags.mStopTransfer);
    EXPECT_EQ(report.pagesWritten, 3);
}

TEST_F(PageWriting, WrongChecksumAsksAndYesWritesThePieceAgain)
{
    const uint8_t crc = pieceCrc(1, 2);
    const uint8_t wrong = crc ^ 0x01;
    // The first PXEP0102 gets an echo whose checksum is one bit off the piece's CRC8.
    sim->module.faults().add({"PXEP0102", FaultKind::Answer, 1, 0, writeEcho(1, 0x20, wrong)});
    prompter.answers = {MsgAnswer::Yes};
    write();
    // Two upper-case hex digits, e.g. 10 gives "0A".
    auto hex = [](uint8_t v) { return QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char('0')); };
    // The third line pairs the echoed checksum with the expected one, in that order.
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("Datenübertragung fehlerhaft, Datenübertragung wiederholen ?\r\nData:\r\n"
                                         "0x01 <> 0x01\r\n0x02 <> 0x02\r\n0x%1 <> 0x%2\r\n")
                              .arg(hex(wrong), hex(crc))});
    EXPECT_EQ(piecesOfPage("01").mid(1, 3), (QList<QByteArray>{"PXEP0101", "PXEP0102", "PXEP0102"}));
    // The repetition shows the same address and progress.
    EXPECT_EQ(captionsOf(C::lblTransferStatus).count(QStringLiteral("Write Data 0x0120 19/2048")), 2);
    EXPECT_TRUE(sentWithoutPieces().isEmpty());
    EXPECT_TRUE(moduleHoldsImage());
    EXPECT_EQ(view.transferProgress.position, 2048);
}

TEST_F(PageWriting, EchoThatCannotBeReadIsAMismatch)
{
    // The first piece's echo is too short to read.
    sim->module.faults().add({"PXEP0000", FaultKind::ShortEcho, 1});
    prompter.answers = {MsgAnswer::No};
    write();
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("Datenübertragung fehlerhaft, Datenübertragung wiederholen ?\r\nData:\r\n"
                                         "0x?? <> 0x00\r\n0x?? <> 0x00\r\n0x?? <> 0xBD\r\n")});
    // After No nothing else is sent, not even a probe.
    EXPECT_EQ(sent().size(), 1);
    EXPECT_TRUE(view.flags.mStopTransfer);
}

TEST_F(PageWriting, StopIsAskedBeforeTheNextPiece)
{
    // Both answers run in the same fixture, so the log, stop flag, progress and prompts are reset
    // on each pass.
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        sim->module.clearLog();
        view.flags.mStopTransfer = false;
        view.transferProgress.position = 0;
        prompter.messages.clear();
        // Clicks stop while the module handles piece 3 of page 2; the writer asks before sending
        // the next piece.
        sim->module.onCommand = [this](const QByteArray& command, const QByteArray&) {
            if (command.startsWith("PXEP0203"))
                cmdDalvoRefreshStopClick(view);
        };
        prompter.answers = {answer};
        write();
        EXPECT_EQ(prompter.texts(), QStringList{kAbort});
        if (answer == MsgAnswer::No) {
            EXPECT_FALSE(view.flags.mStopTransfer);
            // No resumes the transfer and every piece goes out.
            EXPECT_EQ(sent().size(), 2048);
        } else {
            EXPECT_TRUE(view.flags.mStopTransfer);
            // Yes ends the transfer with the piece during which stop was clicked.
            EXPECT_EQ(sent().last().left(8), QByteArray("PXEP0203"));
        }
    }
}

TEST_F(PageWriting, DeclinedChecksumListWritesNothing)
{
    // A count of -1 keeps PXE8 and V silent every time.
    sim->module.faults().add({"PXE8", FaultKind::Silence, -1});
    sim->module.faults().add({"V", FaultKind::Silence, -1});
    prompter.answers = {MsgAnswer::No};
    tickFastTransfer();
    write();
    // The list request, two probes, then the prompt; No ends the transfer before any piece.
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXE8", "V", "V"}));
    EXPECT_EQ(prompter.texts(), QStringList{kNoAnswer});
    EXPECT_TRUE(view.flags.mStopTransfer);
    EXPECT_GE(report.startTime, 0);
    EXPECT_EQ(report.pagesWritten, 0);
    EXPECT_EQ(captionsOf(C::lblTransferStatus), QStringList{QStringLiteral("Read data for fast transfer")});
}
