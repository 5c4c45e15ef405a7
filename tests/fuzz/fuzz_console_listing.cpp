// The network module console's settings listing as the screen reads it, and
// the masking of what the console sent. Checks that reading is repeatable
// (a second read of the same text changes nothing), that numbers stay in
// their fields' ranges, that masking keeps the length and the line ends, and
// that the log masks a text received in two parts as it masks it whole.
#include "net/console_log.h"
#include "net/console_settings.h"
#include "net/console_settings_display.h"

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

bool hasLongLine(QByteArrayView text, qsizetype limit)
{
    qsizetype run = 0;
    for (char c : text) {
        run = c == '\n' ? 0 : run + 1;
        if (run > limit)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArrayView in(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));

    ConsoleSettings once;
    ParseSettingsListing(in, once);
    ConsoleSettings twice = once;
    ParseSettingsListing(in, twice);
    check(twice == once);
    check(once.LocalPort >= 0 && once.LocalPort <= 65535);
    const ConsoleSettingsDisplay shown = consoleSettingsDisplay(once);
    check(shown.cboLocalport.toInt() == once.LocalPort);

    const QByteArray masked = maskConsolePasswords(in);
    check(masked.size() == in.size());
    for (qsizetype i = 0; i < in.size(); ++i)
        check((in[i] == '\r' || in[i] == '\n') == (masked[i] == '\r' || masked[i] == '\n'));

    if (!hasLongLine(in, 1000)) {
        const qsizetype cut = static_cast<qsizetype>(data[0]) % (in.size() + 1);
        ConsoleLog log(1 << 20);
        log.append(in.first(cut));
        log.append(in.sliced(cut));
        check(log.text() == masked);
    }
    return 0;
}
