// Received data as the test terminal and the customer-variant status read
// take it: the view text of a chunk (line breaks, NUL, hex escapes) and the
// parse of a status reply. Checks that expanding never lengthens the text,
// that a text without "[" passes unchanged, that a view never outgrows its
// limit and that a refused status reply changes nothing.
#include "link/bus_module_commands.h"
#include "link/terminal_text.h"
#include "link/terminal_view.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArrayView in(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));

    const QByteArray expanded = ExpandHexEscapes(in);
    check(expanded.size() <= in.size());
    if (!in.contains('['))
        check(expanded == in);

    const QByteArray shown = terminalDisplayText(in, data[0] & 1);
    check(!shown.contains('\0') || in.contains('['));

    TerminalTextModel view(1 + data[0] % 64);
    AppendToTextBox(view, in, view.maxLength(), data[0] & 1);
    AppendToTextBox(view, in, view.maxLength(), data[0] & 1);
    check(view.length() <= view.maxLength());

    PendrelSettings settings;
    PendrelSettings before = settings;
    bool running = false;
    if (!parseBusStatusReply(in, settings, data[0] & 2, running))
        check(settings == before && !running);
    return 0;
}
