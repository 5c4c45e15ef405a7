// Exchange files from anywhere: reading must stay inside the file and the
// tables, every row must copy into a slot without overrunning it, and the
// copied codes must survive writing and reading them back.
#include "ir/ir_code_record.h"
#include "ir/irc_exchange.h"
#include "model/project_data.h"

#include <QDateTime>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace ordel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto table = std::make_unique<IrcImportTable>();
    const IrcParseError result = ParseIrcFile(input, *table);
    if (result != IrcParseError::None) {
        if (table->IrcReadCount != 0)
            std::abort(); // a refused file leaves the tables alone
        return 0;
    }
    if (table->IrcReadCount < 0 || table->IrcReadCount >= kIrcMaxRecords
        || table->IrcRecordTotal != table->IrcReadCount + 1)
        std::abort();

    IrcInfoCaption(table->IrcHeader);
    auto project = std::make_unique<ProjectData>();
    QList<QByteArray> codes;
    for (int row = 0; row < table->IrcReadCount + 2; ++row) {
        IrcPreviewText(*table, row);
        CopyAllTakesIrcRow(*table, row);
        IrcRowTexts texts;
        const int slot = row % kIrSlotCount;
        const bool copied = CopyIrcRow(*project, *table, row, slot, &texts);
        if (copied != (row < table->IrcReadCount))
            std::abort();
        if (!copied)
            continue;
        if (project->IrCodeSlot[static_cast<std::size_t>(slot)].CodeLength > kIrCodeBytes)
            std::abort();
        // Name the slot so that the export writes it.
        project->IrCodeSlot[static_cast<std::size_t>(slot)].FunctionText = "F" + QByteArray::number(row);
        if (row < kIrSlotCount)
            codes.append(GetIRCodeBytes(*project, slot));
    }
    if (codes.isEmpty() || table->IrcReadCount > kIrSlotCount)
        return 0;

    // What was copied is written and read back unchanged.
    const QByteArray file = IrcFileBytes(*project, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    auto again = std::make_unique<IrcImportTable>();
    if (ParseIrcFile(file, *again) != IrcParseError::None || again->IrcReadCount != codes.size())
        std::abort();
    for (int row = 0; row < codes.size(); ++row)
        if (IrcRecordCode(again->IrcRecords[static_cast<std::size_t>(row + 1)]) != codes[row])
            std::abort();
    return 0;
}
