#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace ordel {

// Per-user settings are text the user (or another program) may have edited,
// so numbers read from them are parsed strictly: blanks around an optional
// sign and decimal digits, in the range of a 16-bit integer. Anything else
// gives nullopt.
std::optional<int16_t> parseInt16(const QString& text);

// The setting section/key read as such a number: defaultText when the key is
// absent, 0 when the stored text is not a number in range.
int16_t readInt16Setting(const QString& section, const QString& key, const QString& defaultText);

// The setting section/key as text; defaultText when the key is absent.
QString readTextSetting(const QString& section, const QString& key, const QString& defaultText = {});

void writeTextSetting(const QString& section, const QString& key, const QString& value);

} // namespace ordel
