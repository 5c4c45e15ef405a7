/*
 * Tests the main window's language menu and help lookup through the MainWindowTest fixture. Each
 * table row writes a Language.dat or help files into the fixture's private program folder, builds
 * a window, and compares the menu captions or the path handed to the openDocument hook. When no
 * help file is found, nothing may be opened and exactly one prompter message must appear.
 * helpFileChoice is also checked on its own for the candidate list it builds.
 */
#include "main_window_fixture.h"

#include "app/help_files.h"

#include <QAccessible>
#include <QAction>
#include <QPushButton>

using namespace ordel;
using namespace ordel::test;

namespace {

// One row of the language-menu table: name becomes the test's name, file is written as
// Language.dat, and captions are the five menu texts expected in order.
struct HeaderCase {
    const char* name;
    QByteArray file; // empty: no language file
    QStringList captions;
};

class LanguageMenu : public MainWindowTest, public ::testing::WithParamInterface<HeaderCase> { };

TEST_P(LanguageMenu, TakesTheNamesFromTheHeaderLine)
{
    // An empty file writes nothing, so the NoFile row checks the menu with no language file at
    // all.
    if (!GetParam().file.isEmpty())
        writeProgramFile(QStringLiteral("Language.dat"), GetParam().file);
    frmMain& w = makeWindow();
    // The window is made but not started, so the captions come only from this call.
    w.SetLanguageMenu();
    QStringList captions;
    for (QAction* item : w.ui.mnuLanguageList)
        captions << item->text();
    EXPECT_EQ(captions, GetParam().captions);
}

// The rows show how the header line is read. FourFields has two names and leaves three captions
// empty. NoTab yields five empty captions. Quotes are removed, even the doubled one in
// "Eng""lish", while blanks inside them are kept. "R&D" becomes "R&&D" so Qt shows the ampersand
// instead of taking it as a shortcut mark.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageMenu,
    ::testing::Values(
        HeaderCase{"NoFile", {}, {"Default", "Default", "Default", "Default", "Default"}},
        HeaderCase{"FiveNames",
                   "i\tx\tDeutsch\tEnglish\tFran\xe7" "ais\tItaliano\tEspa\xf1ol\r\n1\tx\ta\tb\tc\td\te\r\n",
                   {"Deutsch", "English", QString::fromUtf8("Français"), "Italiano", QString::fromUtf8("Español")}},
        HeaderCase{"FourFields", "i\tx\tDeutsch\tEnglish\r\n", {"Deutsch", "English", "", "", ""}},
        HeaderCase{"NoTab", "Deutsch English\r\n", {"", "", "", "", ""}},
        HeaderCase{"QuotesRemovedBlanksKept", "\"i\"\t\"x\"\t\" Deutsch \"\t\"Eng\"\"lish\"\t\"\"\r\n",
                   {" Deutsch ", "English", "", "", ""}},
        HeaderCase{"Ampersand", "i\tx\tR&D\r\n", {"R&&D", "", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// languageId is set before the click. files are written with the text "help" into the program
// folder. opened is relative to that folder and is empty when a message is expected instead.
struct HelpCase {
    const char* name;
    int16_t languageId;
    QStringList files;
    QString opened; // empty: nothing found
};

class HelpButton : public MainWindowTest, public ::testing::WithParamInterface<HelpCase> { };

TEST_P(HelpButton, OpensTheFirstCandidateThatExists)
{
    const HelpCase& c = GetParam();
    for (const QString& name : c.files)
        writeProgramFile(name, "help");
    frmMain& w = makeWindow();
    setLanguageId(c.languageId);

    w.ui.CmdHelp->click();

    // Nothing found means the openDocument hook got no path and exactly one message was shown.
    if (c.opened.isEmpty()) {
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_EQ(prompter.messages.size(), 1);
    } else {
        EXPECT_EQ(opened, QStringList{programFile(c.opened)});
        EXPECT_TRUE(prompter.messages.isEmpty());
    }
}

// Traced: with id 0 both help_de.htm and help_de.pdf exist and the pdf wins, so the pdf is tried
// first. Ids 0 and 1 give "de", and id 2 gives "en". Id 4 uses its number, and in the Help folder
// only its pdf counts, so Help/help_4.htm yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpButton,
    ::testing::Values(HelpCase{"GermanPdfBeforeHtml", 0, {"help_de.htm", "help_de.pdf"}, "help_de.pdf"},
                      HelpCase{"FirstFileLanguageIsGerman", 1, {"help_de.chm", "help_en.pdf"}, "help_de.chm"},
                      HelpCase{"GermanInHelpFolder", 1, {"Help/help_de.htm"}, "Help/help_de.htm"},
                      HelpCase{"English", 2, {"help_de.pdf", "help_en.htm"}, "help_en.htm"},
                      HelpCase{"NumberedPdfInHelpFolder", 4, {"Help/help_4.pdf"}, "Help/help_4.pdf"},
                      HelpCase{"NumberedHtmlInHelpFolderIsNoCandidate", 4, {"Help/help_4.htm"}, ""},
                      HelpCase{"NothingForEnglish", 2, {"help_de.pdf"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The help button keeps the window's caption "?" and tooltip "Hilfe", and
// tells assistive technology what it opens, in German and English as the
// language flag beside it does.
TEST_F(MainWindowTest, TheHelpButtonSaysItOpensTheHelp)
{
    frmMain& w = startedWindow();
    const std::string says = "Hilfe öffnen / Open help";
    EXPECT_EQ(w.ui.CmdHelp->text().toStdString(), "?");
    // The accessible name is read through QAccessible. The assert stops the test if the button has
    // no interface.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.ui.CmdHelp);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name).toStdString(), says);
    EXPECT_EQ(w.ui.CmdHelp->toolTip().toStdString(), "Hilfe");
}

// ShowHelp is called directly with no help files present, so every language must return empty and
// prompt once.
TEST_F(MainWindowTest, HelpNotFoundNamesTheFolderAndTheFirstCandidate)
{
    const struct {
        int16_t languageId;
        QString text;
        QString file;
    } cases[] = {
        {0, QStringLiteral("Hilfe nicht gefunden !"), QStringLiteral("help_de.pdf")},
        {2, QStringLiteral("Help not found !"), QStringLiteral("help_en.pdf")},
        {4, QStringLiteral("Hilfe nicht gefunden / Help not found !"), QStringLiteral("help_4.pdf")},
    };
    for (const auto& c : cases) {
        // Cleared on each pass so every case counts only its own message.
        prompter.messages.clear();
        EXPECT_TRUE(ShowHelp(c.languageId, [this](const QString& p) { opened << p; }).isEmpty());
        ASSERT_EQ(prompter.messages.size(), 1);
        const Message& m = prompter.messages[0];
        // The text is three CRLF-joined lines. For id 4 these are "Hilfe nicht gefunden / Help not
        // found !", the program folder, and "help_4.pdf".
        EXPECT_EQ(m.text, c.text + QStringLiteral("\r\n") + programDir.path() + QStringLiteral("\r\n") + c.file);
        EXPECT_EQ(m.icon, MsgIcon::Information);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        EXPECT_TRUE(m.title.isEmpty());
    }
    EXPECT_TRUE(opened.isEmpty());
}

// For ids 1 and 2 the last candidate is an htm in the Help folder. For id 5 the list is pdf, chm,
// htm in the program folder, then only a pdf in Help.
TEST(HelpFileChoice, FourthCandidateIsPdfOnlyForNumberedLanguages)
{
    EXPECT_EQ(helpFileChoice(1).candidates.last(), QStringLiteral("Help/help_de.htm"));
    EXPECT_EQ(helpFileChoice(2).candidates.last(), QStringLiteral("Help/help_en.htm"));
    EXPECT_EQ(helpFileChoice(5).candidates,
              (QStringList{"help_5.pdf", "help_5.chm", "help_5.htm", "Help/help_5.pdf"}));
}

} // namespace
