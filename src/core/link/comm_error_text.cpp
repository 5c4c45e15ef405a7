/*
 * Turns line-error flags into CR LF-separated texts. CommError serves failure messages and adds a
 * heading; CommErrorFlagsText serves the test terminal and gives one line per set bit, in the
 * fixed order of its table.
 */
#include "link/comm_error_text.h"

#include "link/line_errors.h"

namespace ordel {

QString CommError(bool parityError, bool frameError, bool breakDetected)
{
    QString lines;
    if (parityError)
        lines += QStringLiteral("Receive Parity Error\r\n");
    if (frameError)
        lines += QStringLiteral("Frame Error\r\n");
    if (breakDetected)
        lines += QStringLiteral("Break Detected\r\n");
    // With no flag set, no heading is added and the result stays empty.
    if (lines.isEmpty())
        return lines;
    return QStringLiteral("COMError:\r\n") + lines;
}

QString CommErrorFlagsText(uint32_t errorBits)
{
    struct Line {
        uint32_t bit;
        const char* text;
    };
    static constexpr Line kLines[] = {
        {LineError::RxQueueFull, "SYSTEM:Receive Queue Full Error"},
        {LineError::RxOverrun, "SYSTEM:Receive Overrun Error"},
        {LineError::RxParity, "SYSTEM:Receive Parity Error"},
        {LineError::Frame, "SYSTEM:Frame Error (Correct Baudrate ?)"},
        {LineError::Break, "SYSTEM:Break Detected"},
        {LineError::TxQueueFull, "SYSTEM:Transmit Queue Full"},
    };
    QString out;
    // The lines follow the table's order, not the order of the bits. For example, Break and Frame
    // bits give the Frame line first, then the Break line.
    for (const Line& l : kLines)
        if (errorBits & l.bit)
            out += QLatin1String(l.text) + QStringLiteral("\r\n");
    return out;
}

} // namespace ordel
