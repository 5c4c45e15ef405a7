/*
 * Checks the macro control list that BuildMacroControlList builds from a project. One test
 * compares the whole text with a stored golden file. The other checks the heading, the closing
 * separator, the line count and the exact columns of chosen rows. Both tests use the project from
 * macroControlProject, which fills macros 1 to 4, 20 and 32 through macro().
 */
#include "report/macro_control_list.h"

#include "support/test_files.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

namespace {

const QString kGolden = QStringLiteral(ORDEL_TESTS_DIR "/core/report/data/macro_control_list.txt");

// Takes a one-based macro number, so macro(s, 1) is MacroRecord[0]; k must be 1 or more.
MacroRecord& macro(ProjectState& s, int k)
{
    return s.ProjectData.MacroRecord[static_cast<std::size_t>(k - 1)];
}

// Names of every length, bus bytes, links to the first and the last macro,
// links out of range, and next steps 8 and 9.
std::unique_ptr<ProjectState> macroControlProject()
{
    auto s = newProjectState();
    PendrelSettings& p = s->ProjectData.PendrelSettings;
    macro(*s, 1).Name = "Licht an";
    macro(*s, 2).Name = "Kino";
    macro(*s, 2).SRCheckBit = 32;
    macro(*s, 2).SRMacroIfClear = 1;
    macro(*s, 2).SRMacroIfSet = 33;
    macro(*s, 2).SRNextStep = 8;
    p.NextStepName[7] = "Abend";
    p.NextStep[7] = {5, 0, 32, 1, 40, {}};
    macro(*s, 3).Name = "Beamer";
    p.BusFunc[2] = 0x21;
    p.BusData1[2] = 0xFF;
    macro(*s, 4).SRNextStep = 9;
    macro(*s, 4).SRMacroIfSet = 2;
    p.BusFunc[3] = 0x05;
    p.BusData1[3] = 0x0A;
    macro(*s, 20).Name = "Zwanzig Zeichen Name";
    macro(*s, 32).Name = "Alles aus";
    macro(*s, 32).SRNextStep = 1;
    return s;
}

// Splits on LF and drops one trailing CR from each piece, so "a\r\nb" gives "a" and "b". Text that
// ends in CR LF yields an empty last element.
QList<QByteArray> linesOf(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return lines;
}

} // namespace

TEST(MacroControlList, MatchesTheGoldenText)
{
    const QByteArray text = BuildMacroControlList(macroControlProject()->ProjectData);
    // With ORDEL_WRITE_GOLDEN set, the current output overwrites the golden file before the
    // comparison, so the comparison then passes against what was just written.
    if (qEnvironmentVariableIsSet("ORDEL_WRITE_GOLDEN"))
        writeFileBytes(kGolden, text);
    EXPECT_EQ(text, readFileBytes(kGolden));
}

TEST(MacroControlList, LinesAndColumns)
{
    const auto s = macroControlProject();
    const QByteArray text = BuildMacroControlList(s->ProjectData);
    EXPECT_TRUE(text.startsWith("ID Makroname COM2/LAN PRBus\r\n"));
    EXPECT_TRUE(text.endsWith("\r\n--------------------\r\n"));
    // The count is one heading line plus two lines for each of the 32 macros: a name line and a
    // dash separator.
    EXPECT_EQ(text.count("\r\n"), 1 + 64);
    const QList<QByteArray> lines = linesOf(text);
    // A column with no link shows "-" padded with blanks to the width of a linked name column.
    const QByteArray unlinked = "-" + QByteArray(33, ' ');
    const QByteArray name20 = QByteArray("Beamer").leftJustified(20, ' ');

    // An unlinked macro: every tag with "-" and 33 blanks.
    EXPECT_EQ(lines[5], " 3 " + name20 + " PMST03[CR] 21FF[CSRB] " + unlinked + "[=0] " + unlinked + "[=1] " +
                            unlinked);
    EXPECT_EQ(lines[6], QByteArray(20, '-'));
    // Links to macros 32 and 1, one out of range, next step 8 with its own links.
    EXPECT_EQ(lines[3], " 2 " + QByteArray("Kino").leftJustified(20, ' ') + " PMST02[CR] FFFF[CSRB] " +
                            QByteArray("Alles aus").leftJustified(20, ' ') + " [=0] " +
                            QByteArray("Licht an").leftJustified(20, ' ') + " [=1] " + unlinked + "[NS] Abend    " +
                            "[CSRB] " + QByteArray(20, ' ') + " [=0] " + unlinked + "[=1] " +
                            QByteArray("Alles aus").leftJustified(20, ' ') + " [F1] " +
                            QByteArray("Licht an").leftJustified(20, ' ') + " [F2] " + unlinked);
    // Next step 9 lists nothing of a next step; bytes 05 and 0A.
    EXPECT_EQ(lines[7], " 4 " + QByteArray(20, ' ') + " PMST04[CR] 050A[CSRB] " + unlinked + "[=0] " + unlinked +
                            "[=1] " + QByteArray("Kino").leftJustified(20, ' ') + ' ');
    EXPECT_TRUE(lines[39].startsWith("20 Zwanzig Zeichen Name PMST20[CR] FFFF"));
    EXPECT_TRUE(lines[63].startsWith("32 Alles aus            PMST32[CR] FFFF"));
    EXPECT_TRUE(lines[63].contains("[NS] NStep1   [CSRB] -"));
}
