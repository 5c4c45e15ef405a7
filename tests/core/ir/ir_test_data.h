#pragma once

#include <QByteArray>

namespace ordel::test {

// Bytes from hex text; blanks between the pairs are ignored.
inline QByteArray hexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// The 46-byte record of the Pronto text kExampleCcf: 38 kHz, mode 0, two
// timing pairs, pattern "01", pause 27 ms.
inline const char kExampleRecordHex[] = "2E 7E 06 00 FF FF 02 26 00 69 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                        "35 00 35 00 00 00 00 00 00 00 00 00 00 00 00 00 02 01 1B 30 31";
inline const char kExampleCcf[] = "0000 006D 0000 0002 0010 0020 0010 0400";

inline QByteArray exampleRecord()
{
    return hexBytes(kExampleRecordHex);
}

} // namespace ordel::test
