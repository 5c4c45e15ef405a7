#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace ordel {

struct ProjectData;

// The decoded view of one IR code slot, as the info window shows it. Numbers
// are decimal without padding unless noted; texts are byte texts.
struct IrCodeInfo {
    QString index;            // slot number 1-96
    QByteArray modelText;     // without leading and trailing blanks
    QByteArray functionText;  // likewise
    bool hasCode = false;     // false: nothing below is filled
    QString carrier;          // kHz
    QString mode;             // hex, upper case, no leading zero
    bool repeatsShown = true; // false: the repeat count and its caption are hidden
    QString repeats;
    QString sendString;       // the whole record, compact hex
    QString totalLength;
    QString triggerLength;
    bool timingShown = false; // false: pause, pairs, trigger string and times stay empty
    QString pause;            // ms
    QString pairCount;
    QString triggerString;    // bytes from 6 on, compact hex
    std::array<QString, 8> pauses; // off times, microseconds
    std::array<QString, 8> pulses; // on times, microseconds
};

// The view of slot 0-95; for any other slot only the number is filled. A
// stored length above 230 is read as 230.
IrCodeInfo ShowIrCodeInfo(const ProjectData& data, int slot);

} // namespace ordel
