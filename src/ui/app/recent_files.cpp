/*
 * Keeps the ten-entry recent-file list in order, moves it to and from the settings, and shortens
 * paths for the menu.
 */
#include "app/recent_files.h"

#include "app/settings_values.h"

namespace ordel {
namespace {

const QString kSection = QStringLiteral("RecentFileList");

} // namespace

void RecentFileList::add(const QString& path)
{
    bool found = false;
    for (QString& entry : entries) {
        if (entry == path) {
            entry.clear();
            found = true;
            break;
        }
    }
    if (found) {
        std::array<QString, kRecentFileCount> compact;
        std::size_t n = 0;
        for (const QString& entry : entries)
            if (!entry.isEmpty())
                compact[n++] = entry;
        // After a move, the list has at least one empty slot at its end, so the shift below drops
        // an empty entry: adding B to A, B, C gives B, A, C.
        entries = compact;
    }
    for (std::size_t i = entries.size() - 1; i > 0; --i)
        entries[i] = entries[i - 1];
    entries[0] = path;
}

void RecentFileList::load()
{
    for (int i = 0; i < kRecentFileCount; ++i)
        entries[static_cast<std::size_t>(i)] = readTextSetting(kSection, QString::number(i));
}

void RecentFileList::store() const
{
    for (int i = 0; i < kRecentFileCount; ++i)
        writeTextSetting(kSection, QString::number(i), entries[static_cast<std::size_t>(i)]);
}

QString CompactPath(const QString& path, int maxLength)
{
    const qsizetype length = path.size();
    if (length <= maxLength)
        return path;
    // For example, 30 characters with maxLength 20 give n = 14 and s = 17, so a separator at
    // position 17 or later yields at most 6 + 14 = 20 characters.
    const qsizetype n = maxLength - 6;
    // 1-based start of the search: the tail from a separator there, with
    // "..." and the first 3 characters, still fits into maxLength.
    const qsizetype s = length - n + 1;
    for (qsizetype p = std::max<qsizetype>(s, 1); p <= length; ++p) {
        const QChar c = path.at(p - 1);
        if (c == u'/' || c == u'\\')
            return path.left(3) + QStringLiteral("...") + path.mid(p - 1);
    }
    // With maxLength below 6, the result is just the first 3 characters and "...".
    return path.left(3) + QStringLiteral("...") + path.right(std::max<qsizetype>(n, 0));
}

} // namespace ordel
