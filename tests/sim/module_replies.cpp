/*
 * Builds the emulated module's text replies from a ModuleState, each returned as a QByteArray that
 * ends in CR LF. A few local helpers do the number formatting: two upper-case hex digits per byte,
 * hex runs over fixed arrays, three-digit decimals, and a CRC-8 over one 256-byte memory page. The
 * reply functions only read the state; the caller picks the page numbers, the damaged page and the
 * write checksum and passes them in.
 */
#include "sim/module_replies.h"

#include "model/crc1632.h"

namespace ordel::sim {
namespace {

// A uint8_t never needs more than two digits, so padding is all this has to do: 0x0A becomes "a",
// then "A", then "0A".
QByteArray hex2(uint8_t v)
{
    return QByteArray::number(v, 16).toUpper().rightJustified(2, '0');
}

template <std::size_t N>
QByteArray hexBytes(const std::array<uint8_t, N>& a)
{
    QByteArray out;
    for (uint8_t b : a)
        out += hex2(b);
    return out;
}

// rightJustified pads but does not cut, so 7 gives "007" while 1234 stays four digits.
QByteArray dec3(int v)
{
    return QByteArray::number(v).rightJustified(3, '0');
}

// Page p covers bytes p*256 to p*256+255; with 32768 bytes of memory, only pages 0-127 stay inside
// the array, and the caller must keep within them.
uint8_t pageCrc(const ModuleState& s, int page)
{
    return CRC1632::CRC8(QByteArrayView(reinterpret_cast<const char*>(s.memory.data()) + page * 256, 256));
}

} // namespace

QByteArray versionReply(const ModuleState& s)
{
    // version % 100 keeps the last two digits: 6 and 106 both give "06".
    QByteArray r = s.model + " Module  V " + QByteArray::number(s.version % 100).rightJustified(2, '0');
    if (s.customerVariant)
        r += " I";
    return r + "\r\n";
}

QByteArray infoReply(const ModuleState& s)
{
    QByteArray r = s.model + " Module  V " + QByteArray::number(s.version % 100).rightJustified(2, '0') + "\r\n";
    r += "PC port: COM" + QByteArray::number(s.pcPort) + "\r\n";
    r += "CF" + hexBytes(s.comLockTime) + "\r\n";
    r += QByteArray("US") + s.ports[0].baud + s.ports[0].parity + s.ports[1].baud + s.ports[1].parity + "\r\n";
    r += "EO" + s.echoFlags + "\r\n";
    r += "RC" + s.rcFlags + "\r\n";
    r += "RF" + s.interlock + hexBytes(s.doLockTime) + "\r\n";
    r += "IF" + hexBytes(s.irLockTime) + "\r\n";
    r += "MC" + hexBytes(s.macroCrc) + "\r\n";
    r += "EIBPhy=" + dec3(s.physAddr[0]) + ' ' + dec3(s.physAddr[1]) + "\r\n";
    r += "EIBGrp=" + dec3(s.groupHigh) + "\r\n";
    r += "EIBNew" + hexBytes(s.subAddr) + "\r\n";
    QByteArray rel;
    for (const auto& v : s.doValue)
        rel += hex2(v[0]) + hex2(v[1]) + hex2(v[2]);
    r += "EIBRel" + rel + "\r\n";
    const ModuleNetworkFactory& n = s.network;
    // Truncating leftJustified pads each field with spaces to its width and cuts anything longer,
    // so the columns keep fixed positions; the port "6001" fills its 4 characters exactly.
    r += "LAN" + n.ip.leftJustified(15, ' ', true) + ' ' + n.mask.leftJustified(15, ' ', true) + ' ' +
         n.gateway.leftJustified(15, ' ', true) + ' ' + n.port.leftJustified(4, ' ', true) + ' ' + n.mode + ' ' +
         n.user + ' ' + n.password + "\r\n";
    r += "IB" + s.i2cFlags + "\r\n";
    r += "FD" + s.firmwareDate + "\r\n";
    // The cast makes the -1 "no serial" value print as FFFFFFFF; the default 0x0012D687 prints as
    // "0012D687".
    r += "HS" + QByteArray::number(static_cast<uint32_t>(s.hardwareSerial), 16).toUpper().rightJustified(8, '0') + "\r\n";
    if (s.customerVariant) {
        r += "MF" + hexBytes(s.customer.busFunc) + "\r\n";
        r += "MD" + hexBytes(s.customer.busData1) + "\r\n";
        r += "MP" + hex2(s.customer.powerOnStatus) + "\r\n";
    }
    if (s.supportsProgMode)
        r += s.progMode ? "PM01\r\n" : "PM00\r\n";
    return r;
}

QByteArray dumpReply(const ModuleState& s, int page, int namedPage)
{
    // The header shows namedPage while the bytes come from page, so the two can differ.
    QByteArray r = hex2(static_cast<uint8_t>(namedPage)) + " DUMP";
    for (int row = 0; row < 16; ++row) {
        // Row labels run "00:" to "F0:", one per 16 bytes.
        r += "\r\n" + QByteArray::number(row, 16).toUpper() + "0: ";
        for (int i = 0; i < 16; ++i)
            r += hex2(s.memory[static_cast<std::size_t>(page * 256 + row * 16 + i)]);
    }
    return r + "\r\n";
}

QByteArray pageCrcList(const ModuleState& s, int damagedPage)
{
    QByteArray r = "CRC8\r\n";
    for (int line = 0; line < 8; ++line) {
        for (int i = 0; i < 16; ++i) {
            const int page = line * 16 + i;
            if (i > 0)
                r += ' ';
            // XOR with 0x01 always changes the reported checksum of that one page; the default -1
            // matches no page, so every value is correct.
            const uint8_t damage = page == damagedPage ? 0x01 : 0x00;
            r += hex2(static_cast<uint8_t>(page)) + hex2(static_cast<uint8_t>(pageCrc(s, page) ^ damage));
        }
        r += "\r\n";
    }
    return r + "OK\r\n";
}

QByteArray writeEcho(int page, int offset, uint8_t crc)
{
    return hex2(static_cast<uint8_t>(page)) + hex2(static_cast<uint8_t>(offset)) + ' ' + hex2(crc) + " OK\r\n";
}

QByteArray busStatusReply(const ModuleState& s)
{
    const ModuleCustomerState& c = s.customer;
    // runStates is padded with '0' or cut to exactly 32 characters.
    QByteArray r = "PXM" + c.runStates.leftJustified(32, '0', true) + hex2(c.busAddress) + hex2(c.vga) + hex2(c.hdmi);
    if (c.running)
        r += '2' + QByteArray::number(c.totalSeconds).rightJustified(4, '0') +
             QByteArray::number(c.elapsedSeconds).rightJustified(4, '0');
    else
        r += '0';
    return r + "\r\n";
}

} // namespace ordel::sim
