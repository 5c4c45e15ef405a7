/*
 * Checks BuildProjectInfo, which renders one of three report parts as CR LF lines under a heading.
 * Part 1 lists the description, the IR codes, user commands and named macros, then the base lock
 * times. Part 2 lists each used macro step, and part 3 is the KNX address list followed by the
 * network values. fixture() builds one project that produces every kind of line, while other tests
 * start from newProjectState. Part numbers 0 and 4 give empty text, and IndentReportForPrint is
 * checked on its own.
 */
#include "report/project_info_report.h"

#include "model/knx_address_list.h"
#include "model/macro_usage.h"
#include "model/new_project_defaults.h"
#include "text/language_text.h"
#include "text/message_texts.h"
#include "support/test_files.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::test;

namespace {

const QDateTime kNow(QDate(2011, 2, 3), QTime(9, 5, 7));

// Uses the same system-locale short date format that the report uses, so the expected headings
// match on any machine locale.
QByteArray date()
{
    return QLocale::system().toString(kNow.date(), QLocale::ShortFormat).toLatin1();
}

// Ends each given line with CR LF, the report's line end; an empty list gives empty text.
QByteArray lines(std::initializer_list<QByteArray> l)
{
    QByteArray out;
    for (const QByteArray& line : l)
        out += line + "\r\n";
    return out;
}

// A project with one of every kind of report line.
std::unique_ptr<ProjectState> fixture()
{
    auto s = newProjectState();
    ProjectData& d = s->ProjectData;
    // Part 1 trims the outer blanks but keeps the inner CR LF, as FixturePartOne expects.
    d.Description = "  Wohnzimmer\r\nZweite Zeile   ";

    IrCodeSlot& beamer = d.IrCodeSlot[0];
    beamer.CodeLength = 10;
    beamer.ModelText = "Beamer";
    beamer.FunctionText = "Ein";
    beamer.Repeat = 1;
    d.IrCodeSlot[4].ModelText = "TV"; // texts but no code: in macros only
    d.IrCodeSlot[4].FunctionText = "Aus";
    d.IrCodeSlot[95].CodeLength = 5; // a code with blank texts

    UserCommand& uc = d.UserCommand;
    uc.HexLength[0] = 3;
    uc.Description[0] = "Licht an";
    uc.HexData[0] = "414243";
    uc.HexLength[47] = 3; // no description: shown by its bytes
    uc.HexData[47] = "410042";

    // DoLockTime holds the four digital outputs, IrLockTime the four IR outputs and ComLockTime
    // COM1 and COM2, matching the seconds part 1 prints (Digital Out4:61 sek).
    d.DeviceInfo.DoLockTime = {5, 0, 0, 61};
    d.DeviceInfo.IrLockTime = {1, 2, 3, 4};
    d.DeviceInfo.ComLockTime = {7, 8};
    d.DigitalSettings.InterlockMode = {0, 0, 2, 2}; // outputs 3+4 interlocked

    MacroRecord& m = d.MacroRecord[0];
    MacroExtension& e = d.MacroExtension[0];
    m.Name = "Licht";
    m.COM1[0] = 1;
    m.COM2[0] = 48;
    m.Wait[0] = 3;
    m.IR1[1] = 1;
    m.IR2[1] = 5;
    m.IR4[1] = 96;
    m.DO1[1] = 1;
    m.DO2[1] = 3;
    m.DO3[1] = 2; // hidden by the interlock of 3+4
    // Interlock value 3 sets output 3 off and output 4 on, printed as one "Output3 Off (low) |
    // Output4 On  (hi)" line in place of DO3's own action. In step 8, value 1 prints both as off.
    e.Interlock34[1] = 3;
    m.Wait[3] = 1;  // 0.1 s
    m.Wait[4] = 40; // no such wait code
    m.IR3[5] = 97;  // no such IR code
    m.DO2[5] = 4;   // no such action
    m.COM1[6] = 3; // a command that is blank throughout
    m.Wait[6] = 2; // 0.5 s
    e.Interlock34[7] = 1; // the step's only action

    d.MacroRecord[1].Name = "Nur Name";
    d.MacroRecord[4].Wait[0] = 8; // unnamed: 10 s
    d.MacroRecord[5].DO1[0] = 2;  // unnamed, digital output only
    d.MacroExtension[6].Interlock12[0] = 1; // 1+2 not interlocked: does nothing

    NetworkSettings& n = d.NetworkSettings;
    // Mode 1 prints DHCP, while a new project prints Static IP.
    n.FactoryIpMode = 1;
    // Both passwords are set so that NeverContainsAPassword can search every part for them; the
    // report prints asterisks instead.
    n.FactoryPassword = "geheim99";
    n.ConsolePassword = "konsole7";
    n.CurrentIp = "10.0.0.7";
    n.MacAddress = "00-20-4A-01-02-03";
    n.SerialNo = "1234567";
    n.FirmwareRev = "6.8.0.2";
    return s;
}

TEST(ProjectInfoReport, NewProjectPartOne)
{
    auto s = newProjectState();
    // A new project has no IR codes, commands or named macros, so part 1 gives three "none" lines
    // followed by the zero lock times.
    EXPECT_EQ(BuildProjectInfo(s->ProjectData, 1, kNow),
              lines({"TALVERO Dalvo/Kesto Project Info Teil1 (Description/Delays) " + date(),
                     "Keine IR-Daten vorhanden !", "Keine RS232-Befehle vorhanden !",
                     "Keine Makro-Sequenzen vorhanden !", "------------------------------", "Grundsperrzeiten",
                     "Digital Out1:0 sek", "Digital Out2:0 sek", "Digital Out3:0 sek", "Digital Out4:0 sek",
                     "IR Out1:0 sek", "IR Out2:0 sek", "IR Out3:0 sek", "IR Out4:0 sek", "COM1:0 sek",
                     "COM2:0 sek"}));
}

TEST(ProjectInfoReport, NewProjectPartTwoIsTheHeadingAlone)
{
    auto s = newProjectState();
    EXPECT_EQ(BuildProjectInfo(s->ProjectData, 2, kNow),
              lines({"TALVERO Dalvo/Kesto Project Info Teil2 (Macros) " + date()}));
}

TEST(ProjectInfoReport, PartThreeIsTheKnxListAndTheNetworkValues)
{
    // Runs once with a new project and once with the fixture. The part 3 heading carries no date,
    // only a trailing blank. Between the two runs only the IP mode and the hardware values differ.
    for (bool defaults : {true, false}) {
        auto s = defaults ? newProjectState() : fixture();
        const QByteArray lan =
            defaults ? lines({"", "------------------------------", "LAN", "Factory IP:192.168.112.185",
                              "Factory IPMode:Static IP", "Factory Listenport:6001", "Factory Gateway:192.168.1.1",
                              "Factory SubnetMask:255.255.255.0", "Factory Username:toska", "Factory Password: *****",
                              "", "Hardware IP:", "Hardware MAC:", "Hardware SerialNr:", "Hardware Firmware:"})
                     : lines({"", "------------------------------", "LAN", "Factory IP:192.168.112.185",
                              "Factory IPMode:DHCP", "Factory Listenport:6001", "Factory Gateway:192.168.1.1",
                              "Factory SubnetMask:255.255.255.0", "Factory Username:toska", "Factory Password: *****",
                              "", "Hardware IP:10.0.0.7", "Hardware MAC:00-20-4A-01-02-03",
                              "Hardware SerialNr:1234567", "Hardware Firmware:6.8.0.2"});
        EXPECT_EQ(BuildProjectInfo(s->ProjectData, 3, kNow),
                  "TALVERO Dalvo/Kesto Project Info Teil3 (EIB/LAN) \r\n" +
                      BuildKnxAddressList(s->ProjectData, kNow) + lan)
            << defaults;
    }
    auto s = newProjectState();
    // An IP mode outside the known values prints "?".
    s->ProjectData.NetworkSettings.FactoryIpMode = 5;
    EXPECT_TRUE(BuildProjectInfo(s->ProjectData, 3, kNow).contains("\r\nFactory IPMode:?\r\n"));
}

TEST(ProjectInfoReport, FixturePartOne)
{
    auto s = fixture();
    EXPECT_EQ(BuildProjectInfo(s->ProjectData, 1, kNow),
              lines({"TALVERO Dalvo/Kesto Project Info Teil1 (Description/Delays) " + date(),
                     "------------------------------", "Projektbeschreibung", "Wohnzimmer\r\nZweite Zeile",
                     "IRCode01 Beamer Ein [Repeat]", "IRCode96  ", "RS232Cmd01 Licht an", "RS232Cmd48 ",
                     "Macro01 Licht", "Macro02 Nur Name",
                     "------------------------------", "Grundsperrzeiten", "Digital Out1:5 sek",
                     "Digital Out2:0 sek", "Digital Out3:0 sek", "Digital Out4:61 sek", "IR Out1:1 sek",
                     "IR Out2:2 sek", "IR Out3:3 sek", "IR Out4:4 sek", "COM1:7 sek", "COM2:8 sek"}));
}

TEST(ProjectInfoReport, PartOneNamesOnlyNamedMacros)
{
    auto s = newProjectState();
    // Macro 5 gets a step but no name. Part 1 leaves it out and still reports no macros, while
    // part 2 lists it as "No Name".
    s->ProjectData.MacroRecord[4].Wait[0] = 8;
    const QByteArray part1 = BuildProjectInfo(s->ProjectData, 1, kNow);
    EXPECT_TRUE(part1.contains("\r\nKeine Makro-Sequenzen vorhanden !\r\n")) << part1.toStdString();
    EXPECT_FALSE(part1.contains("Macro05"));
    EXPECT_TRUE(BuildProjectInfo(s->ProjectData, 2, kNow).contains("\r\nMakro05 No Name\r\n"));
}

TEST(ProjectInfoReport, FixturePartTwoShowsEveryKindOfStepLine)
{
    auto s = fixture();
    // Step 3 of macro 1 is empty and gets no Sequence line. Steps 4 and 5 print the wait as 00:00,
    // and step 6 keeps only its wait and total lines because its IR code and action do not exist.
    // Macro 7 is absent because its only setting is an interlock choice for outputs 1+2.
    EXPECT_EQ(BuildProjectInfo(s->ProjectData, 2, kNow),
              lines({"TALVERO Dalvo/Kesto Project Info Teil2 (Macros) " + date(),
                     "------------------------------",
                     "Makro01 Licht",
                     "Sequence 1",
                     " COM1 Usrcmd01 Licht an",
                     " COM2 Usrcmd48 A|B",
                     "  Wartezeit (mm:ss):00:01",
                     "  Gesamtdauer (mm:ss): 00:09", // 1 s wait + the longer COM lock time, 8 s
                     "Sequence 2",
                     " IR1 IRCode01 Beamer Ein",
                     " IR2 IRCode05 TV Aus",
                     " IR4 IRCode96 ---",
                     "  Digital Output1 Off (low)",
                     "  Digital Output2 Toggle (low <> high)",
                     "  Digital Output3 Off (low) | Output4 On  (hi)",
                     "  Wartezeit 0 sek",
                     "  Gesamtdauer (mm:ss): 00:05",
                     "Sequence 4",
                     "  Wartezeit (mm:ss):00:00",
                     "Sequence 5",
                     "  Wartezeit (mm:ss):00:00",
                     "Sequence 6",
                     "  Wartezeit 0 sek",
                     "  Gesamtdauer (mm:ss): 00:03",
                     "Sequence 7",
                     " COM1 Usrcmd03 ---",
                     "  Wartezeit (mm:ss):00:00",
                     "  Gesamtdauer (mm:ss): 00:08", // 7.5 s rounds to the even 8
                     "Sequence 8",
                     "  Digital Output3 Off (low) | Output4 Off (low)",
                     "  Wartezeit 0 sek",
                     "------------------------------",
                     "Makro02 Nur Name",
                     "------------------------------",
                     "Makro05 No Name",
                     "Sequence 1",
                     "  Wartezeit (mm:ss):00:10",
                     "  Gesamtdauer (mm:ss): 00:10",
                     "------------------------------",
                     "Makro06 No Name",
                     "Sequence 1",
                     "  Digital Output1 On (high)",
                     "  Wartezeit 0 sek",
                     "  Gesamtdauer (mm:ss): 00:05"}));
}

TEST(ProjectInfoReport, ReportedStepsAreTheStepsTheMacroListCounts)
{
    auto s = fixture();
    const ProjectData& d = s->ProjectData;
    // Counts the steps MacroStepUsed marks over every macro and step. Part 2 must hold exactly
    // that many Sequence lines, so both follow one rule of which steps count.
    const QByteArray part2 = BuildProjectInfo(d, 2, kNow);
    int steps = 0;
    for (int m = 0; m < kMacroCount; ++m)
        for (int j = 0; j < kMacroSteps; ++j)
            steps += MacroStepUsed(d, m, j) ? 1 : 0;
    EXPECT_EQ(part2.count("\r\nSequence "), steps);
    EXPECT_FALSE(part2.contains("Makro07")); // an interlock choice of a pair that is not interlocked
}

TEST(ProjectInfoReport, WithoutInterlockTheActionsOfAllFourOutputsShow)
{
    auto s = newProjectState();
    MacroRecord& m = s->ProjectData.MacroRecord[2];
    m.Name = "Relais";
    m.DO3[0] = 3;
    m.DO4[0] = 1;
    s->ProjectData.MacroExtension[2].Interlock34[0] = 2; // not interlocked: ignored
    const QByteArray part2 = BuildProjectInfo(s->ProjectData, 2, kNow);
    // Without an interlock, outputs 3 and 4 each get their own line.
    EXPECT_TRUE(part2.contains("\r\n  Digital Output3 Toggle (low <> high)\r\n  Digital Output4 Off (low)\r\n"));
    EXPECT_FALSE(part2.contains("| Output4"));
}

TEST(ProjectInfoReport, NeverContainsAPassword)
{
    auto s = fixture();
    for (int part = 1; part <= 3; ++part) {
        const QByteArray report = BuildProjectInfo(s->ProjectData, part, kNow);
        EXPECT_FALSE(report.contains("geheim99")) << part;
        EXPECT_FALSE(report.contains("konsole7")) << part;
    }
}

TEST(ProjectInfoReport, HeadingsComeFromTheTextTable)
{
    // The language table is shared by all tests. It is restored right after the report is built,
    // so the changed texts cannot reach later tests.
    LanguageTable saved = languageTable();
    // Text 923 becomes the part 1 heading. Text 924 is the "no IR data" line, and with it empty
    // only its " !" ending remains.
    languageTable().setText(923, QStringLiteral("Projekt Überblick"));
    languageTable().setText(924, QString());
    auto s = newProjectState();
    const QByteArray part1 = BuildProjectInfo(s->ProjectData, 1, kNow);
    languageTable() = saved;
    EXPECT_TRUE(part1.startsWith("Projekt \xdc" "berblick " + date() + "\r\n !\r\n"));
    EXPECT_TRUE(BuildProjectInfo(s->ProjectData, 0, kNow).isEmpty());
    EXPECT_TRUE(BuildProjectInfo(s->ProjectData, 4, kNow).isEmpty());
}

TEST(ProjectInfoReport, PrintIndentsEveryLineBySixteenBlanks)
{
    const QByteArray blanks(16, ' ');
    // Sixteen blanks go before the text and after every CR LF. Text ending in CR LF therefore ends
    // with a lone indent, and empty input gives the indent alone.
    EXPECT_EQ(IndentReportForPrint("a\r\nb\r\n"), blanks + "a\r\n" + blanks + "b\r\n" + blanks);
    EXPECT_EQ(IndentReportForPrint(""), blanks);
    EXPECT_EQ(IndentReportForPrint("x\ny"), blanks + "x\ny"); // only CR LF ends a line
}

} // namespace
