/*
 * Checks the helpers that turn a NUL-separated list of description and pattern pairs into Qt file
 * dialog settings. fileTypePair builds one pair, and qtNameFilters turns a list into Qt name
 * filters. fileDialogSetup combines those filters with an open or save title suffix and, for
 * saving only, a default suffix taken from the default pattern.
 */
#include "model/file_dialog_setup.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

TEST(FileDialogSetup, ProjectFilesInBothDialogs)
{
    const QString types = fileTypePair(QStringLiteral("Dalvo/Kesto Project (*.dkp)"), QStringLiteral("*.dkp"));
    // Each part ends in a NUL, so pairs can be appended one after another.
    EXPECT_EQ(types, QStringLiteral("Dalvo/Kesto Project (*.dkp)") + QChar(0) + QStringLiteral("*.dkp") + QChar(0));

    const FileDialogSetup open = fileDialogSetup(false, QStringLiteral("Dalvo/Kesto Einstellungen"), types,
                                                 QStringLiteral("*.dkp"));
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.title, QString::fromUtf8("Dalvo/Kesto Einstellungen - Öffnen"));
    EXPECT_EQ(open.nameFilters, QStringList{QStringLiteral("Dalvo/Kesto Project (*.dkp)")});
    EXPECT_TRUE(open.defaultSuffix.isEmpty()) << "the open dialog completes nothing";

    const FileDialogSetup save =
        fileDialogSetup(true, QStringLiteral("Dalvo/Kesto Project"), types, QStringLiteral("*.dkp"));
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.title, QStringLiteral("Dalvo/Kesto Project - Speichern unter"));
    EXPECT_EQ(save.defaultSuffix, QStringLiteral("dkp"));
}

struct FilterCase {
    QString types;
    QStringList expected;
};

TEST(FileDialogSetup, FilterTranslation)
{
    const QChar nul(0);
    // An empty list gives the all-files filter. A description without a parenthesised pattern gets
    // one appended, and an existing one is replaced by the pair's patterns with semicolons turned
    // into spaces. *.* becomes *, and a missing final NUL still yields the last pair.
    const std::vector<FilterCase> cases{
        {QString(), {QStringLiteral("Alle Dateien (*)")}},
        {QStringLiteral("Text") + nul + QStringLiteral("*.txt") + nul, {QStringLiteral("Text (*.txt)")}},
        {QStringLiteral("CSV (*.csv)") + nul + QStringLiteral("*.csv;*.CSV") + nul,
         {QStringLiteral("CSV (*.csv *.CSV)")}},
        {QStringLiteral("A (*.a)") + nul + QStringLiteral("*.a") + nul + QStringLiteral("B") + nul +
             QStringLiteral("*.*") + nul,
         {QStringLiteral("A (*.a)"), QStringLiteral("B (*)")}},
        {QStringLiteral("Text") + nul + QStringLiteral("*.txt"), {QStringLiteral("Text (*.txt)")}},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(qtNameFilters(c.types), c.expected) << c.types.toStdString();
}

TEST(FileDialogSetup, DefaultSuffix)
{
    const QString types = fileTypePair(QStringLiteral("X"), QStringLiteral("*.x"));
    // The suffix is the pattern without its leading *. part; *.* and an empty pattern give none,
    // and a bare extension is taken as it is.
    EXPECT_EQ(fileDialogSetup(true, {}, types, QStringLiteral("*.irc")).defaultSuffix, QStringLiteral("irc"));
    EXPECT_EQ(fileDialogSetup(true, {}, types, QStringLiteral("*.*")).defaultSuffix, QString());
    EXPECT_EQ(fileDialogSetup(true, {}, types, QString()).defaultSuffix, QString());
    EXPECT_EQ(fileDialogSetup(true, {}, types, QStringLiteral("txt")).defaultSuffix, QStringLiteral("txt"));
}

} // namespace
