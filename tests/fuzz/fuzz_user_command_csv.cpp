// A user command file is outside input: any bytes must be checked, offered
// and imported without a crash, and whatever is imported must be a command
// the module can hold.
#include "model/crc1632.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/text_helpers.h"
#include "usercmd/user_command_csv.h"
#include "usercmd/user_command_row.h"

#include <QByteArrayView>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ordel;
    if (size < 1)
        return 0;
    // The first byte chooses the insert position (also ones outside 0-47).
    const int insertIndex = static_cast<int>(data[0] % 52) - 2;
    const QByteArrayView file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    const CsvFileCheck verdict = checkUserCommandCsv(file);
    // The checks look at the whole file, not at where the lines are.
    const QByteArray buffer = csvImportBuffer(file);
    check(!buffer.contains('\n'));
    const QList<CsvImportLine> offered = offeredCsvLines(buffer);
    for (const CsvImportLine& line : offered) {
        check(line.lineNumber >= 1);
        check(IsHexText(trimBlanks(line.hexText)));
        check(!line.description.contains('"') && !line.hexText.contains('"') && !line.lockText.contains('"'));
        (void)csvImportEntryText(line);
    }
    if (verdict != CsvFileCheck::Fine)
        return 0;

    UserCommand uc;
    const UserCommand before = uc;
    const CsvImportResult result = importUserCommands(uc, insertIndex, offered);
    if (!result.written) {
        check(uc == before);
        return 0;
    }
    check(result.refusal.isEmpty());
    for (int k = 0; k < kUserCommandCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (uc.HexData[i] == before.HexData[i] && uc.HexLength[i] == before.HexLength[i])
            continue;
        const QByteArray digits = uc.HexData[i].trimmedRight();
        check(k >= insertIndex);
        check(uc.HexLength[i] == digits.size());
        check(digits.size() % 2 == 0 && digits.size() <= 2 * kUserCommandMaxBytes);
        check(FormatHexPairs(digits, true) == digits); // upper case, no blanks
        check(uc.LockTime[i] <= kUserCommandMaxLockTime);
        check(uc.Crc8[i] == CRC1632::CRC8(HexToAscii(digits, false)));
    }
    // What was imported goes out and comes back the same, in order.
    const QByteArray exported = userCommandCsvText(uc);
    check(checkUserCommandCsv(exported) == CsvFileCheck::Fine);
    UserCommand again;
    const QList<CsvImportLine> back = offeredCsvLines(csvImportBuffer(exported));
    check(importUserCommands(again, 0, back).written == !back.isEmpty());
    std::size_t j = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kUserCommandCount); ++i) {
        if (uc.HexLength[i] <= 0)
            continue;
        check(j < static_cast<std::size_t>(kUserCommandCount));
        check(again.HexData[j] == uc.HexData[i] && again.LockTime[j] == uc.LockTime[i] &&
              again.Crc8[j] == uc.Crc8[i]);
        ++j;
    }
    check(static_cast<qsizetype>(j) == back.size());
    return 0;
}
