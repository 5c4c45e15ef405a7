// The two replies of the page writing: the page checksum list and the write
// echo. Neither parser may fail on any input; a list is only accepted with
// 128 hex words, and an echo only matches when it stands before an "OK" (or
// is the whole short reply) and names exactly the page, piece and CRC-8.
#include "link/transfer_replies.h"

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

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView in(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    if (const auto crcs = parsePageCrcList(in)) {
        // Every accepted list has at least 512 hex digits in it.
        qsizetype digits = 0;
        for (char c : in)
            digits += isHex(c) ? 1 : 0;
        check(digits >= 512);
    }

    const WriteEcho echo = parseWriteEcho(in);
    if (echo.piece)
        check(*echo.piece >= 0 && *echo.piece <= 16);
    if (echo.page && echo.piece && echo.crc) {
        check(echo.matches(*echo.page, *echo.piece, *echo.crc));
        check(size <= 10 || in.toByteArray().toUpper().contains("OK"));
    }
    return 0;
}
