/*
 * Produces the project info parts as CR LF text. BuildProjectInfo picks part1, part2 or part3.
 * Each builds a Report line by line from ProjectData, with headings taken from the language text
 * table. In part 2 each reported macro is walked step by step, and stepLines writes the command,
 * IR, digital-output, wait and total-time lines. IndentReportForPrint prepares any finished part
 * for printing.
 */
#include "report/project_info_report.h"

#include "base/cp1252.h"
#include "link/command_args.h"
#include "model/hex_text.h"
#include "model/knx_address_list.h"
#include "model/macro_usage.h"
#include "model/project_data.h"
#include "model/text_helpers.h"
#include "model/time_values.h"
#include "text/language_text.h"

#include <QLocale>
#include <cmath>

namespace ordel {
namespace {

const QByteArray kRule(30, '-');
const QByteArray kNoName = "No Name";

QByteArray text(int index)
{
    return toCp1252(LanguageText(index));
}

QByteArray shortDate(const QDateTime& now)
{
    return toCp1252(QLocale::system().toString(now.date(), QLocale::ShortFormat));
}

class Report {
public:
    // line ends the text with CR LF, while append adds text as it is, with no line end.
    void line(QByteArrayView l)
    {
        out_.append(l);
        out_.append("\r\n");
    }
    void append(QByteArrayView raw) { out_.append(raw); }
    QByteArray text() const { return out_; }

private:
    QByteArray out_;
};

// Macros the report names: those with a name, and those without one that
// do something.
bool macroReported(const ProjectData& data, int macro)
{
    // macro is 0-based here, unlike the 1-based numbers the report prints.
    return !IsBlankOrNul(data.MacroRecord[static_cast<std::size_t>(macro)].Name) || MacroUsed(data, macro);
}

QByteArray macroName(const ProjectData& data, int macro)
{
    const auto& name = data.MacroRecord[static_cast<std::size_t>(macro)].Name;
    return IsBlankOrNul(name) ? kNoName : ShownFieldText(name);
}

void lockTimeLine(Report& r, QByteArrayView label, int seconds)
{
    r.line(label.toByteArray() + QByteArray::number(seconds) + " sek");
}

QByteArray part1(const ProjectData& data, const QDateTime& now)
{
    Report r;
    r.line(text(923) + ' ' + shortDate(now));

    if (!IsBlankOrNul(data.Description)) {
        r.line(kRule);
        r.line("Projektbeschreibung");
        r.line(ShownFieldText(data.Description));
    }

    bool any = false;
    for (int n = 1; n <= kIrSlotCount; ++n) {
        const IrCodeSlot& slot = data.IrCodeSlot[static_cast<std::size_t>(n - 1)];
        // A slot with CodeLength 0 is empty and gets no line. any records whether the "none" text
        // must follow.
        if (slot.CodeLength == 0)
            continue;
        QByteArray l = "IRCode" + Dec2(n) + ' ' + ShownFieldText(slot.ModelText) + ' ' +
                       ShownFieldText(slot.FunctionText);
        if (slot.Repeat != 0)
            l += " [Repeat]";
        r.line(l);
        any = true;
    }
    if (!any)
        r.line(text(924) + " !");

    any = false;
    const UserCommand& uc = data.UserCommand;
    for (int n = 1; n <= kUserCommandCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        // A command whose HexLength is zero or less is treated as undefined.
        if (uc.HexLength[i] <= 0)
            continue;
        r.line("RS232Cmd" + Dec2(n) + ' ' + ShownFieldText(uc.Description[i]));
        any = true;
    }
    if (!any)
        r.line(text(925) + " !");

    // The overview names the named macros only; the macro part shows the
    // unnamed ones that do something.
    any = false;
    for (int n = 1; n <= kMacroCount; ++n) {
        const auto& name = data.MacroRecord[static_cast<std::size_t>(n - 1)].Name;
        if (IsBlankOrNul(name))
            continue;
        r.line("Macro" + Dec2(n) + ' ' + ShownFieldText(name));
        any = true;
    }
    if (!any)
        r.line(text(926) + " !");

    r.line(kRule);
    r.line(text(927));
    const DeviceInfo& dev = data.DeviceInfo;
    // The lines cover four digital outputs, four IR outputs and two COM ports, each lock time
    // printed in seconds.
    for (int k = 0; k < 4; ++k)
        lockTimeLine(r, "Digital Out" + QByteArray::number(k + 1) + ':', dev.DoLockTime[static_cast<std::size_t>(k)]);
    for (int k = 0; k < 4; ++k)
        lockTimeLine(r, "IR Out" + QByteArray::number(k + 1) + ':', dev.IrLockTime[static_cast<std::size_t>(k)]);
    for (int k = 0; k < 2; ++k)
        lockTimeLine(r, "COM" + QByteArray::number(k + 1) + ':', dev.ComLockTime[static_cast<std::size_t>(k)]);
    return r.text();
}

// What a user command is shown as: its description, or else its bytes as
// characters ("|" for a zero byte); empty when both are blank.
QByteArray commandText(const UserCommand& uc, int command)
{
    const auto i = static_cast<std::size_t>(command - 1);
    // A description wins even when the command also has data.
    if (!IsBlankOrNul(uc.Description[i]))
        return ShownFieldText(uc.Description[i]);
    const QByteArray bytes = HexToAscii(ShownFieldText(uc.HexData[i]), true);
    return IsBlankOrNul(bytes) ? QByteArray() : trimBlanks(bytes);
}

void commandLine(Report& r, const ProjectData& data, int port, int command)
{
    // 0, or any number outside the command table, writes no line.
    if (command < 1 || command > kUserCommandCount)
        return;
    const QByteArray shown = commandText(data.UserCommand, command);
    r.line(" COM" + QByteArray::number(port) + " Usrcmd" + Dec2(command) +
           (shown.isEmpty() ? QByteArray(" ---") : ' ' + shown));
}

void irLine(Report& r, const ProjectData& data, int output, int code)
{
    // Codes outside 1..kIrSlotCount, 0 included, write no line.
    if (code < 1 || code > kIrSlotCount)
        return;
    const IrCodeSlot& slot = data.IrCodeSlot[static_cast<std::size_t>(code - 1)];
    const QByteArray model = ShownFieldText(slot.ModelText);
    const QByteArray function = ShownFieldText(slot.FunctionText);
    r.line(" IR" + QByteArray::number(output) + " IRCode" + Dec2(code) +
           (model.isEmpty() && function.isEmpty() ? QByteArray(" ---") : ' ' + model + ' ' + function));
}

// One line per action 1-3 of an output (texts first, first + 1, first + 2);
// any other value gives no line.
void actionLine(Report& r, int action, int firstText)
{
    if (action >= 1 && action <= 3)
        r.line("  " + text(firstText + action - 1));
}

void stepLines(Report& r, const ProjectData& data, int macro, int step)
{
    const MacroRecord& m = data.MacroRecord[static_cast<std::size_t>(macro)];
    const MacroExtension& e = data.MacroExtension[static_cast<std::size_t>(macro)];
    const auto s = static_cast<std::size_t>(step);

    r.line(text(930) + ' ' + QByteArray::number(step + 1));
    commandLine(r, data, 1, m.COM1[s]);
    commandLine(r, data, 2, m.COM2[s]);
    irLine(r, data, 1, m.IR1[s]);
    irLine(r, data, 2, m.IR2[s]);
    irLine(r, data, 3, m.IR3[s]);
    irLine(r, data, 4, m.IR4[s]);

    // An interlocked pair gets one interlock action line (texts 931-933) instead of separate lines
    // for both outputs.
    if (DigitalPairInterlocked(data, 0)) {
        actionLine(r, e.Interlock12[s], 931);
    } else {
        actionLine(r, m.DO1[s], 934);
        actionLine(r, m.DO2[s], 937);
    }
    if (DigitalPairInterlocked(data, 1)) {
        actionLine(r, e.Interlock34[s], 940);
    } else {
        actionLine(r, m.DO3[s], 943);
        actionLine(r, m.DO4[s], 946);
    }

    const int code = m.Wait[s];
    if (code != 0) {
        // Codes 1-32 are looked up in kWaitTenths; any other nonzero code shows 0. Tenths are
        // rounded to seconds by nearbyint, which in the default rounding mode sends halves to
        // even: 15 tenths give 2 s, and 25 tenths also give 2 s.
        const int tenths = code > 0 && code <= 32 ? kWaitTenths[static_cast<std::size_t>(code)] : 0;
        const auto seconds = static_cast<int32_t>(std::nearbyint(tenths / 10.0));
        r.line("  " + text(950) + ':' + SecondsToMinSec(seconds).toLatin1());
    } else {
        r.line("  " + text(949));
    }

    int16_t minutes = 0;
    int16_t seconds = 0;
    const QString total = MacroStepTime(data, macro, step, minutes, seconds);
    // A step totalling "00:00" gets no total-time line.
    if (total != QStringLiteral("00:00"))
        r.line("  " + text(951) + ": " + total.toLatin1());
}

QByteArray part2(const ProjectData& data, const QDateTime& now)
{
    Report r;
    r.line(text(928) + ' ' + shortDate(now));
    // Unreported macros are skipped entirely, heading and rule included.
    for (int macro = 0; macro < kMacroCount; ++macro) {
        if (!macroReported(data, macro))
            continue;
        r.line(kRule);
        r.line(text(929) + Dec2(macro + 1) + ' ' + macroName(data, macro));
        for (int step = 0; step < kMacroSteps; ++step)
            if (MacroStepUsed(data, macro, step))
                stepLines(r, data, macro, step);
    }
    return r.text();
}

QByteArray part3(const ProjectData& data, const QDateTime& now)
{
    const NetworkSettings& n = data.NetworkSettings;
    Report r;
    r.line(text(952) + ' ');
    // The KNX list is added raw, and the empty line after it ends whatever text precedes it.
    r.append(BuildKnxAddressList(data, now));
    r.line("");
    r.line(kRule);
    r.line("LAN");
    r.line("Factory IP:" + ShownFieldText(n.FactoryIp));
    // 0 means static and 1 DHCP; any other stored value prints "?".
    switch (n.FactoryIpMode) {
    case 0:
        r.line("Factory IPMode:Static IP");
        break;
    case 1:
        r.line("Factory IPMode:DHCP");
        break;
    default:
        r.line("Factory IPMode:?");
        break;
    }
    r.line("Factory Listenport:" + ShownFieldText(n.FactoryPort));
    r.line("Factory Gateway:" + ShownFieldText(n.FactoryGateway));
    r.line("Factory SubnetMask:" + ShownFieldText(n.FactoryMask));
    r.line("Factory Username:" + ShownFieldText(n.FactoryUser));
    // The password stays out of every text the program shows or writes.
    r.line("Factory Password: *****");
    r.line("");
    r.line("Hardware IP:" + ShownFieldText(n.CurrentIp));
    r.line("Hardware MAC:" + ShownFieldText(n.MacAddress));
    r.line("Hardware SerialNr:" + ShownFieldText(n.SerialNo));
    r.line("Hardware Firmware:" + ShownFieldText(n.FirmwareRev));
    return r.text();
}

} // namespace

QByteArray BuildProjectInfo(const ProjectData& data, int part, const QDateTime& now)
{
    switch (part) {
    case 1:
        return part1(data, now);
    case 2:
        return part2(data, now);
    case 3:
        return part3(data, now);
    default:
        return {};
    }
}

QByteArray IndentReportForPrint(QByteArrayView report)
{
    const QByteArray indent(16, ' ');
    QByteArray out = indent;
    out.append(report);
    // Because a CR LF is followed by 16 blanks, a report ending in CR LF gains a final line of
    // just 16 blanks: "A\r\nB\r\n" becomes blanks+"A", blanks+"B", then 16 blanks.
    return out.replace("\r\n", "\r\n" + indent);
}

} // namespace ordel
