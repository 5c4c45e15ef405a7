#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace ordel {

// Reading values out of the module's text replies. Keys are searched without
// regard to the case of ASCII letters; a value field is the given number of
// characters after its key, shorter where the reply ends.

// The first place of needle in text at or after from, ignoring ASCII case; -1
// when it is not there.
qsizetype indexOfNoCase(QByteArrayView text, QByteArrayView needle, qsizetype from = 0);

// The field of length n that starts at pos (cut where text ends; empty when
// pos lies outside).
QByteArrayView fieldAt(QByteArrayView text, qsizetype pos, qsizetype n);

// The number a field starts with: blanks are skipped wherever they stand,
// reading stops at the first character that is neither a digit nor a blank,
// and no digit gives 0.
int32_t leadingDecimal(QByteArrayView field);

// Two hexadecimal digits at pos of field (either case); nothing when they are
// missing or not both hexadecimal.
std::optional<uint8_t> hexPairAt(QByteArrayView field, qsizetype pos);

} // namespace ordel
