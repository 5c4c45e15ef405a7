/*
 * Keeps the LAN search's state for one run of the program and reads and writes its per-user
 * settings. Both globals live in one function-local Globals value. resetLanSearchGlobals assigns
 * that object instead of recreating it, so references taken earlier from FoundModuleIp or
 * LanSearchResults stay valid.
 */
#include "net/lan_search_state.h"

#include <QSettings>

namespace ordel {
namespace {

const QString kSection = QStringLiteral("LANSearch");
constexpr std::array<const char*, kRangeFieldCount> kRangeKeys = {"Dot1", "Dot2", "Dot3", "Dot4Start", "Dot4End"};
constexpr std::array<const char*, kRangeFieldCount> kRangeDefaults = {"192", "168", "112", "1", "254"};

QString macKey(std::size_t i)
{
    // Keys run from Mac0 to Mac4, one for each stored MAC field.
    return QStringLiteral("Mac%1").arg(i);
}

struct Globals {
    QString foundModuleIp;
    std::array<QString, kLanSearchResultCount> results;
};

Globals& globals()
{
    static Globals g;
    return g;
}

} // namespace

QString& FoundModuleIp()
{
    return globals().foundModuleIp;
}

std::array<QString, kLanSearchResultCount>& LanSearchResults()
{
    return globals().results;
}

void resetLanSearchGlobals()
{
    globals() = Globals{};
}

LanSearchSettings readLanSearchSettings()
{
    QSettings settings;
    settings.beginGroup(kSection);
    LanSearchSettings read;
    for (std::size_t i = 0; i < kRangeKeys.size(); ++i) {
        const QString text =
            settings.value(QLatin1String(kRangeKeys[i]), QLatin1String(kRangeDefaults[i])).toString().trimmed();
        bool ok = false;
        const int value = text.toInt(&ok);
        // A stored value that is not a number or lies outside 1-254 leaves its optional empty;
        // each default passes this same check.
        if (ok && value >= kRangeMin && value <= kRangeMax)
            read.range[i] = value;
    }
    for (std::size_t i = 0; i < read.mac.size(); ++i)
        read.mac[i] = settings.value(macKey(i), QLatin1String(kMacFieldDefaults[i])).toString();
    // Only the exact text "1", after trimming, reads as ticked; a missing key reads "0".
    read.searchAll = settings.value(QStringLiteral("SearchAll"), QStringLiteral("0")).toString().trimmed() ==
                     QLatin1String("1");
    return read;
}

void writeLanSearchSettings(const std::array<int, kRangeFieldCount>& range,
                            const std::array<QString, kMacFieldCount - 1>& mac, bool searchAll)
{
    QSettings settings;
    settings.beginGroup(kSection);
    for (std::size_t i = 0; i < kRangeKeys.size(); ++i)
        settings.setValue(QLatin1String(kRangeKeys[i]), QString::number(range[i]));
    for (std::size_t i = 0; i < mac.size(); ++i)
        settings.setValue(macKey(i), mac[i]);
    settings.setValue(QStringLiteral("SearchAll"), searchAll ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace ordel
