/*
 * Reads and writes per-user settings as "section/key" entries in the application's default
 * QSettings store, and parses stored text into 16-bit integers with std::from_chars. Each call
 * opens its own QSettings object, so no settings state is kept between calls.
 */
#include "app/settings_values.h"

#include <QSettings>
#include <charconv>
#include <string>

namespace ordel {
namespace {

QString settingKey(const QString& section, const QString& key)
{
    return section + u'/' + key;
}

} // namespace

std::optional<int16_t> parseInt16(const QString& text)
{
    const std::string s = text.trimmed().toStdString();
    if (s.empty())
        return std::nullopt;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // "+5" is read as "5". "+" alone, "+-5" and "++5" are rejected here; without this check,
    // from_chars would accept the "-5" left after the plus.
    if (*first == '+') {
        ++first; // from_chars takes a minus sign only
        if (first == last || *first < '0' || *first > '9')
            return std::nullopt;
    }
    int16_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // An out-of-range value such as "40000" gives result_out_of_range. Trailing text such as "12a"
    // leaves end short of last. Both give nullopt.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

int16_t readInt16Setting(const QString& section, const QString& key, const QString& defaultText)
{
    // When the key is absent, defaultText is parsed instead; if that is not a number either, the
    // result is still 0.
    return parseInt16(readTextSetting(section, key, defaultText)).value_or(0);
}

QString readTextSetting(const QString& section, const QString& key, const QString& defaultText)
{
    const QSettings settings;
    return settings.value(settingKey(section, key), defaultText).toString();
}

void writeTextSetting(const QString& section, const QString& key, const QString& value)
{
    QSettings settings;
    settings.setValue(settingKey(section, key), value);
}

} // namespace ordel
