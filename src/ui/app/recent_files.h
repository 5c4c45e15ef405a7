#pragma once

#include <QString>
#include <array>

namespace ordel {

inline constexpr int kRecentFileCount = 10;
// The recent-file menu offers the first entries only.
inline constexpr int kRecentFileMenuItems = 5;

// The recently used project files, entry 0 the newest; an entry is a full
// path or the empty text. Kept in the settings under "RecentFileList", one
// key per entry ("0" to "9").
struct RecentFileList {
    std::array<QString, kRecentFileCount> entries;

    // Puts path at the top. A path already in the list (exact, case-sensitive
    // comparison) moves to the top: its old place is emptied and every gap of
    // the list closed; a new path pushes the others down, keeping their gaps,
    // and the last entry falls out.
    void add(const QString& path);

    // Reads all ten keys (absent keys give the empty text).
    void load();
    // Writes all ten keys, empty entries included.
    void store() const;
};

// path shortened for a menu to at most maxLength characters: unchanged when
// it is that short; otherwise its first 3 characters, "..." and its end from
// the first folder separator within its last maxLength - 6 characters, or,
// with no separator there, its last maxLength - 6 characters. Both "/" and
// "\" count as separators.
QString CompactPath(const QString& path, int maxLength);

} // namespace ordel
