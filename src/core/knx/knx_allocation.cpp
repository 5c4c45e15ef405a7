/*
 * Holds the per-block value tables and sub-addresses of the function blocks in kBlocks and checks
 * them before they are kept. Blocks are numbered from 1: 1-4 are IR outputs, 5-6 COM ports, then
 * the digital outputs up to 10, then macros. Entries are numbered from 1 as well. blockValues maps
 * a block number to its span in KnxValueTables. Each accessor goes through knxBlockInfo or that
 * span, so a number out of range yields false, 0 or an empty span. ValidateEIBTable reports the
 * first problem found, and KnxFailureMessage turns it into the user's text.
 */
#include "knx/knx_allocation.h"

#include "model/project_data.h"
#include "text/language_text.h"

#include <array>
#include <optional>

namespace ordel {
namespace {

// Each row gives the entry count, how many leading entries must be distinct, the default of entry
// 1, and two display names. A digital block has 10 entries, only the first 3 must differ, and its
// defaults run 0-9. The other blocks default entry k to k.
constexpr std::array<KnxBlockInfo, kKnxBlockCount> kBlocks = {{
    {kIrSlotCount, kIrSlotCount, 1, "IR Output 1", "IR Output 1"},
    {kIrSlotCount, kIrSlotCount, 1, "IR Output 2", "IR Output 2"},
    {kIrSlotCount, kIrSlotCount, 1, "IR Output 3", "IR Output 3"},
    {kIrSlotCount, kIrSlotCount, 1, "IR Output 4", "IR Output 4"},
    {kUserCommandCount, kUserCommandCount, 1, "COM 1", "COM 1"},
    {kUserCommandCount, kUserCommandCount, 1, "COM 2", "COM 2"},
    {10, 3, 0, "Digital 1", "Digital 1"},
    {10, 3, 0, "Digital 2", "Digital 2"},
    {10, 3, 0, "Digital 3", "Digital 3"},
    {10, 3, 0, "Digital 4", "Digital 4"},
    {kMacroCount, kMacroCount, 1, "Makro", "Macro"},
}};

const QString kCrLf = QStringLiteral("\r\n");

// Valid entries run from 1 to the block's entry count.
bool inTable(int block, int entry)
{
    const KnxBlockInfo* info = knxBlockInfo(block);
    return info && entry >= 1 && entry <= info->entries;
}

// One body serves both the const and the mutable overload; an unknown block gets an empty span.
template <class Byte, class Tables>
std::span<Byte> blockValues(Tables& t, int block)
{
    if (block >= 1 && block <= 4)
        return t.IrValue[static_cast<std::size_t>(block - 1)];
    if (block == 5 || block == 6)
        return t.ComValue[static_cast<std::size_t>(block - 5)];
    if (block >= kKnxFirstDigitalBlock && block <= 10)
        return t.DoValue[static_cast<std::size_t>(block - kKnxFirstDigitalBlock)];
    if (block == kKnxMacroBlock)
        return t.MacroValue;
    return {};
}

// The first block of the group in which two counting entries are equal,
// taking the entries pair by pair and each pair over the whole group.
std::optional<int> firstDuplicateBlock(const KnxValueTables& t, int firstBlock, int lastBlock)
{
    // The first block's counting value is used for the whole group.
    const int counting = kBlocks[static_cast<std::size_t>(firstBlock - 1)].counting;
    // Entry pairs are the outer loop and blocks the inner one. So if block 1 repeats entries 1 and
    // 3 and block 2 repeats entries 1 and 2, block 2 is reported, because pair (1,2) is tried
    // first.
    for (int a = 0; a < counting; ++a)
        for (int c = 0; c < counting; ++c) {
            if (c == a)
                continue;
            for (int b = firstBlock; b <= lastBlock; ++b) {
                const auto values = knxBlockValues(t, b);
                if (values[static_cast<std::size_t>(a)] == values[static_cast<std::size_t>(c)])
                    return b;
            }
        }
    return std::nullopt;
}

} // namespace

const KnxBlockInfo* knxBlockInfo(int block)
{
    if (block < 1 || block > kKnxBlockCount)
        return nullptr;
    return &kBlocks[static_cast<std::size_t>(block - 1)];
}

std::span<uint8_t> knxBlockValues(KnxValueTables& t, int block)
{
    return blockValues<uint8_t>(t, block);
}

std::span<const uint8_t> knxBlockValues(const KnxValueTables& t, int block)
{
    return blockValues<const uint8_t>(t, block);
}

bool setKnxValue(KnxValueTables& t, int block, int entry, uint8_t value)
{
    if (!inTable(block, entry))
        return false;
    knxBlockValues(t, block)[static_cast<std::size_t>(entry - 1)] = value;
    return true;
}

int knxDefaultValue(int block, int entry)
{
    if (!inTable(block, entry))
        return 0;
    // Example: digital entry 4 gives 0 + 4 - 1 = 3.
    return knxBlockInfo(block)->firstDefault + entry - 1;
}

uint8_t knxSubAddress(const KnxValueTables& t, int block)
{
    if (!knxBlockInfo(block))
        return 0;
    return t.SubAddr[static_cast<std::size_t>(block - 1)];
}

bool setKnxSubAddress(KnxValueTables& t, int block, uint8_t subAddress)
{
    if (!knxBlockInfo(block))
        return false;
    t.SubAddr[static_cast<std::size_t>(block - 1)] = subAddress;
    return true;
}

bool isKnxDuplicate(const KnxValueTables& t, int block, int entry)
{
    const KnxBlockInfo* info = knxBlockInfo(block);
    // Only counting entries can be duplicates; a digital entry 4-10 never is.
    if (!info || entry < 1 || entry > info->counting)
        return false;
    const auto values = knxBlockValues(t, block);
    const uint8_t value = values[static_cast<std::size_t>(entry - 1)];
    for (int k = 1; k <= info->counting; ++k)
        if (k != entry && values[static_cast<std::size_t>(k - 1)] == value)
            return true;
    return false;
}

bool isKnxDefault(const KnxValueTables& t, int block, int entry)
{
    if (!inTable(block, entry))
        return false;
    return knxBlockValues(t, block)[static_cast<std::size_t>(entry - 1)] == knxDefaultValue(block, entry);
}

bool isKnxSubAddressDefault(const KnxValueTables& t, int block)
{
    // A sub-address is at its default when it equals the block number, the value ResetKnxBlock
    // sets.
    return knxBlockInfo(block) && knxSubAddress(t, block) == block;
}

bool hasKnxSubAddressConflict(const KnxValueTables& t)
{
    for (int i = 1; i <= kKnxBlockCount; ++i)
        for (int j = i + 1; j <= kKnxBlockCount; ++j)
            if (knxSubAddress(t, i) == knxSubAddress(t, j))
                return true;
    return false;
}

KnxValidation ValidateEIBTable(const KnxValueTables& t)
{
    // Ordered pairs are scanned with i first, so if blocks 2 and 5 clash the text reads "name of
    // block 5 = name of block 2".
    for (int i = 1; i <= kKnxBlockCount; ++i)
        for (int j = 1; j <= kKnxBlockCount; ++j)
            if (j != i && knxSubAddress(t, j) == knxSubAddress(t, i))
                return {KnxFailure::SubAddressConflict,
                        LanguageText(911) + QStringLiteral(" !") + kCrLf +
                            QLatin1String(knxBlockInfo(j)->subAddressName) + QStringLiteral(" = ") +
                            QLatin1String(knxBlockInfo(i)->subAddressName)};

    // IR outputs, COM ports, digital outputs, macros.
    constexpr std::array<std::pair<int, int>, 4> groups = {{{1, 4}, {5, 6}, {7, 10}, {11, 11}}};
    // Groups are checked in this order, and the first group with a duplicate is the one reported.
    for (const auto& [first, last] : groups)
        if (const std::optional<int> b = firstDuplicateBlock(t, first, last))
            return {KnxFailure::DuplicateValues, QLatin1String(knxBlockInfo(*b)->valueName)};

    // The module takes 255 for "no function": a table holding it anywhere
    // would be refused when the project is loaded again.
    for (int b = 1; b <= kKnxBlockCount; ++b)
        if (knxSubAddress(t, b) == kKnxInvalidValue)
            return {KnxFailure::InvalidSubAddress, QLatin1String(knxBlockInfo(b)->subAddressName)};
    // This scans every entry of each block, not just the counting ones.
    for (int b = 1; b <= kKnxBlockCount; ++b)
        for (uint8_t v : knxBlockValues(t, b))
            if (v == kKnxInvalidValue)
                return {KnxFailure::InvalidValue, QLatin1String(knxBlockInfo(b)->valueName)};
    return {};
}

QString KnxFailureMessage(const KnxValidation& validation)
{
    switch (validation.failure) {
    case KnxFailure::None:
        break;
    case KnxFailure::SubAddressConflict:
        // The conflict text built by ValidateEIBTable comes first, then the general advice.
        return validation.text + kCrLf + LanguageText(908) + QStringLiteral(" !");
    case KnxFailure::DuplicateValues:
        return LanguageText(906) + QLatin1Char(' ') + validation.text + QLatin1Char(' ') + LanguageText(907) +
               QStringLiteral(" !");
    case KnxFailure::InvalidValue:
        return QString::fromUtf8("In %1 ist der ungültige Wert 255 eingetragen, bitte ändern Sie diesen "
                                 "oder setzen Sie die Werte zurück !\r\n"
                                 "%1 holds the invalid value 255, please change it or reset the values !")
            .arg(validation.text);
    case KnxFailure::InvalidSubAddress:
        return QString::fromUtf8("%1 hat die ungültige Adresse 255, bitte ändern Sie diese !\r\n"
                                 "%1 has the invalid address 255, please change it !")
            .arg(validation.text);
    }
    return {};
}

void ResetKnxBlock(KnxValueTables& t, int block)
{
    const auto values = knxBlockValues(t, block);
    // An unknown block has an empty span and is left untouched, sub-address included.
    if (values.empty())
        return;
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = static_cast<uint8_t>(knxDefaultValue(block, int(k) + 1));
    setKnxSubAddress(t, block, static_cast<uint8_t>(block));
}

} // namespace ordel
