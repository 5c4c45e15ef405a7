/*
 * Tests the project info dialog, which shows one of three report parts built by BuildProjectInfo
 * from the project data and saves or prints what it shows. The fixture fills a fresh project with
 * defaults, one named macro and a factory password, then hands the dialog lambdas for its file
 * dialog and printer that count their calls and return whatever textPath or pdfPath holds at that
 * moment, so each test sets those paths before clicking. Every message the dialog raises goes to
 * the fixture's prompter, whose scripted answers stand in for the user; the last test opens the
 * dialog modally from the main window's Info button.
 */
#include "main_window_fixture.h"

#include "app/frm_info_project.h"
#include "model/new_project_defaults.h"
#include "report/project_info_report.h"
#include "support/gui/modal_window_guard.h"
#include "text/message_texts.h"
#include "support/pdf_printer.h"
#include "support/test_files.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

// Uses its own ProjectState, not the main window's, and a temporary directory for the saved text
// and PDF files.
class InfoReport : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Without a usable temporary directory no save or print test could write its file, so
        // setup stops here.
        ASSERT_TRUE(files.isValid());
        NewProjectDefaults(state);
        ProjectData& d = state.ProjectData;
        d.MacroRecord[0].Name = "Licht";
        d.MacroRecord[0].Wait[0] = 3;
        // The password is set so the tests can check that no report part or saved file ever shows
        // it.
        d.NetworkSettings.FactoryPassword = "geheim99";
    }

    // The dialog with its file dialog and printer scripted.
    std::unique_ptr<frmInfoProject> dialog()
    {
        // The tests edit state.ProjectData after the dialog is made and expect the next choice to
        // show the edit, so the dialog must see this same project data and not a snapshot of it.
        auto d = std::make_unique<frmInfoProject>(state.ProjectData);
        // Each call counts as one file dialog and returns the current textPath, so a test changes
        // the answer simply by setting textPath before clicking.
        d->chooseTextFilePath = [this] {
            ++fileDialogs;
            return textPath;
        };
        // Each call counts as one opened printer and returns a PDF printer writing to the current
        // pdfPath; errorText carries any failure back to the dialog.
        d->openPrinter = [this](QString* errorText) {
            ++printers;
            return pdfPrinter(pdfPath, errorText);
        };
        return d;
    }

    // The text box holds plain newlines, so each one becomes CRLF for comparison with the report's
    // bytes, e.g. "a\nb" becomes "a\r\nb".
    static QString shown(const frmInfoProject& d)
    {
        QString text = d.txtInfoList->toPlainText();
        return text.replace(u'\n', QStringLiteral("\r\n"));
    }

    ProjectState state;
    QTemporaryDir files;
    QString textPath;
    QString pdfPath;
    int fileDialogs = 0;
    int printers = 0;
};

TEST_F(InfoReport, OpensOnPartOneAndBuildsEachPartWhenChosen)
{
    auto d = dialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Projekt info ..."));
    EXPECT_TRUE(d->Option1[0]->isChecked());
    const QString captions[] = {QStringLiteral("Teil 1"), QStringLiteral("Teil 2"), QStringLiteral("Teil 3")};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(d->Option1[static_cast<std::size_t>(k)]->text(), captions[k]);
    EXPECT_EQ(d->cmdPrintInfoList->text(), QStringLiteral("Drucken (Std Printer)"));
    EXPECT_EQ(d->cmdInfoListSave->text(), QStringLiteral("Speichern (txt)"));
    EXPECT_TRUE(d->txtInfoList->isReadOnly());
    // The dialog opens on part 1, and both the report and the text on screen equal part 1 built
    // straight from the project.
    EXPECT_EQ(d->report(), BuildProjectInfo(state.ProjectData, 1));
    EXPECT_EQ(shown(*d), QString::fromLatin1(d->report()));

    d->Option1[1]->click();
    EXPECT_TRUE(d->Option1[1]->isChecked());
    EXPECT_FALSE(d->Option1[0]->isChecked());
    EXPECT_EQ(d->report(), BuildProjectInfo(state.ProjectData, 2));
    EXPECT_TRUE(shown(*d).contains(QStringLiteral("Makro01 Licht\r\nSequence 1\r\n")));

    // Each choice reads the project anew.
    state.ProjectData.MacroRecord[0].Name = "Flur";
    d->Option1[1]->click();
    EXPECT_TRUE(shown(*d).contains(QStringLiteral("Makro01 Flur")));
    d->Option1[2]->click();
    EXPECT_TRUE(shown(*d).startsWith(QStringLiteral("TALVERO Dalvo/Kesto Project Info Teil3 (EIB/LAN) \r\n")));
    // Part 3 covers the network settings, where the password is stored, yet it must not appear.
    EXPECT_FALSE(shown(*d).contains(QStringLiteral("geheim99")));
}

TEST_F(InfoReport, SavesExactlyThePartOnScreen)
{
    auto d = dialog();
    // Each part is chosen, saved to its own file teil1 to teil3, and the saved bytes compared with
    // the report and with the text on screen.
    for (int part = 0; part < 3; ++part) {
        d->Option1[static_cast<std::size_t>(part)]->click();
        textPath = files.filePath(QStringLiteral("teil%1.txt").arg(part + 1));
        // Messages are cleared per round so each save must raise exactly one information message
        // naming the saved path.
        prompter.messages.clear();

        d->cmdInfoListSave->click();

        const QByteArray saved = readFileBytes(textPath);
        EXPECT_EQ(saved, d->report()) << part;
        EXPECT_EQ(QString::fromLatin1(saved), shown(*d)) << part;
        EXPECT_TRUE(saved.endsWith("\r\n"));
        EXPECT_FALSE(saved.contains("geheim99"));
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Datei gespeichert.\r\n") + textPath);
        EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
    }
}

TEST_F(InfoReport, AFailedSaveSaysSoAndACancelledOneNothing)
{
    auto d = dialog();
    // A path of one blank counts as a cancelled file dialog: the dialog was asked once, but
    // nothing is saved and no message appears.
    textPath = QStringLiteral(" ");
    d->cmdInfoListSave->click();
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_TRUE(prompter.messages.isEmpty());

    // The folder "missing" does not exist, so writing fails; the critical message starts with the
    // path and no file is left behind.
    textPath = files.filePath(QStringLiteral("missing/teil1.txt"));
    d->cmdInfoListSave->click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("Datei konnte nicht gespeichert werden.\r\n") + textPath));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(QFile::exists(textPath));
}

TEST_F(InfoReport, PrintsOnThePrinterAfterTheQuestion)
{
    auto d = dialog();
    pdfPath = files.filePath(QStringLiteral("teil1.pdf"));

    // Answering No to the question leaves the printer unopened, which the printer counter still at
    // zero shows.
    prompter.answers = {MsgAnswer::No};
    d->cmdPrintInfoList->click();
    ASSERT_EQ(prompter.messages.size(), 1);
    const Message& question = prompter.messages[0];
    EXPECT_EQ(question.text,
              QString::fromUtf8("Soll die aktuelle Übersicht auf dem Standarddrucker ausgedruckt werden ?"));
    EXPECT_EQ(question.title, QStringLiteral("Print"));
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(printers, 0);

    prompter.answers = {MsgAnswer::Yes};
    d->cmdPrintInfoList->click();
    EXPECT_EQ(printers, 1);
    // The two messages are the questions of both rounds; a successful print adds no message of its
    // own.
    EXPECT_EQ(prompter.messages.size(), 2); // the question only
    const QByteArray pdf = readFileBytes(pdfPath);
    // The PDF header and a single page show part 1 printed on one page.
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(pdf), 1);

    // Part 3 with its KNX list runs over several pages.
    d->Option1[2]->click();
    pdfPath = files.filePath(QStringLiteral("teil3.pdf"));
    prompter.answers = {MsgAnswer::Yes};
    d->cmdPrintInfoList->click();
    EXPECT_GT(pdfPageCount(readFileBytes(pdfPath)), 1);
}

TEST_F(InfoReport, WithoutAPrinterTheUserIsTold)
{
    // Here pdfPath has never been set, and the user is expected to be warned with "kein Drucker"
    // after answering Yes.
    auto d = dialog();
    prompter.answers = {MsgAnswer::Yes};
    d->cmdPrintInfoList->click();
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[1].text, QStringLiteral("kein Drucker"));
    EXPECT_EQ(prompter.messages[1].title, QStringLiteral("Printer system"));
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Warning);

    // A printer that cannot write its document reports that too.
    pdfPath = files.filePath(QStringLiteral("missing/teil1.pdf"));
    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes};
    d->cmdPrintInfoList->click();
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[1].title, QStringLiteral("Printer system"));
}

TEST_F(InfoReport, TheInfoButtonShowsTheReportModally)
{
    frmMain& w = startedWindow();
    QString caption;
    bool modal = false;
    AskedModal<frmInfoProject> asked;
    // The zero timer fires only once the dialog's modal loop is running, so it can find the dialog
    // as the active modal widget, record its caption, modality and parent, and close it with
    // Command1 so that the click below returns.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<frmInfoProject*>(QApplication::activeModalWidget())) {
            caption = d->windowTitle();
            modal = d->isModal() && d->parentWidget() == &w;
            d->Command1->click();
        }
    });
    w.ui.cmdInfo->click();
    EXPECT_EQ(caption, QStringLiteral("Projekt info ..."));
    EXPECT_TRUE(modal);
}

} // namespace
