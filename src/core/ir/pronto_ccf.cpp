/*
 * Turns a raw hex IR code text into the module's binary code record. ParseProntoCCF checks the
 * column layout and the leading 0000, then derives the carrier from the divisor word. It converts
 * each burst pair from carrier periods to microseconds and folds the pairs into at most eight
 * distinct timing pairs and a symbol pattern. The pause comes from the last pair. CCFToIRCode lays
 * this out as a header of kIrHeaderSize bytes followed by the pattern, and StoreProntoCode adds
 * the slot and size checks before storing. Each failure leaves a user message in errText.
 */
#include "ir/pronto_ccf.h"

#include "ir/ir_code_record.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/text_helpers.h"
#include "text/language_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ordel {
namespace {

// The carrier divisor's numerator: carrier kHz = kCarrierBase / divisor.
constexpr double kCarrierBase = 4145.146;
// The carrier in cycles per microsecond, times the divisor.
constexpr double kPeriodBase = 4.145146;
constexpr double kHighestCarrierKHz = 85.0;
// Counts and times of a Pronto text stay below this word value.
constexpr int kWordLimit = 0x8000;
constexpr int kWordChars = 4;
constexpr int kWordStep = 5; // four digits and a blank
// The pause is stored in one byte of the record.
constexpr int kMaxPause = 255;

QString noDataText() { return QStringLiteral("Keine Daten eingegeben !"); }
QString columnText() { return QStringLiteral("4-er Kolonnen Fehler !\r\nBeispiel : 0000 006E 0001 0009 005B ..."); }
QString noRawText() { return QStringLiteral("keine RAW-Data Kennung !\r\nStart = 0000 ..."); }
QString carrierText() { return QString::fromUtf8("Trägerfrequenz zu hoch !"); }
QString noTimingText() { return QStringLiteral("keine Timingdaten vorhanden !"); }
QString countersText()
{
    return QString::fromUtf8("Datenfehler : \r\nCCF-Datenzähler ergeben inkorrekte Gesamtlänge");
}
QString wordTooLargeText()
{
    return QString::fromUtf8("Wert ab 8000 hex ist zu groß !\r\nValue of 8000 hex or more is too large !");
}
QString tooManyPairsText()
{
    return QString::fromUtf8("Mehr als 8 verschiedene Timing-Paare !\r\nMore than 8 different timing pairs !");
}
QString timeTooLongText()
{
    return QString::fromUtf8("Zeit über 524 ms ist zu lang !\r\nTime above 524 ms is too long !");
}
QString pauseTooLongText()
{
    return QString::fromUtf8("Pause über 255 ms ist zu lang !\r\nPause above 255 ms is too long !");
}

int roundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

// Reads the words of the text by their 1-based character positions.
class WordReader {
public:
    explicit WordReader(QByteArrayView s)
        : s_(s)
    {
    }

    enum class Result { Ok, Missing, NotHex, TooLarge };

    // The four hex digits at the 1-based position p; counts and times must
    // stay below kWordLimit, the carrier divisor may use all 16 bits.
    Result read(qsizetype p, int& value, int limit = kWordLimit) const
    {
        // p is 1-based, so a word is present only when its last digit p - 1 + 3 is inside the
        // text. With 19 characters, p = 16 is read and p = 17 is Missing.
        if (p < 1 || p - 1 + kWordChars > s_.size())
            return Result::Missing;
        int v = 0;
        for (int i = 0; i < kWordChars; ++i) {
            const int digit = hexDigitValue(s_[p - 1 + i]);
            if (digit < 0)
                return Result::NotHex;
            v = v * 16 + digit;
        }
        // The value is stored even when the result is TooLarge.
        value = v;
        return v < limit ? Result::Ok : Result::TooLarge;
    }

private:
    QByteArrayView s_;
};

// The message for a word that could not be read; missingText for a word
// beyond the end of the text.
QString wordFailureText(WordReader::Result r, const QString& missingText)
{
    switch (r) {
    case WordReader::Result::Missing:
        return missingText;
    case WordReader::Result::NotHex:
        return columnText();
    case WordReader::Result::TooLarge:
        return wordTooLargeText();
    case WordReader::Result::Ok:
        break;
    }
    return {};
}

bool fail(QString& errText, const QString& text)
{
    errText = text;
    return false;
}

// Writes a table of eight times as 8-microsecond units at offset.
bool putTimes(QByteArray& header, int offset, const std::array<int32_t, 8>& times)
{
    for (int c = 0; c < kIrTimingPairs; ++c) {
        const std::optional<uint16_t> units = irTimeUnits(times[static_cast<std::size_t>(c)]);
        if (!units)
            return false;
        header[offset + 2 * c] = static_cast<char>(*units & 0xFF);
        header[offset + 2 * c + 1] = static_cast<char>(*units >> 8);
    }
    return true;
}

} // namespace

bool ParseProntoCCF(QByteArrayView text, CcfWork& work, QString& errText)
{
    errText.clear();
    QByteArray s = text.toByteArray();
    // start becomes the 1-based position of the first '0', or 0 when there is none.
    qsizetype start = s.indexOf('0') + 1;
    // When the first '0' is not the first character, only leading blanks are stripped and start is
    // reset to 1. For "AB 0000" nothing is stripped, so the 0000 check below sees "AB 0" and
    // refuses the text.
    if (start > 1) {
        qsizetype lead = 0;
        while (lead < s.size() && s.at(lead) == ' ')
            ++lead;
        s = s.mid(lead);
        start = 1;
    }
    // A blank or empty text reports no data before the missing-0000 check can run.
    if (trimBlanks(s).isEmpty())
        return fail(errText, noDataText());
    if (start == 0)
        return fail(errText, noRawText());

    // Each fifth character, the one after each four-digit word, must be a blank. For "0000 006D"
    // this checks index 4. A text that ends right after a word passes.
    for (qsizetype p = start - 1 + kWordStep; p < s.size(); p += kWordStep)
        if (s.at(p - 1) != ' ')
            return fail(errText, columnText());

    if (s.mid(start - 1, kWordChars) != "0000")
        return fail(errText, noRawText());

    // work is reset only once the layout checks have passed.
    work = CcfWork{};
    const WordReader words(s);

    int divisor = 0;
    // The divisor is the second word, at position 6. The 0x10000 limit lets it use all 16 bits,
    // and a text too short to hold it reports missing timing data.
    if (const auto r = words.read(start + 5, divisor, 0x10000); r != WordReader::Result::Ok)
        return fail(errText, wordFailureText(r, noTimingText()));
    // This refuses any divisor below 4145.146 / 85 ≈ 48.77, so 48 and less fail. Divisor 0x6D =
    // 109 gives 38.03, stored as 38 kHz.
    if (kCarrierBase / kHighestCarrierKHz > divisor)
        return fail(errText, carrierText());
    work.CarrierKHz = roundHalfEven(kCarrierBase / divisor);
    // The length of one carrier cycle: divisor / 4.145146, about 26.30 µs for divisor 109.
    const double period = 1.0 / (kPeriodBase / divisor); // microseconds

    // The pair count comes from the text length (size / 10 - 2), not from the counters. The
    // 39-character example "0000 006D 0000 0002 0010 0020 0010 0400" gives 1.9, rounded to 2,
    // which must then equal once + repeat.
    const int n = roundHalfEven(static_cast<double>(s.size()) / 5.0 / 2.0 - 2.0);
    int once = 0;
    int repeat = 0;
    if (const auto r = words.read(start + 10, once); r != WordReader::Result::Ok)
        return fail(errText, wordFailureText(r, noTimingText()));
    if (const auto r = words.read(start + 15, repeat); r != WordReader::Result::Ok)
        return fail(errText, wordFailureText(r, noTimingText()));
    // A non-empty once sequence selects mode 3, the pattern with a lead-in pair. Repeats is always
    // 1.
    work.Mode = once > 0 ? 3 : 0;
    work.Repeats = 1;
    if (n < 1)
        return fail(errText, noTimingText());
    if (n != once + repeat)
        return fail(errText, countersText());

    work.Pairs.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Pair i's on word is at start + 20 + 10i and its off word follows 5 characters later. A
        // missing word here reports a counter error.
        const qsizetype p = start + 20 + 10 * static_cast<qsizetype>(i);
        int on = 0;
        int off = 0;
        if (const auto r = words.read(p, on); r != WordReader::Result::Ok)
            return fail(errText, wordFailureText(r, countersText()));
        if (const auto r = words.read(p + 5, off); r != WordReader::Result::Ok)
            return fail(errText, wordFailureText(r, countersText()));
        // Example with divisor 109: 0x0010 = 16 periods × 26.30 µs = 420.8, stored as 421 µs.
        work.Pairs.append({roundHalfEven(on * period), roundHalfEven(off * period)});
    }

    // Distinct pairs in order of first appearance; only filled entries are
    // searched, so a pair of zero times gets an entry of its own.
    QList<int> entries;
    entries.reserve(n);
    int last = -1;
    for (const CcfPair& pair : work.Pairs) {
        int found = -1;
        for (int u = 0; u <= last; ++u) {
            if (work.OnTime[static_cast<std::size_t>(u)] == pair.on
                && work.OffTime[static_cast<std::size_t>(u)] == pair.off) {
                found = u;
                break;
            }
        }
        if (found < 0) {
            // A ninth distinct pair is refused; repeats of the eight known pairs are still
            // accepted.
            if (last + 1 >= kIrTimingPairs)
                return fail(errText, tooManyPairsText());
            found = ++last;
            work.OnTime[static_cast<std::size_t>(found)] = pair.on;
            work.OffTime[static_cast<std::size_t>(found)] = pair.off;
        }
        entries.append(found);
    }
    work.PairCount = last + 1;

    QByteArray pattern;
    pattern.reserve(n);
    // In mode 3 the first pair becomes 'S' and each later entry is written one lower, so entry 1
    // gives '0'. In mode 0 each symbol is the entry digit itself, '0' to '7'.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (work.Mode == 3)
            pattern.append(i == 0 ? 'S' : static_cast<char>('0' + entries[i] - 1));
        else
            pattern.append(static_cast<char>('0' + entries[i]));
    }

    // The pause after the code is the off time of the last burst pair. When
    // no other burst uses that pair's entry, the pause replaces its off time.
    const int lastEntry = entries.back();
    // Example: an off word of 0x0400 at divisor 109 is about 26927 µs, so the pause is 27 ms.
    work.PauseMs = roundHalfEven(work.Pairs.back().off / 1000.0);
    if (entries.count(lastEntry) == 1)
        work.OffTime[static_cast<std::size_t>(lastEntry)] = 0;

    // A pattern longer than 200 symbols loses its tail without any message.
    work.Pattern = pattern.left(kCcfMaxPatternSymbols);
    return true;
}

QByteArray CCFToIRCode(QByteArrayView text, QString& errText)
{
    CcfWork work;
    if (!ParseProntoCCF(text, work, errText))
        return {};
    // The header starts zeroed, so every byte not set below is 0.
    QByteArray record(kIrHeaderSize, '\0');
    record[kIrFixedOffset] = 6;
    record[kIrFixedOffset + 1] = 0;
    record[kIrFixedOffset + 2] = static_cast<char>(0xFF);
    record[kIrFixedOffset + 3] = static_cast<char>(0xFF);
    record[kIrCarrierOffset] = static_cast<char>(work.CarrierKHz);
    record[kIrModeOffset] = static_cast<char>(work.Mode);
    // The off-time table is written before the on-time table. A time that irTimeUnits cannot
    // express stops the conversion with the time-too-long message.
    if (!putTimes(record, kIrOffTimeOffset, work.OffTime) || !putTimes(record, kIrOnTimeOffset, work.OnTime)) {
        errText = timeTooLongText();
        return {};
    }
    // The pause check follows the time tables, so a text failing both reports only the times.
    if (work.PauseMs > kMaxPause) {
        errText = pauseTooLongText();
        return {};
    }
    record[kIrPairCountOffset] = static_cast<char>(work.PairCount);
    record[kIrRepeatsOffset] = static_cast<char>(work.Repeats);
    record[kIrPauseOffset] = static_cast<char>(work.PauseMs);
    record += work.Pattern;
    // Both lengths are written only after the pattern is appended, and each is cast to one byte.
    // The checksum is set after every other byte is in place.
    record[kIrTotalLengthOffset] = static_cast<char>(record.size());
    record[kIrTriggerLengthOffset] = static_cast<char>(record.size() - kIrHeaderSize);
    setIrRecordChecksum(record);
    return record;
}

// Converts to upper case before filtering, so lower-case a-f survive as A-F. Every other
// character, tabs included, is dropped.
QString FilterCcfInput(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const QChar u = c.toUpper();
        const char16_t v = u.unicode();
        if (v == '\r' || v == '\n' || v == ' ' || (v >= '0' && v <= '9') || (v >= 'A' && v <= 'F'))
            out.append(u);
    }
    return out;
}

bool StoreProntoCode(ProjectData& data, int slot, QByteArrayView text, QString& errText)
{
    errText.clear();
    // The slot is checked before any parsing, so an out-of-range slot returns with errText empty.
    if (slot < 0 || slot >= kIrSlotCount)
        return false;
    const QByteArray code = CCFToIRCode(text, errText);
    if (code.isEmpty())
        return false;
    if (code.size() > kIrCodeBytes) {
        errText = LanguageText(900) + QStringLiteral(" !");
        return false;
    }
    SetIRCodeBytes(data, slot, code);
    // Learn mode 0 marks the slot as holding a converted code.
    data.IrCodeSlot[static_cast<std::size_t>(slot)].LearnMode = 0;
    return true;
}

} // namespace ordel
