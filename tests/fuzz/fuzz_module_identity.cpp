// The module's identity replies as they come off the line: the answer to
// "V" and the keyed "I" listing. The first byte chooses the listing's mode
// (bit 0: with the settings, bit 1: the customer variant); the rest is the
// reply. Checks that parsing never fails, is repeatable, and that what it
// stores keeps to the ranges the rest of the program relies on.
#include "link/info_reply.h"
#include "link/reply_fields.h"
#include "link/version_reply.h"
#include "model/project_data.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

using namespace ordel;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Fields are preset to values the listing checks below do not accept from a parse (port 7, codes
// 'X', mode 9, lock times 99), so a check can tell whether parsing replaced them.
ProjectData startData()
{
    ProjectData d;
    d.DeviceInfo.ModulePort = 7;
    d.SerialSettings.ComCodes = {'X', 'X', 'X', 'X'};
    d.DigitalSettings.InterlockMode = {9, 9, 9, 9};
    d.DeviceInfo.DoLockTime = {99, 99, 99, 99};
    d.DeviceInfo.IrLockTime = {99, 99, 99, 99};
    d.DeviceInfo.ComLockTime = {99, 99};
    d.DeviceInfo.HardwareSerial = 12345;
    return d;
}

void checkVersion(QByteArrayView reply)
{
    // The reference text is the reply with every CR and LF removed, wherever they stand.
    QByteArray plain;
    for (char c : reply)
        if (c != '\r' && c != '\n')
            plain.append(c);
    const auto v = parseVersionReply(reply);
    // A refusal is only allowed when no module model can be found in the plain text.
    if (!v) {
        check(moduleModelOf(QByteArrayView(plain)) == ModuleModel::None);
        return;
    }
    check(v->text == plain);
    check(v->model != ModuleModel::None && v->model == moduleModelOf(QByteArrayView(plain)));
    check(v->versionNumber >= 0 && v->versionNumber <= 99);
    // The variant flag must be set exactly when an 'I' appears from index 16 on; a 17-character
    // text with 'I' last counts, one of 16 characters never does.
    check(v->customerVariant == (plain.size() > 16 && plain.mid(16).contains('I')));
}

void checkListing(QByteArrayView reply, bool withSettings, bool variant)
{
    const DefaultLogin login{"toska", "toska"};
    const ProjectData start = startData();
    ProjectData a = start;
    ProjectData b = start;
    // Two parses of the same reply into equal starting data with the same login must give equal
    // data and equal flags.
    const InfoListing ra = parseInfoReply(reply, withSettings, variant, a, login);
    const InfoListing rb = parseInfoReply(reply, withSettings, variant, b, login);
    check(a == b);
    check(ra.incomplete == rb.incomplete && ra.malformed == rb.malformed && ra.progMode == rb.progMode &&
          ra.serialListedAsNone == rb.serialListedAsNone);
    check(!ra.malformed || ra.incomplete);
    // An empty reply stays blank too, so it must also be reported incomplete.
    bool blank = true;
    for (char c : reply)
        blank = blank && c == ' ';
    if (blank)
        check(ra.incomplete);
    // A malformed listing may have stored anything, so the range checks only run on the others.
    if (ra.malformed)
        return;

    // COM2 wins over COM1; with neither, the port keeps the start value 7 and the listing must
    // count as incomplete.
    const bool com1 = indexOfNoCase(reply, "COM1") >= 0;
    const bool com2 = indexOfNoCase(reply, "COM2") >= 0;
    check(a.DeviceInfo.ModulePort == (com2 ? 2 : com1 ? 1 : 7));
    if (!com1 && !com2)
        check(ra.incomplete);
    // Listing the serial as none must replace the preset 12345 with -1.
    check(!ra.serialListedAsNone || a.DeviceInfo.HardwareSerial == -1);
    check(a.NetworkSettings.FactoryIpMode == 0 || a.NetworkSettings.FactoryIpMode == 1);

    // Without settings, the settings groups must keep their preset values.
    if (!withSettings) {
        check(a.SerialSettings == start.SerialSettings && a.DigitalSettings == start.DigitalSettings);
        check(a.DeviceInfo.DoLockTime == start.DeviceInfo.DoLockTime);
        check(a.KnxValueTables == start.KnxValueTables);
        return;
    }
    const auto& codes = a.SerialSettings.ComCodes;
    // Even-indexed codes must come from "91354" and odd-indexed ones from "NOEMS", so no preset
    // 'X' may remain.
    for (int i = 0; i < 4; ++i)
        check(QByteArrayView(i % 2 == 0 ? "91354" : "NOEMS").contains(static_cast<char>(codes[i])));
    const auto& mode = a.DigitalSettings.InterlockMode;
    // The modes come in equal pairs, 0 or 1 for the first pair and 0 or 2 for the second, so the
    // preset 9 must be gone.
    check(mode[0] == mode[1] && (mode[0] == 0 || mode[0] == 1));
    check(mode[2] == mode[3] && (mode[2] == 0 || mode[2] == 2));
    for (uint8_t t : a.DeviceInfo.DoLockTime)
        check(t <= 60);
    for (uint8_t t : a.DeviceInfo.IrLockTime)
        check(t <= 60);
    for (uint8_t t : a.DeviceInfo.ComLockTime)
        check(t <= 60);
    // Only the customer variant may touch the Pendrel settings.
    if (!variant)
        check(a.PendrelSettings == start.PendrelSettings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArrayView reply(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    checkVersion(reply);
    checkListing(reply, data[0] & 1, data[0] & 2);
    return 0;
}
