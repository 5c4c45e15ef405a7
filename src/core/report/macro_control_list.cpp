/*
 * Builds the macro-control listing as Windows-1252 text. BuildMacroControlList writes the heading,
 * then for each macro 1..kMacroCount it writes macroLine's output and a dash rule. macroLine reads
 * the macro record and the PendrelSettings entries at the same index. linkTag renders each link
 * field either as the linked macro's stored name or as a dash with padding.
 */
#include "report/macro_control_list.h"

#include "link/command_args.h"
#include "model/hex_text.h"
#include "model/project_data.h"

namespace ordel {
namespace {

constexpr int kNoLinkPadding = 33;

QByteArray storedName(const ProjectData& data, int macro)
{
    // macro is 1-based here, so 1 reads record 0.
    return data.MacroRecord[static_cast<std::size_t>(macro - 1)].Name.raw();
}

// "[tag] " and the linked macro's stored name and a blank, or "[tag] -"
// and blanks.
QByteArray linkTag(const ProjectData& data, const char* tag, uint8_t value)
{
    QByteArray text = QByteArray(tag) + ' ';
    // A link of 0, or one above kMacroCount, counts as no link.
    if (value >= 1 && value <= kMacroCount)
        return text + storedName(data, value) + ' ';
    return text + '-' + QByteArray(kNoLinkPadding, ' ');
}

QByteArray macroLine(const ProjectData& data, int k)
{
    const MacroRecord& m = data.MacroRecord[static_cast<std::size_t>(k - 1)];
    const PendrelSettings& p = data.PendrelSettings;
    QByteArray line = QByteArray::number(k).rightJustified(2, ' ') + ' ' + m.Name.raw() + ' ';
    line += "PMST" + Dec2(k) + "[CR] ";
    line += Hex2(p.BusFunc[static_cast<std::size_t>(k - 1)]) + Hex2(p.BusData1[static_cast<std::size_t>(k - 1)]);
    line += linkTag(data, "[CSRB]", m.SRCheckBit);
    line += linkTag(data, "[=0]", m.SRMacroIfClear);
    line += linkTag(data, "[=1]", m.SRMacroIfSet);
    // Only an SRNextStep within 1..kNextStepCount adds the next-step part; otherwise the line ends
    // after the macro's three own links.
    if (m.SRNextStep >= 1 && m.SRNextStep <= kNextStepCount) {
        const auto n = static_cast<std::size_t>(m.SRNextStep - 1);
        const NextStepRecord& step = p.NextStep[n];
        line += "[NS] " + p.NextStepName[n].raw() + ' ';
        line += linkTag(data, "[CSRB]", step.CheckBit);
        line += linkTag(data, "[=0]", step.MacroIfClear);
        line += linkTag(data, "[=1]", step.MacroIfSet);
        line += linkTag(data, "[F1]", step.Follow1);
        line += linkTag(data, "[F2]", step.Follow2);
    }
    return line;
}

} // namespace

QByteArray BuildMacroControlList(const ProjectData& data)
{
    QByteArray text = "ID Makroname COM2/LAN PRBus\r\n";
    for (int k = 1; k <= kMacroCount; ++k)
        text += macroLine(data, k) + "\r\n" + QByteArray(20, '-') + "\r\n";
    return text;
}

} // namespace ordel
