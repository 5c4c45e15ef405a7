/*
 * Carries out the module's text commands on a ModuleState and returns each reply.
 * handleModuleCommand answers simple commands itself and passes the rest by prefix to the memory,
 * customer, network, play, IR, learn and settings handlers, which check their argument text before
 * changing anything. Commands that change memory or line settings consult lockedOut, so a strict
 * module needs PPM1 first. A port change is not applied here but handed back in the response, and
 * deafMs asks the caller for a quiet period. handleBusFrame acts on 10-byte frames heard on the
 * customer bus.
 */
#include "sim/module_model.h"

#include "sim/module_learn.h"
#include "sim/module_replies.h"

#include "model/crc1632.h"

namespace ordel::sim {
namespace {

bool isHexText(QByteArrayView t)
{
    // Empty text counts as hex here, unlike isDigits, which rejects it.
    for (char c : t)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

bool isDigits(QByteArrayView t)
{
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return !t.isEmpty();
}

// Hex pairs into bytes; the text has been checked.
template <std::size_t N>
void fromHex(QByteArrayView hex, std::array<uint8_t, N>& out)
{
    // At most N bytes are copied; fewer hex pairs leave the rest of out as it was.
    const QByteArray bytes = QByteArray::fromHex(hex.toByteArray());
    for (std::size_t i = 0; i < N && i < static_cast<std::size_t>(bytes.size()); ++i)
        out[i] = static_cast<uint8_t>(bytes[static_cast<qsizetype>(i)]);
}

bool isDottedAddress(QByteArrayView t)
{
    // Only the zero-padded form passes: four groups of exactly three digits with dots at positions
    // 3, 7 and 11.
    if (t.size() != 15)
        return false;
    for (qsizetype i = 0; i < 15; ++i) {
        const bool dot = i == 3 || i == 7 || i == 11;
        if (dot ? t[i] != '.' : (t[i] < '0' || t[i] > '9'))
            return false;
    }
    return true;
}

ModuleResponse ok()
{
    return {kModuleOk, std::nullopt, 0};
}

ModuleResponse refused()
{
    return {kModuleError, std::nullopt, 0};
}

// Commands that change memory or the line are refused outside programming
// mode when the module is strict about it.
bool lockedOut(const ModuleState& s)
{
    // All three must hold: a module that is not strict, or has no programming mode, never locks
    // out.
    return s.strictProgMode && s.supportsProgMode && !s.progMode;
}

ModuleResponse memoryCommand(ModuleState& s, const QByteArray& c)
{
    if (c == "PXE8")
        return {pageCrcList(s), std::nullopt, 0};
    const QByteArray arg = c.mid(4);
    if (c.startsWith("PXEP")) {
        // The argument is page (2 hex digits), piece (2 hex digits) and 16 data bytes as 32 hex
        // digits, 36 characters in all.
        if (arg.size() != 36 || !isHexText(arg) || lockedOut(s))
            return refused();
        const int page = arg.left(2).toInt(nullptr, 16);
        const int piece = arg.mid(2, 2).toInt(nullptr, 16);
        if (page > 0x7F || piece > 0x0F)
            return refused();
        const QByteArray data = QByteArray::fromHex(arg.mid(4));
        // Page p, piece q lands at offset p*256 + q*16: page 01, piece 02 writes bytes 288 to 303.
        std::copy(data.begin(), data.end(), s.memory.begin() + page * 256 + piece * 16);
        // The echo names the page, the byte offset inside it and the CRC8 of the data written.
        return {writeEcho(page, piece * 16, CRC1632::CRC8(data)), std::nullopt, 0};
    }
    // PXED and PXEC take exactly one page as two hex digits.
    if (arg.size() != 2 || !isHexText(arg))
        return refused();
    const int page = arg.toInt(nullptr, 16);
    if (page > 0x7F)
        return refused();
    if (c.startsWith("PXED"))
        return {dumpReply(s, page, page), std::nullopt, 0};
    if (c.startsWith("PXEC")) {
        if (lockedOut(s))
            return refused();
        // Erasing sets all 256 bytes of the page to FF.
        std::fill_n(s.memory.begin() + page * 256, 256, uint8_t(0xFF));
        return ok();
    }
    return refused();
}

// Macro k (1-32) starts; a channel of 1-99 (0 none) selects that channel.
void startMacro(ModuleCustomerState& cu, int k, int vga, int hdmi)
{
    cu.triggeredMacros << k;
    // runStates has one character per macro; macro k is position k-1.
    cu.runStates[k - 1] = '1';
    if (vga > 0)
        cu.vga = static_cast<uint8_t>(vga);
    if (hdmi > 0)
        cu.hdmi = static_cast<uint8_t>(hdmi);
}

ModuleResponse customerCommand(ModuleState& s, const QByteArray& c)
{
    if (!s.customerVariant)
        return refused();
    ModuleCustomerState& cu = s.customer;
    if (c == "PXIM??")
        return {busStatusReply(s), std::nullopt, 0};
    const QByteArray arg = c.mid(4);
    if (c.startsWith("PXIM")) {
        // "PXIM" kk, or kk vv hh with the VGA and HDMI channel (00 none).
        if ((arg.size() != 2 && arg.size() != 6) || !isDigits(arg))
            return refused();
        const int k = arg.left(2).toInt();
        if (k < 1 || k > 32)
            return refused();
        startMacro(cu, k, arg.mid(2, 2).toInt(), arg.mid(4, 2).toInt());
        return ok();
    }
    if (c.startsWith("PXIA")) {
        if ((arg.size() != 2 && arg.size() != 4) || !isHexText(arg))
            return refused();
        // The first two hex digits set the bus address; two more, when present, set the power-on
        // status.
        cu.busAddress = static_cast<uint8_t>(arg.left(2).toInt(nullptr, 16));
        if (arg.size() == 4)
            cu.powerOnStatus = static_cast<uint8_t>(arg.mid(2).toInt(nullptr, 16));
        return ok();
    }
    if (c.startsWith("PXIS")) {
        if (arg.size() != 32)
            return refused();
        // The 32 run-state characters are stored as given.
        cu.runStates = arg;
        return ok();
    }
    if (c.startsWith("PXIP")) {
        // A part number 0-3 and 16 bytes: parts 0 and 1 fill busFunc, 2 and 3 busData1, an even
        // part the first 16 entries and an odd one the next 16.
        if (arg.size() != 33 || arg[0] < '0' || arg[0] > '3' || !isHexText(arg.mid(1)))
            return refused();
        const int which = arg[0] - '0';
        std::array<uint8_t, 16> part{};
        fromHex(arg.mid(1), part);
        auto& table = which < 2 ? cu.busFunc : cu.busData1;
        std::copy(part.begin(), part.end(), table.begin() + (which % 2) * 16);
        return ok();
    }
    return refused();
}

ModuleResponse networkCommand(ModuleState& s, const QByteArray& c)
{
    ModuleNetworkFactory& n = s.network;
    const QByteArray arg = c.mid(4);
    if (c == "PAMS" || c == "PAMD") {
        n.mode = c == "PAMS" ? 'S' : 'D';
        return ok();
    }
    if (c == "PAFA") {
        // Only counted; the network values stay as they are.
        ++s.networkFactoryApplied;
        return ok();
    }
    if (c.startsWith("PAIP") || c.startsWith("PASM") || c.startsWith("PADG")) {
        if (!isDottedAddress(arg))
            return refused();
        (c.startsWith("PAIP") ? n.ip : c.startsWith("PASM") ? n.mask : n.gateway) = arg;
        return ok();
    }
    if (c.startsWith("PALP")) {
        if (arg.size() != 4)
            return refused();
        n.port = arg;
        return ok();
    }
    if (c.startsWith("PAAU") || c.startsWith("PAAP")) {
        // User and password take 1 to 10 characters.
        if (arg.isEmpty() || arg.size() > 10)
            return refused();
        (c.startsWith("PAAU") ? n.user : n.password) = arg;
        return ok();
    }
    return refused();
}

ModuleResponse irCommand(ModuleState& s, const QByteArray& c)
{
    // PXS00, a decimal chunk index, then 32 hex digits: PXS003 followed by 32 hex digits writes
    // chunk 3, bytes 48 to 63 of irBlock.
    if (c.startsWith("PXS00") && c.size() > 5 + 32) {
        const QByteArray index = c.mid(5, c.size() - 5 - 32);
        const QByteArray hex = c.right(32);
        if (!isDigits(index) || !isHexText(hex))
            return refused();
        const int chunk = index.toInt();
        if (chunk > 15)
            return refused();
        const QByteArray bytes = QByteArray::fromHex(hex);
        std::copy(bytes.begin(), bytes.end(), s.irBlock.begin() + chunk * 16);
        // One bit per chunk received, bit 3 for chunk 3.
        s.irChunks |= 1u << chunk;
        return ok();
    }
    if (c.size() == 4 && c.startsWith("PXS") && c[3] >= '1' && c[3] <= '4') {
        // PXS1 to PXS4 only record which output was played.
        s.lastPlayedOutput = c[3] - '0';
        return ok();
    }
    return refused();
}

bool numberIn(QByteArrayView digits, int low, int high)
{
    if (!isDigits(digits))
        return false;
    const int n = digits.toInt();
    return n >= low && n <= high;
}

// What the test terminal's send panel plays: an IR code on an output ("PIS"
// output, code 01-96, 00 stops), a user command on a port ("PUS"), a digital
// output action ("PR0") or a macro ("PMST"). Each is logged for the tests.
ModuleResponse playCommand(ModuleState& s, const QByteArray& c)
{
    // PIS205 plays code 05 on output 2; PUS349 is refused, since the port must be 1 or 2.
    const bool known = (c.size() == 6 && c.startsWith("PIS") && numberIn(c.mid(3, 1), 1, 4) &&
                        numberIn(c.mid(4), 0, 96)) ||
                       (c.size() == 6 && c.startsWith("PUS") && numberIn(c.mid(3, 1), 1, 2) &&
                        numberIn(c.mid(4), 1, 48)) ||
                       (c.size() == 5 && c.startsWith("PR0") && numberIn(c.mid(3, 1), 1, 4) &&
                        numberIn(c.mid(4), 0, 2)) ||
                       (c.size() == 6 && c.startsWith("PMST") && numberIn(c.mid(4), 1, 32));
    if (!known)
        return refused();
    // Accepted commands are logged in order, exactly as sent.
    s.played << c;
    return ok();
}

template <std::size_t N>
ModuleResponse storeHex(const QByteArray& arg, std::array<uint8_t, N>& target)
{
    // Exactly 2N hex digits: a 12-byte target needs 24.
    if (arg.size() != static_cast<qsizetype>(2 * N) || !isHexText(arg))
        return refused();
    fromHex(arg, target);
    return ok();
}

ModuleResponse settingsCommand(ModuleState& s, const QByteArray& c)
{
    if (c.startsWith("PUEF")) {
        const QByteArray arg = c.mid(4);
        // Exactly eight characters, each 0 or 1.
        if (arg.size() != 8 || arg.count('0') + arg.count('1') != 8)
            return refused();
        s.echoFlags = arg;
        return ok();
    }
    if (c.startsWith("PU")) {
        const QByteArray arg = c.mid(2);
        // Port 1 or 2, a rate code from 91354 and a parity letter from NOEMS, e.g. PU19N; refused
        // when locked out.
        if (arg.size() != 3 || (arg[0] != '1' && arg[0] != '2') || !QByteArray("91354").contains(arg[1]) ||
            !QByteArray("NOEMS").contains(arg[2]) || lockedOut(s))
            return refused();
        // The new setting is handed back rather than stored, so the reply can still go out at the
        // old settings.
        return {kModuleOk, std::make_pair(arg[0] - '0', ModulePortSetting{arg[1], arg[2]}), 0};
    }
    if (c.startsWith("PKAG")) {
        const QByteArray arg = c.mid(4);
        if (arg.size() != 3 || !isDigits(arg) || arg.toInt() > 255)
            return refused();
        s.groupHigh = static_cast<uint8_t>(arg.toInt());
        return ok();
    }
    if (c.startsWith("PKAP")) {
        const QByteArray arg = c.mid(4);
        // Two three-digit decimal numbers, each at most 255.
        if (arg.size() != 6 || !isDigits(arg) || arg.left(3).toInt() > 255 || arg.mid(3).toInt() > 255)
            return refused();
        s.physAddr = {static_cast<uint8_t>(arg.left(3).toInt()), static_cast<uint8_t>(arg.mid(3).toInt())};
        return ok();
    }
    if (c.startsWith("PKRV")) {
        std::array<uint8_t, 12> v{};
        ModuleResponse r = storeHex(c.mid(4), v);
        if (r.reply == kModuleOk)
            for (std::size_t i = 0; i < 12; ++i)
                s.doValue[i / 3][i % 3] = v[i];
        return r;
    }
    if (c.startsWith("PRFP")) {
        const QByteArray arg = c.mid(4);
        if (arg.size() != 4 || !isDigits(arg))
            return refused();
        s.interlock = arg;
        return ok();
    }
    if (c.startsWith("PXDP")) {
        std::array<uint8_t, 10> v{};
        ModuleResponse r = storeHex(c.mid(4), v);
        if (r.reply == kModuleOk) {
            // The ten bytes split 2, 4 and 4 into the COM, IR and digital-output lock times.
            std::copy_n(v.begin(), 2, s.comLockTime.begin());
            std::copy_n(v.begin() + 2, 4, s.irLockTime.begin());
            std::copy_n(v.begin() + 6, 4, s.doLockTime.begin());
        }
        return r;
    }
    if (c.startsWith("PXEL"))
        return storeHex(c.mid(4), s.subAddr);
    if (c.startsWith("PMC80") || c.startsWith("PMC81")) {
        std::array<uint8_t, 16> v{};
        ModuleResponse r = storeHex(c.mid(5), v);
        if (r.reply == kModuleOk)
            std::copy(v.begin(), v.end(), s.macroCrc.begin() + (c[4] == '1' ? 16 : 0));
        return r;
    }
    return refused();
}

} // namespace

void handleBusFrame(ModuleState& s, QByteArrayView frame)
{
    ModuleCustomerState& cu = s.customer;
    // Every frame is logged first, including those rejected below.
    cu.busFrames << frame.toByteArray();
    static const QByteArrayView head("\x5F\x7E\x08\x52\x43", 5);
    if (!s.customerVariant || frame.size() != 10 || !frame.startsWith(head))
        return;
    const auto function = static_cast<uint8_t>(frame[5]);
    const auto check = static_cast<uint8_t>(frame[6]);
    const auto data = static_cast<uint8_t>(frame[7]);
    // The check byte must be the function byte with its nibbles swapped: function 0x12 needs check
    // 0x21; function FF is never acted on.
    if (check != static_cast<uint8_t>((function << 4) | (function >> 4)) || function == 0xFF)
        return;
    // The first macro whose busFunc entry matches wins; a busData1 mark of FD passes the data byte
    // as the VGA channel, FE as the HDMI channel, anything else neither.
    for (int k = 1; k <= 32; ++k) {
        if (cu.busFunc[static_cast<std::size_t>(k - 1)] != function)
            continue;
        const uint8_t mark = cu.busData1[static_cast<std::size_t>(k - 1)];
        startMacro(cu, k, mark == 0xFD ? data : 0, mark == 0xFE ? data : 0);
        return;
    }
}

ModuleResponse handleModuleCommand(ModuleState& s, const QByteArray& c)
{
    if (c == "V")
        return {versionReply(s), std::nullopt, 0};
    if (c == "I")
        return {infoReply(s), std::nullopt, 0};
    if (c == "PPM1" || c == "PPM0") {
        if (!s.supportsProgMode)
            return refused();
        s.progMode = c == "PPM1";
        return ok();
    }
    if (c == "PXDC" || c == "PMSP") {
        ++s.macroStops;
        s.customer.running = false;
        return ok();
    }
    if (c == "PXR") {
        ++s.resets;
        s.progMode = false;
        // A reset also leaves programming mode, and asks for 800 ms of deafness after its reply.
        return {kModuleOk, std::nullopt, 800};
    }
    if (c == "PXFA") {
        if (lockedOut(s))
            return refused();
        ++s.factoryResets;
        s.resetSettings();
        return ok();
    }
    // The module answers and then hears nothing for 4000 ms.
    if (c == "PXWL")
        return {kModuleOk, std::nullopt, 4000};
    if (c == "PXLF") {
        // Known from module version 4 on.
        if (s.version <= 3)
            return refused();
        ++s.lanFactoryResets;
        s.network = ModuleNetworkFactory();
        return ok();
    }
    if (c.startsWith("PXEH")) {
        const QByteArray arg = c.mid(4);
        if (arg.size() != 8 || !isHexText(arg))
            return refused();
        // Eight hex digits read as 32 bits and stored signed: FFFFFFFF becomes -1.
        s.hardwareSerial = static_cast<int32_t>(arg.toUInt(nullptr, 16));
        return ok();
    }
    if (c == "PXE8" || c.startsWith("PXEP") || c.startsWith("PXED") || c.startsWith("PXEC"))
        return memoryCommand(s, c);
    if (c.startsWith("PXI"))
        return customerCommand(s, c);
    if (c.startsWith("PA"))
        return networkCommand(s, c);
    // PUS is tested here, before the general PU branch below, so it plays rather than changing
    // port settings.
    if (c.startsWith("PIS") || c.startsWith("PUS") || c.startsWith("PR0") || c.startsWith("PMST"))
        return playCommand(s, c);
    if (c.startsWith("PXS"))
        return irCommand(s, c);
    if (c.startsWith("PIL"))
        return learnCommand(s, c);
    if (c.startsWith("PU") || c.startsWith("PK") || c.startsWith("PRFP") || c.startsWith("PXDP") ||
        c.startsWith("PXEL") || c.startsWith("PMC8"))
        return settingsCommand(s, c);
    // Any other command answers ERROR.
    return refused();
}

} // namespace ordel::sim
