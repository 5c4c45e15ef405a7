/*
 * Tests the file description dialog against a ProjectState that the fixture owns. The dialog reads
 * the description when it is built and shows it trimmed, with plain line breaks. Only OK writes it
 * back: CR LF breaks, one byte per character, padded with blanks to 768 bytes, and the project is
 * marked modified. Cancel and the close box leave the state untouched. The text box limits input
 * by stored size, and the last test opens the dialog from the main window, which keeps a single
 * modeless instance.
 */
#include "main_window_fixture.h"

#include "app/frm_file_info.h"
#include "app/limited_text_edit.h"
#include "model/text_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace ordel;
using namespace ordel::test;

namespace {

// Each test starts from an empty description in the fixture's own ProjectState, which is handed to
// the dialogs directly; only the last test goes through the main window's projectState().
class Description : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        state.ProjectData.Description = "";
    }

    // raw() returns the stored bytes including the trailing blank padding, so the comparisons
    // below have to spell out the padding, for example 768 - 15 blanks.
    QByteArray stored() const { return state.ProjectData.Description.raw(); }

    ProjectState state;
};

TEST_F(Description, OpensWithTheTrimmedTextAndItsTexts)
{
    state.ProjectData.Description = "  Erste Zeile\r\n  zweite Zeile  ";
    frmFileInfo dialog(state);
    // Leading blanks of the whole text and trailing blanks are dropped, but the indent of the
    // second line stays; CR LF is shown as a single \n.
    EXPECT_EQ(dialog.txtDescription->toPlainText(), QStringLiteral("Erste Zeile\n  zweite Zeile"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dateibeschreibung"));
    EXPECT_EQ(dialog.FrameDescription->title(), QStringLiteral("Dateibeschreibung"));
    EXPECT_EQ(dialog.cmdOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.cmdOK->font().bold());
    EXPECT_EQ(dialog.cmdCancel->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(dialog.txtDescription->toolTip(), QStringLiteral("Beschreibung max. 768 zeichen"));
    // Dialogs are deleted on close and have no parent, so the tests that create them with new and
    // close them through OK, Cancel or the close box rely on the close to free them.
    EXPECT_TRUE(dialog.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(dialog.parentWidget(), nullptr);
}

TEST_F(Description, OkStoresTheTrimmedTextWithItsLineBreaks)
{
    auto* dialog = new frmFileInfo(state);
    dialog->show();
    dialog->txtDescription->setPlainText(QStringLiteral("  Küche\nund Flur  "));
    dialog->cmdOK->click();
    // "Küche" is 5 bytes with ü as 0xFC, CR LF is 2 and "und Flur" is 8, giving 15; the remaining
    // 753 bytes are blanks.
    EXPECT_EQ(stored(), "K\xFC" "che\r\nund Flur" + QByteArray(768 - 15, ' '));
    EXPECT_TRUE(state.ProjectModified);
}

TEST_F(Description, OkWithNothingChangedStillMarksTheProject)
{
    state.ProjectData.Description = "Text";
    auto* dialog = new frmFileInfo(state);
    dialog->show();
    dialog->cmdOK->click();
    // trimmedRight strips the padding, so only the content is compared.
    EXPECT_EQ(state.ProjectData.Description.trimmedRight(), "Text");
    EXPECT_TRUE(state.ProjectModified);

    // An emptied text is 768 blanks, a blank description.
    dialog = new frmFileInfo(state);
    dialog->show();
    dialog->txtDescription->clear();
    dialog->cmdOK->click();
    EXPECT_EQ(stored(), QByteArray(768, ' '));
    EXPECT_TRUE(IsBlankOrNul(state.ProjectData.Description));
}

TEST_F(Description, CancelAndTheCloseBoxStoreNothing)
{
    state.ProjectData.Description = "Alt";
    // Both ways of leaving are run against the same state, and ProjectModified must still be false
    // after each one.
    for (bool closeBox : {false, true}) {
        QPointer<frmFileInfo> dialog = new frmFileInfo(state);
        dialog->show();
        dialog->txtDescription->setPlainText(QStringLiteral("Neu"));
        if (closeBox)
            dialog->close();
        else
            dialog->cmdCancel->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(state.ProjectData.Description.trimmedRight(), "Alt");
        EXPECT_FALSE(state.ProjectModified);
    }
}

TEST_F(Description, TypingAndPastingStopAt768Bytes)
{
    frmFileInfo dialog(state);
    LimitedTextEdit* box = dialog.txtDescription;
    dialog.show();
    box->setFocus();

    // Of 770 key presses, the last two are refused once 768 characters are in.
    QTest::keyClicks(box, QString(770, u'a'));
    EXPECT_EQ(box->toPlainText(), QString(768, u'a'));

    // A line break counts two (CR LF in the file): one byte left is too
    // little for it, two are enough.
    box->setPlainText(QString(767, u'b'));
    box->moveCursor(QTextCursor::End);
    // 767 bytes plus a two-byte break would make 769, so Return is refused.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->toPlainText(), QString(767, u'b'));
    box->setPlainText(QString(766, u'b'));
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    // 766 + 2 fills all 768 bytes, so the B key that follows is refused.
    QTest::keyClick(box, Qt::Key_B);
    EXPECT_EQ(box->toPlainText(), QString(766, u'b') + u'\n');

    // A paste in the middle keeps what fits of the pasted text.
    box->setPlainText(QString(760, u'c'));
    QTextCursor at = box->textCursor();
    at.setPosition(10);
    box->setTextCursor(at);
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    // 760 characters leave 8 bytes, so only "01234567" of the ten pasted characters is inserted at
    // position 10, and the rest of the text moves behind it.
    box->paste();
    EXPECT_EQ(box->toPlainText(), QString(10, u'c') + QStringLiteral("01234567") + QString(750, u'c'));

    dialog.cmdOK->click();
    // storedSize counts the text as it would be stored: 760 + 8 = 768.
    EXPECT_EQ(LimitedTextEdit::storedSize(box->toPlainText()), 768);
    EXPECT_EQ(stored(), (QString(10, u'c') + QStringLiteral("01234567") + QString(750, u'c')).toLatin1());
}

TEST_F(Description, ATextOfExactly768CharactersIsStoredWhole)
{
    // 383 + 2 + 383 = 768 bytes, so the text is exactly full and is stored with neither truncation
    // nor padding.
    const QByteArray full = QByteArray(383, 'x') + "\r\n" + QByteArray(383, 'y');
    state.ProjectData.Description = full;
    frmFileInfo dialog(state);
    // OK's handler is called directly, without showing the dialog.
    dialog.cmdOKClick();
    EXPECT_EQ(stored(), full);
}

TEST_F(Description, CharactersTheFileCannotHoldBecomeQuestionMarks)
{
    frmFileInfo dialog(state);
    dialog.txtDescription->setPlainText(QString::fromUtf8("Ω Preis 5 € 😀"));
    // Characters that have no byte in the file's code page are replaced as the text is set, and
    // the emoji becomes a single '?'; the euro sign has a byte and is stored as 0x80.
    EXPECT_EQ(dialog.txtDescription->toPlainText(), QString::fromUtf8("? Preis 5 € ?"));
    dialog.cmdOKClick();
    EXPECT_EQ(state.ProjectData.Description.trimmedRight(), "? Preis 5 \x80 ?");
}

TEST_F(Description, TheMainWindowShowsOneDialogAndBringsItToTheFront)
{
    frmMain& w = startedWindow();
    projectState().ProjectData.Description = "Eins";
    w.CmdFileInfoClick();
    // Collects the visible top-level description dialogs, so the count shows whether a second
    // click opened another one.
    auto dialogs = [] {
        QList<frmFileInfo*> out;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmFileInfo*>(top); d && d->isVisible())
                out << d;
        return out;
    };
    ASSERT_EQ(dialogs().size(), 1);
    frmFileInfo* first = dialogs()[0];
    first->txtDescription->setPlainText(QStringLiteral("Entwurf"));

    projectState().ProjectData.Description = "Zwei";
    // A second click while the dialog is open brings the same instance forward and does not reload
    // it from the changed description.
    w.ui.CmdFileInfo->click();
    ASSERT_EQ(dialogs().size(), 1);
    EXPECT_EQ(dialogs()[0], first);
    EXPECT_EQ(first->txtDescription->toPlainText(), QStringLiteral("Entwurf")); // not read again
    EXPECT_TRUE(w.isEnabled()); // modeless: the window stays usable

    // OK writes the draft into the main window's project state, not the earlier "Zwei".
    first->cmdOK->click();
    EXPECT_EQ(projectState().ProjectData.Description.trimmedRight(), "Entwurf");
    EXPECT_TRUE(projectState().ProjectModified);
}

} // namespace
