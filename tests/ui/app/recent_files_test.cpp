/*
 * Tests the recent-file list: its order when a path is added, its storing of all ten places in the
 * settings and reading them back, and CompactPath's shortening of long paths for the menu.
 */
#include "app/recent_files.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

RecentFileList listOf(std::initializer_list<const char*> entries)
{
    // The first places are filled from the given strings; the rest stay empty.
    RecentFileList list;
    std::size_t k = 0;
    for (const char* e : entries)
        list.entries[k++] = QString::fromLatin1(e);
    return list;
}

QStringList filled(const RecentFileList& list)
{
    // Only trailing empty places are dropped, so gaps in the middle stay visible; for example, A,
    // "", C followed by empties gives A, "", C.
    QStringList out(list.entries.begin(), list.entries.end());
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

struct AddCase {
    std::initializer_list<const char*> before;
    const char* added;
    QStringList after;
};

TEST(RecentFileList, AddMovesToTheTopAndClosesGapsOnlyForADuplicate)
{
    // A new path goes on top and everything shifts down, gaps included. A duplicate is removed
    // from its old place and the list closes up. The match is case-sensitive, so "A.dkp" does not
    // replace "a.dkp".
    const AddCase cases[] = {
        {{"A", "B", "C"}, "B", {"B", "A", "C"}},
        {{"A", "", "C"}, "D", {"D", "A", "", "C"}},
        {{"A", "", "C"}, "C", {"C", "A"}},
        {{"a.dkp"}, "A.dkp", {"A.dkp", "a.dkp"}},
        {{}, "A", {"A"}},
    };
    for (const AddCase& c : cases) {
        RecentFileList list = listOf(c.before);
        list.add(QString::fromLatin1(c.added));
        EXPECT_EQ(filled(list), c.after) << c.added;
    }
}

TEST(RecentFileList, TheEleventhPathPushesTheLastOut)
{
    // A full list of ten: the added path goes on top and "9" falls off the end.
    RecentFileList list = listOf({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    list.add(QStringLiteral("new"));
    EXPECT_EQ(filled(list), (QStringList{"new", "0", "1", "2", "3", "4", "5", "6", "7", "8"}));
}

TEST(RecentFileList, StoresAllTenKeysAndReadsThemBack)
{
    // Cleared before and after, so the 10 keys counted are this list's alone; empty places are
    // stored as keys too.
    QSettings().clear();
    RecentFileList list = listOf({"/a.dkp", "", "/c.dkp"});
    list.store();
    QSettings settings;
    EXPECT_EQ(settings.allKeys().size(), 10);
    EXPECT_EQ(settings.value(QStringLiteral("RecentFileList/2")).toString(), QStringLiteral("/c.dkp"));
    EXPECT_TRUE(settings.contains(QStringLiteral("RecentFileList/9")));
    RecentFileList read;
    read.load();
    EXPECT_EQ(read.entries, list.entries);
    QSettings().clear();
}

TEST(CompactPath, ShortensLongPathsAtAFolderBoundary)
{
    const QString fifty = QStringLiteral("/") + QString(49, u'x');
    EXPECT_EQ(CompactPath(fifty, 50), fifty);

    // 75 characters, the separator at position 32: the end from there.
    QString withSeparator = QString(75, u'a');
    // Worked through: the slash is at index 31, so the tail from it is 75 - 31 = 44 characters,
    // and "aaa..." plus 44 makes exactly 50.
    withSeparator[31] = u'/';
    const QString shortened = CompactPath(withSeparator, 50);
    EXPECT_EQ(shortened, QStringLiteral("aaa...") + withSeparator.mid(31));
    EXPECT_EQ(shortened.size(), 50);

    // A separator one place further left would give 51 characters: the
    // path is cut without it, never longer than the maximum.
    withSeparator = QString(75, u'a');
    // At index 30 the tail would be 45 characters and the total 51.
    withSeparator[30] = u'/';
    EXPECT_EQ(CompactPath(withSeparator, 50), QStringLiteral("aaa...") + withSeparator.right(44));

    // 67 characters without a separator among the last 45: the last 44.
    QString noSeparator = QString(67, u'b');
    noSeparator[10] = u'\\';
    const QString cut = CompactPath(noSeparator, 50);
    EXPECT_EQ(cut, noSeparator.left(3) + QStringLiteral("...") + noSeparator.right(44));
    EXPECT_EQ(cut.size(), 50);
}

} // namespace
