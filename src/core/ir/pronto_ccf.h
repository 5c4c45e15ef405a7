#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace ordel {

struct ProjectData;

// Pronto raw hex codes ("0000 006D 0000 0002 0010 0020 0010 0400"): words of
// four hex digits separated by one blank: 0000 (the raw form), the carrier
// divisor, the number of burst pairs of the once and of the repeat sequence,
// then one on word and one off word per burst pair, counted in carrier
// periods. Both sequences are taken as one.

struct CcfPair {
    int32_t on = 0;  // microseconds
    int32_t off = 0; // microseconds
};

// What the parser works out of a text.
struct CcfWork {
    int32_t CarrierKHz = 0;
    int32_t Repeats = 0;
    int32_t PauseMs = 0;
    int32_t PairCount = 0;
    // The distinct burst pairs in order of first appearance, microseconds.
    std::array<int32_t, 8> OnTime{};
    std::array<int32_t, 8> OffTime{};
    // One symbol per burst pair, at most 200.
    QByteArray Pattern;
    // 0 plain pattern, 3 pattern with a lead-in pair.
    int32_t Mode = 0;
    // Every burst pair of the text, in text order.
    QList<CcfPair> Pairs;
};

inline constexpr int kCcfMaxPatternSymbols = 200;

// Checks text and works out carrier, distinct timing pairs, pattern and
// pause. On false, work is undefined and errText tells the user why; on
// true errText is empty.
bool ParseProntoCCF(QByteArrayView text, CcfWork& work, QString& errText);

// The IR code record for text; empty with errText set when the text is
// refused or its times or pause do not fit the record.
QByteArray CCFToIRCode(QByteArrayView text, QString& errText);

// The entry filter of the Pronto text box: upper case, and only CR, LF,
// blank, 0-9 and A-F kept.
QString FilterCcfInput(const QString& text);

// Converts text and stores the record in slot 0-95 as a converted code
// (learn mode 0). False when the text is refused (errText says why) or the
// record is longer than a slot holds (errText: the "too long" message); the
// slot is then unchanged. A slot outside 0-95 gives false with an empty
// errText.
bool StoreProntoCode(ProjectData& data, int slot, QByteArrayView text, QString& errText);

} // namespace ordel
