/*
 * Builds the captions, value line, address line and entry names that the KNX allocation editor
 * shows, from the block facts of knx_allocation.h and the project data. The helpers in the
 * anonymous namespace sort a block number into the IR, COM or digital group, and knxEntryName uses
 * them to choose where an entry's name comes from; the block left over is the macro block. Names
 * come from Windows-1252 project fields and are converted with fromCp1252, and a blank field gives
 * a fixed word instead.
 */
#include "knx/knx_allocation_texts.h"

#include "base/cp1252.h"
#include "knx/knx_allocation.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/text_helpers.h"
#include "text/language_text.h"

namespace ordel {
namespace {

bool isIrBlock(int block)
{
    return block >= 1 && block <= 4;
}

bool isComBlock(int block)
{
    return block == 5 || block == 6;
}

bool isDigitalBlock(int block)
{
    return block >= kKnxFirstDigitalBlock && block <= 10;
}

QString irSlotName(const IrCodeSlot& slot)
{
    // Model and function are joined by a blank, so two blank fields still give one space; the
    // trimmed test catches that and shows the fixed word instead.
    const QByteArray name = ShownFieldText(slot.ModelText) + ' ' + ShownFieldText(slot.FunctionText);
    return trimBlanks(name).isEmpty() ? QStringLiteral("IR Command") : fromCp1252(name);
}

QString userCommandName(const UserCommand& c, std::size_t k)
{
    if (!IsBlankOrNul(c.Description[k]))
        return fromCp1252(ShownFieldText(c.Description[k]));
    // When the description is blank, the command's hex data is turned into characters for the row;
    // if that is blank too, the fixed word is shown.
    const QByteArray bytes = HexToAscii(ShownFieldText(c.HexData[k]), true);
    return trimBlanks(bytes).isEmpty() ? QStringLiteral("RS232 Command") : fromCp1252(bytes);
}

} // namespace

QString knxTabCaption(int tab)
{
    static const char* const captions[kKnxTabCount] = {"IR1",       "IR2",       "IR3",       "IR4",
                                                       "COM1",      "COM2",      "Digital 1", "Digital 2",
                                                       "Digital 3", "Digital 4", "Macro",     "List"};
    // Tabs 1-12 map to array indices 0-11; any other tab number gives an empty text rather than
    // reading outside the array.
    return tab >= 1 && tab <= kKnxTabCount ? QLatin1String(captions[tab - 1]) : QString();
}

QString knxHeadCaption(int block)
{
    static const char* const captions[kKnxBlockCount] = {
        "IR Output 1 Code 1-96", "IR Output 2 Code 1-96", "IR Output 3 Code 1-96", "IR Output 4 Code 1-96",
        "COM1 Usercommand 1-48", "COM2 Usercommand 1-48", "Digital Output 1",      "Digital Output 2",
        "Digital Output 3",      "Digital Output 4",      "Macro 1-32"};
    // knxBlockInfo gives nullptr outside 1-11, which keeps the index into captions in range.
    return knxBlockInfo(block) ? QLatin1String(captions[block - 1]) : QString();
}

int knxLastPage(int block)
{
    const KnxBlockInfo* info = knxBlockInfo(block);
    // Pages count from 0 over the counting entries only, so spare entries get no page. For
    // example, 96 counting entries give (96 - 1) / 8 = 11, which means pages 0-11, and 8 entries
    // give page 0 only.
    return info ? (info->counting - 1) / kKnxRowsPerPage : 0;
}

QString knxValueText(int value)
{
    // For value 5: the value is padded to three places as "  5", and the hex digits are
    // zero-padded to "05" and upper-cased.
    return LanguageText(910) + QStringLiteral(" = ") + QStringLiteral("%1").arg(value, 3) + QStringLiteral("  [0x") +
           QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper() + QStringLiteral("]");
}

QString knxHeadAddress(const KnxValueTables& t, int block, bool withSubAddress)
{
    // GroupHigh holds main and middle group together. For example, 80 gives 80 / 8 = 10 and 80 % 8
    // = 0, which prints as "10/0/".
    QString text = QStringLiteral("EIB Adr.%1/%2/")
                       .arg(t.GroupHigh / 8, 2, 10, QLatin1Char('0'))
                       .arg(t.GroupHigh % 8);
    if (withSubAddress)
        text += QStringLiteral("%1").arg(knxSubAddress(t, block), 3, 10, QLatin1Char('0'));
    return text;
}

QString knxEntryName(const ProjectData& data, int block, int entry)
{
    const KnxBlockInfo* info = knxBlockInfo(block);
    // Only counting entries have names, so spare entries of a digital block give an empty text.
    if (!info || entry < 1 || entry > info->counting)
        return {};
    const auto k = static_cast<std::size_t>(entry - 1);
    if (isIrBlock(block))
        return irSlotName(data.IrCodeSlot[k]);
    if (isComBlock(block))
        return userCommandName(data.UserCommand, k);
    if (isDigitalBlock(block)) {
        // The index k is 0-2 here only because a digital block's counting is 3, as the entry check
        // above enforces.
        static const char* const actions[] = {"Kontakt öffnen (low)", "Kontakt schliessen (high)",
                                              "Kontakt wegseln (toggle)"};
        return QString::fromUtf8(actions[k]);
    }
    const QByteArray name = ShownFieldText(data.MacroRecord[k].Name);
    return name.isEmpty() ? QStringLiteral("Macro") : fromCp1252(name);
}

} // namespace ordel
