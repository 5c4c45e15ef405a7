/*
 * Builds a CR LF text that lists the KNX group addresses assigned by the project's value tables.
 * It has one section each for the IR outputs, the COM ports, the digital outputs and the macros.
 * ListWriter derives the "main/middle/" prefix from GroupHigh once. For each entry it appends the
 * sub-address of a block, the value in decimal and hex, and the ending chosen by the caller.
 * CheckKnxValues and HasBusAddresses are independent checks that read the same project data.
 */
#include "model/knx_address_list.h"

#include "base/cp1252.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/text_helpers.h"

#include <QLocale>

namespace ordel {
namespace {

// An entry of 255 makes the tables fail CheckKnxValues.
bool anyInvalid(const auto& values)
{
    for (uint8_t v : values)
        if (v == 255)
            return true;
    return false;
}

class ListWriter {
public:
    explicit ListWriter(const KnxValueTables& t)
        : tables_(t)
    {
        // With GroupHigh 43, middle is 43 & 7 = 3 and (43 - 3) / 8 = 5, giving the prefix "05/3/".
        const int group = t.GroupHigh;
        const int middle = group & 7;
        prefix_ = QByteArray::number((group - middle) / 8).rightJustified(2, '0') + '/' +
                  QByteArray::number(middle) + '/';
    }

    void line(QByteArrayView text)
    {
        out_.append(text);
        out_.append("\r\n");
    }

    // Group address of block b, "Wert = ", the value and its hex digits,
    // then the ending.
    void address(int block, uint8_t value, QByteArrayView ending)
    {
        QByteArray l = prefix_;
        // Block picks the sub-address: 0–3 for IR outputs, 4–5 for COM ports, 6–9 for digital
        // outputs and 10 for macros, so SubAddr is read up to index 10.
        l += QByteArray::number(tables_.SubAddr[static_cast<std::size_t>(block)]).rightJustified(3, '0');
        l += " Wert = ";
        l += QByteArray::number(value).rightJustified(3, ' ');
        l += "  [0x";
        // With sub-address 1 and value 10, the line starts "05/3/001 Wert =  10  [0x0A", and each
        // ending supplies the closing "]".
        l += QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
        l += ending;
        line(l);
    }

    QByteArray text() const { return out_; }

private:
    const KnxValueTables& tables_;
    QByteArray prefix_;
    QByteArray out_;
};

} // namespace

bool CheckKnxValues(const ProjectData& data)
{
    const KnxValueTables& t = data.KnxValueTables;
    // A GroupHigh of 0 or 255 counts as unset, and the whole table is then rejected.
    if (t.GroupHigh == 0 || t.GroupHigh == 255)
        return false;
    for (const auto& output : t.IrValue)
        if (anyInvalid(output))
            return false;
    for (const auto& port : t.ComValue)
        if (anyInvalid(port))
            return false;
    for (const auto& output : t.DoValue)
        if (anyInvalid(output))
            return false;
    return !anyInvalid(t.MacroValue) && !anyInvalid(t.SubAddr);
}

bool HasBusAddresses(const ProjectData& data)
{
    const PendrelSettings& p = data.PendrelSettings;
    // True only when the bus address is set and at least one function entry is neither 0 nor 255.
    if (p.BusAddress == 0 || p.BusAddress == 255)
        return false;
    for (uint8_t f : p.BusFunc)
        if (f != 0 && f != 255)
            return true;
    return false;
}

QByteArray BuildKnxAddressList(const ProjectData& data, const QDateTime& now)
{
    const KnxValueTables& t = data.KnxValueTables;
    ListWriter w(t);

    const QLocale locale = QLocale::system();
    w.line("TALVERO Dalvo EIB/KNX Adressen " +
           toCp1252(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                    locale.toString(now.time(), QLocale::LongFormat)));
    w.line("(Alle Werte 8Bit)");

    for (int n = 1; n <= 4; ++n) {
        const QByteArray num = QByteArray::number(n);
        w.line("");
        w.line("IR Output " + num);
        // Each output starts with the fixed value 255, which the line's text names as the repeat
        // stop.
        w.address(n - 1, 255, "]IR Out " + num + " Repeat stop");
        for (int k = 0; k < kIrSlotCount; ++k) {
            const IrCodeSlot& slot = data.IrCodeSlot[static_cast<std::size_t>(k)];
            // Slots with a blank function text are left out of every output's list.
            if (IsBlankOrNul(slot.FunctionText))
                continue;
            QByteArray ending = "]  IRCode" + QByteArray::number(k + 1) + ' ' + trimBlanks(slot.ModelText.raw()) +
                                ' ' + trimBlanks(slot.FunctionText.raw());
            if (slot.Repeat != 0)
                ending += " [Repeat]";
            w.address(n - 1, t.IrValue[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)], ending);
        }
    }

    const UserCommand& uc = data.UserCommand;
    for (int p = 0; p < 2; ++p) {
        const QByteArray port = "Com" + QByteArray::number(p + 1);
        const auto& enable = p == 0 ? uc.Com1Enable : uc.Com2Enable;
        w.line("");
        w.line(port.toUpper());
        for (int k = 0; k < kUserCommandCount; ++k) {
            const auto i = static_cast<std::size_t>(k);
            // Commands without hex data are skipped, but disabled ones are still listed with a
            // warning so their value stays visible.
            if (uc.HexLength[i] <= 0)
                continue;
            const uint8_t value = t.ComValue[static_cast<std::size_t>(p)][i];
            if (enable[i] != kTrue) {
                w.address(4 + p, value, "] KEINE AUSGABE !!!");
                continue;
            }
            // Without a description, the command's hex data is shown as text, with zero bytes as
            // "|".
            const QByteArray shown = IsBlankOrNul(uc.Description[i])
                                         ? trimBlanks(HexToAscii(uc.HexData[i].raw(), true))
                                         : uc.Description[i].raw();
            w.address(4 + p, value, "]  " + port + " Usrcode" + QByteArray::number(k + 1) + ' ' + shown);
        }
    }

    for (int n = 1; n <= 4; ++n) {
        const auto& values = t.DoValue[static_cast<std::size_t>(n - 1)];
        w.line("");
        w.line("Digital " + QByteArray::number(n));
        // Only this ending contains a non-ASCII letter, so only this one goes through toCp1252;
        // the others are plain bytes already.
        w.address(5 + n, values[0], toCp1252(QStringLiteral("] Kontakt öffnen (low)")));
        w.address(5 + n, values[1], "] Kontakt schliessen (high)");
        w.address(5 + n, values[2], "] Kontakt wegseln (toggle)");
    }

    w.line("");
    w.line("Macro 1-32");
    // The fixed value 255 comes first, listed as the macro abort.
    w.address(10, 255, "]Makro abbrechen (Notfall stopp)");
    for (int k = 0; k < kMacroCount; ++k)
        w.address(10, t.MacroValue[static_cast<std::size_t>(k)],
                  "]  Macro" + QByteArray::number(k + 1) + ' ' +
                      trimBlanks(data.MacroRecord[static_cast<std::size_t>(k)].Name.raw()));
    return w.text();
}

} // namespace ordel
