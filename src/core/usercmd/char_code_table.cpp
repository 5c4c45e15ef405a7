/*
 * Builds the character code picker's entries: each code in upper-case hex, followed by a name from
 * a space-separated list for codes 0-31 or by the code's own byte otherwise.
 */
#include "usercmd/char_code_table.h"
#include "link/command_args.h"

#include <QList>

namespace ordel {
namespace {

// Written as the picker has always shown them.
constexpr char kControlCodeNames[] = "NUL COH SIX EIX EOI ENQ ASK BEL BS HI LF VI FF CR SO SI "
                                     "SLE CS1 DC2 DC3 DC4 NAK SYN EIB CAN EM SIB ESC FS GS RS US ";

const QList<QByteArray>& names()
{
    // The trailing blank adds a 33rd empty piece to the split, so at(31) still finds the last
    // name.
    static const QList<QByteArray> list = QByteArray(kControlCodeNames).split(' ');
    return list;
}

} // namespace

QByteArray controlCodeName(int code)
{
    return (code >= 0 && code < 32) ? names().at(code) : QByteArray();
}

QByteArray charCodeEntryText(int code)
{
    if (code < 0 || code > 255)
        return {};
    // For example, 65 gives "41 A" and 255 gives "FF" followed by its byte.
    QByteArray text = QByteArray::number(code, 16).toUpper() + ' ';
    if (code < 32)
        return text + controlCodeName(code);
    return text + static_cast<char>(code);
}

QByteArray charCodeHexPair(int code)
{
    // Only the low eight bits reach Hex2, so 256 and 0 give the same pair.
    return Hex2(static_cast<uint8_t>(code & 0xFF));
}

} // namespace ordel
