/*
 * Exports the user commands as semicolon-separated text and imports chosen lines back. The import
 * runs in steps. checkUserCommandCsv tests the file and csvImportBuffer drops every LF.
 * offeredCsvLines splits at CR and keeps the lines whose field 2 is hex, and csvImportEntryText
 * formats them for a list. importUserCommands then writes the chosen ones from an insert position
 * on. Every chosen line passes prepare before anything is written, so one refused line leaves all
 * commands unchanged.
 */
#include "usercmd/user_command_csv.h"

#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/text_helpers.h"
#include "usercmd/user_command_check.h"
#include "usercmd/user_command_row.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace ordel {
namespace {

constexpr char kCrLf[] = "\r\n";

// The text cut or blank-filled to n characters.
QByteArray fitted(QByteArrayView text, qsizetype n)
{
    // Longer text is cut, shorter text is padded with blanks: "Lamp" fitted to 3 gives "Lam", to 6
    // gives "Lamp  ".
    QByteArray out = text.first(std::min(n, text.size())).toByteArray();
    out.append(n - out.size(), ' ');
    return out;
}

bool ignoredInNumber(char c)
{
    // Blanks, TABs and LFs between digits are skipped, so "1 2" reads as 12.
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A chosen line made ready to be written.
struct PreparedLine {
    const CsvImportLine* line = nullptr;
    QByteArray hex;
    uint8_t lockTime = 0;
};

// The line as it is to be written, or the reason it cannot be.
std::optional<PreparedLine> prepare(const CsvImportLine& line, QString* refusal)
{
    PreparedLine p;
    p.line = &line;
    // The length checks count the filtered digits, two per byte.
    p.hex = FilterHexChars(trimBlanks(line.hexText), true);
    if (p.hex.size() > 2 * kUserCommandMaxBytes) {
        *refusal = csvLineTooLongText(line.lineNumber);
        return std::nullopt;
    }
    if (p.hex.size() % 2 != 0) {
        *refusal = csvLineOddDigitsText(line.lineNumber);
        return std::nullopt;
    }
    const double value = csvLeadingNumber(line.lockText);
    const double seconds = std::nearbyint(value);
    // Negated so that a NaN, which fails every comparison, is refused too; under the default
    // rounding mode a half rounds to even, so 2.5 gives 2.
    if (!(seconds <= kUserCommandMaxLockTime)) {
        *refusal = csvLineLockTimeText(line.lineNumber, value);
        return std::nullopt;
    }
    // A negative lock time is stored as 0.
    p.lockTime = seconds < 0 ? 0 : static_cast<uint8_t>(seconds);
    return p;
}

} // namespace

QByteArray userCommandCsvText(const UserCommand& uc)
{
    // A header line, then one line per command numbered from 1: number;description;hex;lock time,
    // each ending CR LF.
    QByteArray out = QByteArray(kUserCommandCsvHeader) + kCrLf;
    for (int k = 0; k < kUserCommandCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        QByteArray description = ShownFieldText(uc.Description[i]);
        // A semicolon in a description would split its field on import, so it is written as a
        // comma.
        description.replace(';', ',');
        out += QByteArray::number(k + 1) + ';' + description + ';' + ShownFieldText(uc.HexData[i]) + ';' +
               QByteArray::number(uc.LockTime[i]) + kCrLf;
    }
    return out;
}

CsvFileCheck checkUserCommandCsv(QByteArrayView fileText)
{
    // The first failing check decides, so an empty file is Empty rather than UnknownFormat.
    if (fileText.isEmpty())
        return CsvFileCheck::Empty;
    if (!fileText.startsWith(QByteArrayView(kUserCommandCsvMagic)))
        return CsvFileCheck::UnknownFormat;
    if (!fileText.contains(';'))
        return CsvFileCheck::NoSemicolon;
    if (!fileText.contains('\r'))
        return CsvFileCheck::NoCr;
    return CsvFileCheck::Fine;
}

// Empty and Fine give 0, which lies outside the message numbers 900-1300.
int csvFileCheckMessage(CsvFileCheck check)
{
    switch (check) {
    case CsvFileCheck::UnknownFormat:
        return 1201;
    case CsvFileCheck::NoSemicolon:
        return 1202;
    case CsvFileCheck::NoCr:
        return 1203;
    case CsvFileCheck::Fine:
    case CsvFileCheck::Empty:
        break;
    }
    return 0;
}

QByteArray csvImportBuffer(QByteArrayView fileText)
{
    QByteArray out = fileText.toByteArray();
    // Without LFs, CR is the only line end that offeredCsvLines splits on; an LF inside a field is
    // lost as well.
    out.replace('\n', QByteArrayView());
    return out;
}

QByteArray GetCsvField(QByteArrayView line, int n)
{
    // A line without a semicolon gives the empty text even for field 0.
    if (line.isEmpty() || !line.contains(';') || n < 0)
        return {};
    // Quotes do not protect a semicolon; every double quote is removed from the field afterwards.
    const QList<QByteArray> pieces = line.toByteArray().split(';');
    if (n >= pieces.size())
        return {};
    QByteArray field = pieces[n];
    field.replace('"', QByteArrayView());
    return field;
}

QList<CsvImportLine> offeredCsvLines(QByteArrayView buffer)
{
    QList<CsvImportLine> out;
    // The appended CR ends the last line; lines are numbered from 1 over the whole buffer, header
    // included.
    const QList<QByteArray> lines = (buffer.toByteArray() + '\r').split('\r');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        // Blank lines and lines whose trimmed field 2 fails IsHexText are passed over but keep
        // their place in the numbering.
        if (trimBlanks(line).isEmpty() || !IsHexText(trimBlanks(GetCsvField(line, 2))))
            continue;
        out.append({int(i + 1), GetCsvField(line, 1), GetCsvField(line, 2), GetCsvField(line, 3)});
    }
    return out;
}

QByteArray csvImportEntryText(const CsvImportLine& line)
{
    // Field 1 is shown twice, fitted to 3 and to 30 characters; only the first three characters of
    // the lock time are shown.
    return fitted(line.description, 3) + ' ' + fitted(line.description, 30) + ' ' +
           HexToAscii(line.hexText, true) + ' ' + line.lockText.left(3);
}

double csvLeadingNumber(QByteArrayView text)
{
    QByteArray number;
    qsizetype i = 0;
    const auto skipIgnored = [&] {
        while (i < text.size() && ignoredInNumber(text[i]))
            ++i;
    };
    const auto takeDigits = [&] {
        bool any = false;
        for (skipIgnored(); i < text.size() && isDigit(text[i]); skipIgnored()) {
            number.append(text[i++]);
            any = true;
        }
        return any;
    };
    skipIgnored();
    // A sign is taken only as the first character after the leading blanks.
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        number.append(text[i++]);
    bool digits = takeDigits();
    if (i < text.size() && text[i] == '.') {
        number.append(text[i++]);
        // A point counts with digits on either side: "." alone gives 0, ".5" gives 0.5.
        digits = takeDigits() || digits;
    }
    // No digits at all, as in "abc" or "-", gives 0.
    if (!digits)
        return 0;
    // D and d are read like E, so "1.5D2" gives 150; a letter without exponent digits, as in "3e",
    // is ignored and gives 3.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        QByteArray exponent = "e";
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+'))
            exponent.append(text[j++]);
        const qsizetype firstDigit = j;
        while (j < text.size() && isDigit(text[j]))
            exponent.append(text[j++]);
        if (j > firstDigit)
            number += exponent;
    }
    double value = 0;
    const char* first = number.constData();
    const char* last = first + number.size();
    // std::from_chars does not accept a leading plus, so it is stepped over.
    if (*first == '+')
        ++first;
    const std::errc error = std::from_chars(first, last, value).ec;
    if (error == std::errc::result_out_of_range) {
        // Too large for a number: no limit lets it pass. Too small: 0.
        if (number.contains("e-"))
            return 0;
        return number.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
    }
    // Any other parse failure gives 0.
    return error == std::errc() ? value : 0;
}

CsvImportResult importUserCommands(UserCommand& uc, int insertIndex, const QList<CsvImportLine>& chosen)
{
    CsvImportResult result;
    // An insert position outside the commands writes nothing and leaves refusal empty.
    if (insertIndex < 0 || insertIndex >= kUserCommandCount)
        return result;
    QList<PreparedLine> lines;
    for (const CsvImportLine& line : chosen) {
        // Lines past the last command are dropped without a message; five lines inserted at the
        // second-to-last command write two.
        if (insertIndex + lines.size() >= kUserCommandCount)
            break;
        std::optional<PreparedLine> p = prepare(line, &result.refusal);
        // The first refused line ends the import before anything is written, with its message in
        // refusal.
        if (!p)
            return result;
        lines.append(*p);
    }
    int k = insertIndex;
    for (const PreparedLine& p : lines)
        storeUserCommandBytes(uc, k++, p.line->description, p.hex, p.lockTime);
    // False when no line was chosen or none fitted.
    result.written = !lines.isEmpty();
    return result;
}

} // namespace ordel
