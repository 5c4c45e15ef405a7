/*
 * Turns the module's info reply into project values plus a listing of how well it read. InfoParser
 * works on one reply: run reads the module port, then when asked the settings block, then the
 * identity (network factory values, bus flags, firmware date, serial), then for the customer
 * variant the tables after the serial. A missing key mostly puts in a default and marks the
 * listing incomplete, while a field that cannot be read as numbers stops the parse as malformed;
 * values already written into the project stay written.
 */
#include "link/info_reply.h"

#include "link/reply_fields.h"
#include "model/hex_text.h"
#include "model/project_data.h"

namespace ordel {
namespace {

// Lock times above a minute are not valid on the module and read as 0.
constexpr uint8_t kLongestLockTime = 60;

// Factory network values used when the reply has no LAN key.
const QByteArray kDefaultIp = "192.168.112.185";
const QByteArray kDefaultMask = "255.255.255.000";
const QByteArray kDefaultGateway = "192.168.001.001";
const QByteArray kDefaultListenPort = "6001";

// out_ and hsPos_ carry state from step to step, so each parser serves a single call of run.
class InfoParser {
public:
    InfoParser(QByteArrayView reply, ProjectData& data, const DefaultLogin& login)
        : reply_(reply)
        , d_(data)
        , login_(login)
    {
    }

    InfoListing run(bool withSettings, bool customerVariant)
    {
        // A reply of only spaces, or an empty one, still goes through every step, and each missing
        // key adds its default.
        if (isBlank(reply_))
            out_.incomplete = true;
        modulePort();
        if (withSettings && !settings())
            return malformed();
        if (!identity())
            return malformed();
        if (withSettings && customerVariant && !customerTables())
            return malformed();
        // Set when either program-mode key follows a line break, whatever the rest of the reply
        // held.
        out_.progMode = indexOfNoCase(reply_, "\r\nPM01") >= 0 || indexOfNoCase(reply_, "\r\nPM00") >= 0;
        return out_;
    }

private:
    static bool isBlank(QByteArrayView text)
    {
        for (char c : text)
            if (c != ' ')
                return false;
        return true;
    }

    InfoListing malformed()
    {
        // A malformed listing is always incomplete as well.
        out_.malformed = true;
        out_.incomplete = true;
        return out_;
    }

    // The field of n characters after key, or the default text (and, when
    // the key must be there, the incomplete mark) when it is missing.
    QByteArrayView keyField(QByteArrayView key, qsizetype n, QByteArrayView missing, bool marks)
    {
        const qsizetype pos = indexOfNoCase(reply_, key);
        if (pos < 0) {
            if (marks)
                out_.incomplete = true;
            return missing;
        }
        return fieldAt(reply_, pos + key.size(), n);
    }

    // Past the field's end this gives '\0', which matches no flag or code, so short fields read as
    // off or fall back to defaults.
    static char charAt(QByteArrayView field, qsizetype i) { return i < field.size() ? field[i] : '\0'; }

    // count lock times as hex pairs from offset; false when one is not a pair.
    static bool lockTimes(QByteArrayView field, qsizetype offset, uint8_t* target, int count)
    {
        for (int i = 0; i < count; ++i) {
            const auto v = hexPairAt(field, offset + 2 * i);
            if (!v)
                return false;
            // A pair worth 61 is stored as 0; one worth 60 is kept.
            target[i] = *v > kLongestLockTime ? 0 : *v;
        }
        return true;
    }

    void modulePort()
    {
        uint8_t& port = d_.DeviceInfo.ModulePort;
        // If both names appear, COM2 is checked last and wins; with neither, the stored port stays
        // and marks the listing incomplete only when it is not 1 or 2.
        if (indexOfNoCase(reply_, "COM1") >= 0)
            port = 1;
        if (indexOfNoCase(reply_, "COM2") >= 0)
            port = 2;
        if (port != 1 && port != 2)
            out_.incomplete = true;
    }

    bool settings()
    {
        // Module port codes: baud code, parity letter of COM1, then of COM2.
        QByteArrayView f = keyField("US", 7, "9N9N", true);
        auto& codes = d_.SerialSettings.ComCodes;
        codes = {'9', 'N', '9', 'N'};
        // Each position falls back to its own default when its character is missing or not
        // allowed: even positions take one of 9,1,3,5,4 and odd ones one of N,O,E,M,S, so field
        // "1Z3E" gives 1, N, 3, E.
        for (int i = 0; i < 4; ++i) {
            const char c = charAt(f, i);
            const QByteArrayView allowed = (i % 2 == 0) ? QByteArrayView("91354") : QByteArrayView("NOEMS");
            if (c != '\0' && allowed.contains(c))
                codes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(c);
        }

        f = keyField("EO", 8, "11100000", true);
        for (int k = 0; k < 8; ++k)
            d_.SerialSettings.EchoFlags[static_cast<std::size_t>(k)] = charAt(f, k) == '1' ? kTrue : kFalse;

        f = keyField("RC", 4, "0000", true);
        for (int k = 0; k < 4; ++k)
            d_.DigitalSettings.RcFlags[static_cast<std::size_t>(k)] = charAt(f, k) == '1' ? 1 : 0;

        f = keyField("RF", 12, "000000000000", true);
        auto& mode = d_.DigitalSettings.InterlockMode;
        for (int k = 0; k < 4; ++k) {
            const char c = charAt(f, k);
            mode[static_cast<std::size_t>(k)] = c == '1' ? 1 : c == '2' ? 2 : 0;
        }
        // Outputs 1+2 interlock only in mode 1, outputs 3+4 only in mode 2.
        if (mode[0] == 1)
            mode[1] = 1;
        else
            mode[0] = mode[1] = 0;
        if (mode[2] == 2)
            mode[3] = 2;
        else
            mode[2] = mode[3] = 0;
        // The four digital-output lock times follow the four mode characters in the same RF field.
        if (!lockTimes(f, 4, d_.DeviceInfo.DoLockTime.data(), 4))
            return false;

        if (!lockTimes(keyField("IF", 8, "00000000", true), 0, d_.DeviceInfo.IrLockTime.data(), 4))
            return false;
        if (!lockTimes(keyField("CF", 4, "0000", true), 0, d_.DeviceInfo.ComLockTime.data(), 2))
            return false;

        // A missing MC key leaves the incomplete mark alone and converts 64 '0' characters
        // instead; too few converted bytes stop the parse.
        const QByteArray crcs = HexToAscii(keyField("MC", 64, QByteArray(64, '0'), false), false);
        if (crcs.size() < kMacroCount)
            return false;
        for (int k = 0; k < kMacroCount; ++k)
            d_.MacroRecord[static_cast<std::size_t>(k)].Crc8 = static_cast<uint8_t>(crcs[k]);

        f = keyField("EIBPhy=", 8, "255 255", true);
        // Two three-character numbers split by one character; either one above 255 stops the
        // parse.
        const int32_t high = leadingDecimal(fieldAt(f, 0, 3));
        const int32_t low = leadingDecimal(fieldAt(f, 4, 3));
        if (high > 255 || low > 255)
            return false;
        d_.KnxValueTables.PhysAddr = {static_cast<uint8_t>(high), static_cast<uint8_t>(low)};

        f = keyField("EIBGrp=", 8, "080", true);
        const int32_t group = leadingDecimal(fieldAt(f, 0, 3));
        if (group > 255)
            return false;
        d_.KnxValueTables.GroupHigh = static_cast<uint8_t>(group);

        const QByteArray sub = HexToAscii(keyField("EIBNew", 32, "0102030405060708090A0B0C0D0E0F10", true), false);
        if (sub.size() < 16)
            return false;
        for (int k = 0; k < 16; ++k)
            d_.KnxValueTables.SubAddr[static_cast<std::size_t>(k)] = static_cast<uint8_t>(sub[k]);

        const QByteArray rel = HexToAscii(keyField("EIBRel", 24, "000102000102000102000102", true), false);
        if (rel.size() < 12)
            return false;
        // Read row by row: three bytes for each of the four outputs.
        for (int n = 0; n < 4; ++n)
            for (int j = 0; j < 3; ++j)
                d_.KnxValueTables.DoValue[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)] =
                    static_cast<uint8_t>(rel[n * 3 + j]);
        return true;
    }

    void networkFactory()
    {
        NetworkSettings& n = d_.NetworkSettings;
        const qsizetype pos = indexOfNoCase(reply_, "LAN");
        if (pos < 0) {
            out_.incomplete = true;
            n.FactoryIp = kDefaultIp;
            n.FactoryMask = kDefaultMask;
            n.FactoryGateway = kDefaultGateway;
            n.FactoryPort = kDefaultListenPort;
            n.FactoryIpMode = 0;
            n.FactoryUser = login_.user;
            n.FactoryPassword = login_.password;
            return;
        }
        // The field is cut at its first line break unless that break lies in its first two
        // characters.
        QByteArrayView f = fieldAt(reply_, pos + 3, 76);
        const qsizetype lineEnd = f.indexOf(QByteArrayView("\r\n"));
        if (lineEnd >= 2)
            f = f.first(lineEnd);
        // Fixed columns: IP at 0, mask at 16 and gateway at 32, each 15 characters, then the
        // listen port at 48 and the mode window at 52.
        n.FactoryIp = fieldAt(f, 0, 15);
        n.FactoryMask = fieldAt(f, 16, 15);
        n.FactoryGateway = fieldAt(f, 32, 15);
        n.FactoryPort = fieldAt(f, 48, 4);
        const QByteArrayView mode = fieldAt(f, 52, 3);
        // " S " gives 0 and "D " gives 1; a window holding neither "D " nor "S " also gives 0 but
        // marks the listing incomplete.
        if (mode.contains(QByteArrayView(" S "))) {
            n.FactoryIpMode = 0;
        } else if (mode.contains(QByteArrayView("D "))) {
            n.FactoryIpMode = 1;
        } else {
            n.FactoryIpMode = 0;
            if (!mode.contains(QByteArrayView("S ")))
                out_.incomplete = true;
        }
        // Login text from column 54 has line breaks dropped and outer spaces trimmed, then splits
        // at its first blank: "ab c d" gives user "ab" and password "c d"; with no blank the
        // default login is used and the listing is incomplete.
        QByteArray login;
        for (char c : fieldAt(f, 54, f.size()))
            if (c != '\r' && c != '\n')
                login.append(c);
        qsizetype a = 0, b = login.size();
        while (a < b && login[a] == ' ')
            ++a;
        while (b > a && login[b - 1] == ' ')
            --b;
        login = login.mid(a, b - a);
        const qsizetype blank = login.indexOf(' ');
        if (blank < 0) {
            n.FactoryUser = login_.user;
            n.FactoryPassword = login_.password;
            out_.incomplete = true;
        } else {
            n.FactoryUser = QByteArrayView(login).first(blank);
            n.FactoryPassword = QByteArrayView(login).sliced(blank + 1);
        }
    }

    bool identity()
    {
        networkFactory();

        auto& i2c = d_.DeviceInfo.I2cFlags;
        // Cleared first, so a missing IB key leaves every flag false.
        i2c.fill(kFalse);
        const qsizetype ib = indexOfNoCase(reply_, "\r\nIB");
        if (ib >= 0) {
            const QByteArrayView f = fieldAt(reply_, ib + 4, 12);
            for (int k = 0; k < 8; ++k)
                i2c[static_cast<std::size_t>(k)] = charAt(f, k) == '1' ? kTrue : kFalse;
        } else {
            out_.incomplete = true;
        }

        // The firmware date's field starts at the century digits "20".
        const qsizetype fd = indexOfNoCase(reply_, "\r\nFD20");
        if (fd >= 0) {
            // The field starts after "\r\nFD", that is at "20", and its first eight characters are
            // kept.
            d_.DeviceInfo.FirmwareDate = fieldAt(fieldAt(reply_, fd + 4, 10), 0, 8);
        } else {
            d_.DeviceInfo.FirmwareDate = "?";
            out_.incomplete = true;
        }

        // HS is searched after the firmware date key when that was found, so an "HS" before it is
        // not taken as the serial.
        hsPos_ = indexOfNoCase(reply_, "HS", fd >= 0 ? fd + 1 : 0);
        int32_t serial = -1;
        if (hsPos_ >= 0) {
            const QByteArrayView f = fieldAt(reply_, hsPos_ + 2, 8);
            if (IsHexText(f)) {
                // Eight hex digits read as unsigned and stored in 32 bits: "FFFFFFFF" becomes -1
                // and marks the serial as listed as none, while a missing or non-hex field leaves
                // -1 without that mark.
                serial = static_cast<int32_t>(f.toByteArray().toUInt(nullptr, 16));
                out_.serialListedAsNone = serial == -1;
            }
        }
        d_.DeviceInfo.HardwareSerial = serial;
        // Gaps in the identity only mark the listing incomplete; this step does not fail.
        return true;
    }

    // Bus function or data table: hex pairs, 0xFF where the field is short.
    static void busTable(QByteArrayView field, std::array<uint8_t, kMacroCount>& target)
    {
        // Bytes past the converted length become 0xFF, so the all-'F' default gives a table of
        // 0xFF.
        QByteArray bytes = HexToAscii(field, false);
        for (int k = 0; k < kMacroCount; ++k)
            target[static_cast<std::size_t>(k)] = k < bytes.size() ? static_cast<uint8_t>(bytes[k]) : 0xFF;
    }

    // Each of MF, MD, MP is searched after the place of the one before it.
    QByteArrayView chainedField(QByteArrayView key, qsizetype after, qsizetype n, QByteArrayView missing,
                                qsizetype& pos)
    {
        // An earlier key that was missing (-1) makes this one search from the start of the reply.
        pos = indexOfNoCase(reply_, key, after >= 0 ? after + 1 : 0);
        if (pos < 0) {
            out_.incomplete = true;
            return missing;
        }
        return fieldAt(reply_, pos + key.size(), n);
    }

    bool customerTables()
    {
        const QByteArray allSet(64, 'F');
        qsizetype mf = -1, md = -1, mp = -1;
        busTable(chainedField("MF", hsPos_, 64, allSet, mf), d_.PendrelSettings.BusFunc);
        busTable(chainedField("MD", mf, 64, allSet, md), d_.PendrelSettings.BusData1);
        // A missing MP key uses "00", power-on status 0; a value that is not a hex pair stops the
        // parse.
        const auto power = hexPairAt(chainedField("MP", md, 2, "00", mp), 0);
        if (!power)
            return false;
        d_.PendrelSettings.PowerOnStatus = *power;
        return true;
    }

    QByteArrayView reply_;
    ProjectData& d_;
    const DefaultLogin& login_;
    InfoListing out_;
    // Place of HS, which anchors the MF, MD, MP chain; -1 when there was none, so the chain
    // searches from the start.
    qsizetype hsPos_ = -1;
};

} // namespace

InfoListing parseInfoReply(QByteArrayView reply, bool withSettings, bool customerVariant, ProjectData& data,
                           const DefaultLogin& login)
{
    return InfoParser(reply, data, login).run(withSettings, customerVariant);
}

} // namespace ordel
