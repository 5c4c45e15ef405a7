#pragma once

#include "model/project_fwd.h"

#include <QString>
#include <cstdint>
#include <span>

namespace ordel {

// The KNX allocation as the allocation editor works on it. Every function of
// the module has an 8-bit trigger value, and every function block a group
// sub-address; a telegram to main/middle/sub of a block runs the entry of
// that block whose value equals the telegram's. The blocks are numbered
// 1-11: IR outputs 1-4, COM1, COM2, digital outputs 1-4, macros. Entries are
// numbered from 1 within their block. Block and entry numbers outside their
// ranges are tolerated: tests give false, reads give nothing, writes store
// nothing.

inline constexpr int kKnxBlockCount = 11;
inline constexpr int kKnxFirstDigitalBlock = 7;
inline constexpr int kKnxMacroBlock = 11;
// The value a telegram never carries: the module reads it as "no function".
inline constexpr uint8_t kKnxInvalidValue = 255;

struct KnxBlockInfo {
    // Entries the table holds for the block.
    int entries;
    // Entries that take part in the duplicate rules (digital outputs: open,
    // close, toggle; their spare entries never do).
    int counting;
    // Default of entry 1; entry k defaults to this + k - 1.
    int firstDefault;
    // Names in the failure texts: of the block's values, of its sub-address.
    const char* valueName;
    const char* subAddressName;
};

// The facts of block 1-11, or nullptr.
const KnxBlockInfo* knxBlockInfo(int block);

// All entries of the block's table (entry k at index k - 1); empty for a
// block outside 1-11.
std::span<uint8_t> knxBlockValues(KnxValueTables& t, int block);
std::span<const uint8_t> knxBlockValues(const KnxValueTables& t, int block);

// Stores value into the entry; false (nothing stored) outside the table.
bool setKnxValue(KnxValueTables& t, int block, int entry, uint8_t value);

// The default value of the entry (0 outside the table).
int knxDefaultValue(int block, int entry);

// The sub-address of the block (0 for a block outside 1-11) and its store;
// false (nothing stored) for a block outside 1-11.
uint8_t knxSubAddress(const KnxValueTables& t, int block);
bool setKnxSubAddress(KnxValueTables& t, int block, uint8_t subAddress);

// True when another counting entry of the block holds the entry's value;
// false for an entry that does not count.
bool isKnxDuplicate(const KnxValueTables& t, int block, int entry);

// True when the entry holds its default value.
bool isKnxDefault(const KnxValueTables& t, int block, int entry);

// True when block b sits on sub-address b.
bool isKnxSubAddressDefault(const KnxValueTables& t, int block);

// True when two of the blocks 1-11 share a sub-address.
bool hasKnxSubAddressConflict(const KnxValueTables& t);

// Why a table cannot be used.
enum class KnxFailure {
    None,
    // Two blocks on one sub-address.
    SubAddressConflict,
    // Two counting entries of one block with the same value.
    DuplicateValues,
    // A value 255 somewhere in a block's table.
    InvalidValue,
    // A block on sub-address 255.
    InvalidSubAddress,
};

struct KnxValidation {
    KnxFailure failure = KnxFailure::None;
    // After a sub-address conflict the conflict line, else the name of the
    // block at fault; empty when the table is valid.
    QString text;

    bool valid() const { return failure == KnxFailure::None; }
};

// Checks the table in a fixed order and reports the first finding:
// sub-address conflicts (the lowest block that shares its sub-address, and
// the lowest block that shares it with that one), duplicate values of the
// IR outputs, the COM ports, the digital outputs, the macros (entry pair by
// entry pair, each pair over the blocks of the group), then the value 255 in
// any sub-address and any entry of blocks 1-11. Which IR codes, commands or
// macros are defined plays no part.
KnxValidation ValidateEIBTable(const KnxValueTables& t);

// The text of the warning box that tells the user why the table was refused;
// empty for a valid table.
QString KnxFailureMessage(const KnxValidation& validation);

// Puts every entry of the block (spare ones included) and its sub-address
// back to their defaults. Other blocks are left as they are.
void ResetKnxBlock(KnxValueTables& t, int block);

} // namespace ordel
