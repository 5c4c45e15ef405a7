// Pronto texts from anywhere: a text is either refused with a message or
// turned into a well-formed record whose header agrees with its pattern.
#include "ir/ir_code_info.h"
#include "ir/ir_code_record.h"
#include "ir/pronto_ccf.h"
#include "model/project_data.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace ordel;

namespace {

// With 3 timing pairs, mode 0 allows the symbols '0' to '2'. Mode 3 needs 'S' first, then '/' to
// '1'.
bool validSymbol(char c, int mode, int pairs, bool first)
{
    if (mode == 3)
        return first ? c == 'S' : (c >= '/' && c < '/' + pairs);
    return c >= '0' && c < '0' + pairs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString err;
    const QByteArray record = CCFToIRCode(text, err);
    // An empty record is the refusal signal, and then err must hold the reason.
    if (record.isEmpty()) {
        if (err.isEmpty())
            std::abort(); // every refusal says why
        return 0;
    }
    // A taken text leaves err empty and yields between 1 and kCcfMaxPatternSymbols pattern symbols
    // after the header.
    if (!err.isEmpty() || record.size() <= kIrHeaderSize || record.size() > kIrHeaderSize + kCcfMaxPatternSymbols)
        std::abort();
    const auto byte = [&record](int i) { return static_cast<uint8_t>(record[i]); };
    // The header must agree with the record: the total length and trigger length match the sizes,
    // the checksum matches and the fixed bytes are as shown. The carrier byte is at most 85 and
    // the repeat count is 1.
    if (byte(kIrTotalLengthOffset) != record.size() || byte(kIrChecksumOffset) != IrRecordChecksum(record)
        || record.mid(kIrFixedOffset, 4) != QByteArray("\x06\x00\xFF\xFF", 4)
        || byte(kIrTriggerLengthOffset) != record.size() - kIrHeaderSize || byte(kIrCarrierOffset) > 85
        || byte(kIrRepeatsOffset) != 1)
        std::abort();
    const int mode = byte(kIrModeOffset);
    const int pairs = byte(kIrPairCountOffset);
    if ((mode != 0 && mode != 3) || pairs < 1 || pairs > kIrTimingPairs)
        std::abort();
    // The first pattern symbol sits at kIrHeaderSize, so only that position takes the mode 3 start
    // symbol.
    for (int i = kIrHeaderSize; i < record.size(); ++i)
        if (!validSymbol(record[i], mode, pairs, i == kIrHeaderSize))
            std::abort();
    // Entries from the pair count on are not in use.
    for (int c = pairs; c < kIrTimingPairs; ++c)
        if (byte(kIrOffTimeOffset + 2 * c) || byte(kIrOffTimeOffset + 2 * c + 1) || byte(kIrOnTimeOffset + 2 * c)
            || byte(kIrOnTimeOffset + 2 * c + 1))
            std::abort();

    auto project = std::make_unique<ProjectData>();
    // Storing in slot 0 must succeed exactly when the record fits in kIrCodeBytes, and the slot
    // must then read back the same bytes.
    const bool stored = StoreProntoCode(*project, 0, text, err);
    if (stored != (record.size() <= kIrCodeBytes) || (stored && GetIRCodeBytes(*project, 0) != record))
        std::abort();
    if (stored && !ShowIrCodeInfo(*project, 0).timingShown)
        std::abort();
    // The filter only runs to catch crashes; its result is not checked.
    FilterCcfInput(QString::fromLatin1(text));
    return 0;
}
