/*
 * Tests frmAscCode, a dialog listing the 256 character codes. A click on an entry appends the
 * code's two hex digits to Text1 and its character to Text2. Ok puts the hex digits into
 * AscCodeResult and accepts. Copy puts them on the clipboard instead, and Cancel and the close box
 * both leave AscCodeResult empty. The fixture resets the language table and shows a fresh picker
 * before each test, and pick clicks an entry the way a user would.
 */
#include "editors/frm_asc_code.h"

#include "support/kept_language_table.h"
#include "support/window_input.h"
#include "text/language_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::test;

namespace {

class AscCodePicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table is reset before the picker is built, so its captions are the defaults asserted
        // below ("HEX Code:", "Ok").
        resetLanguageTable();
        // The picker is shown and exposed first, because pick needs real item rectangles and a
        // mapped viewport to click into.
        picker = std::make_unique<frmAscCode>();
        picker->show();
        (void)QTest::qWaitForWindowExposed(picker.get());
    }

    // A click on the entry of a code, as the user gives it.
    void pick(int code)
    {
        QListWidget* list = picker->List1;
        // The row index equals the code, since the list holds codes 0 to 255 in order.
        QListWidgetItem* item = list->item(code);
        // Scrolling comes first: an entry outside the visible area has a rectangle outside the
        // viewport and the click would miss it.
        list->scrollToItem(item);
        clickAt(list->viewport(), list->visualItemRect(item).center());
    }

    KeptLanguageTable keptTexts;
    std::unique_ptr<frmAscCode> picker;
};

TEST_F(AscCodePicker, ListsAll256CodesInOrder)
{
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Hex/ASCII Character Codes "));
    QListWidget* list = picker->List1;
    ASSERT_EQ(list->count(), 256);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("0 NUL"));
    // The list shows hex without a leading zero, then a space and the character or its control
    // name: 10 gives "A LF", and 32 gives "20" followed by two spaces.
    EXPECT_EQ(list->item(10)->text(), QStringLiteral("A LF"));
    EXPECT_EQ(list->item(31)->text(), QStringLiteral("1F US"));
    EXPECT_EQ(list->item(32)->text(), QStringLiteral("20  "));
    EXPECT_EQ(list->item(65)->text(), QStringLiteral("41 A"));
    EXPECT_EQ(list->item(0x80)->text(), QString::fromUtf8("80 €"));
    EXPECT_EQ(list->item(255)->text(), QString::fromUtf8("FF ÿ"));
    // UserRole holds the code as a number, independent of the shown text.
    EXPECT_EQ(list->item(200)->data(Qt::UserRole).toInt(), 200);
    // Codes run down a column, then on in the next.
    EXPECT_EQ(list->visualItemRect(list->item(1)).left(), list->visualItemRect(list->item(0)).left());
    // Same left edge but lower top means code 1 sits under code 0 in the same column.
    EXPECT_GT(list->visualItemRect(list->item(1)).top(), list->visualItemRect(list->item(0)).top());
    EXPECT_EQ(list->toolTip(), QStringLiteral("hier klicken"));
    EXPECT_TRUE(picker->Text1->text().isEmpty());
    EXPECT_TRUE(picker->Text1->isReadOnly());
    EXPECT_TRUE(picker->Text2->isReadOnly());
    EXPECT_EQ(picker->Label1[0]->text(), QStringLiteral("HEX Code:"));
    EXPECT_EQ(picker->CmdHex[2]->text(), QStringLiteral("Ok"));
}

TEST_F(AscCodePicker, ClicksCollectCodesAndOkHandsThemOver)
{
    pick(13);
    pick(10);
    pick(10);
    // Codes 13, 10, 10 give "0D0A0A": unlike the list text, each code is two uppercase digits,
    // zero-padded.
    EXPECT_EQ(picker->Text1->text(), QStringLiteral("0D0A0A"));
    EXPECT_EQ(picker->Text2->text(), QStringLiteral("\r\n\n"));
    clickAt(picker->CmdHex[2]);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    // Ok hands over the hex digits as bytes, not the characters from Text2.
    EXPECT_EQ(picker->AscCodeResult, QByteArray("0D0A0A"));
}

TEST_F(AscCodePicker, CopyPutsTheHexDigitsOnTheClipboardAndHandsNothingOver)
{
    QGuiApplication::clipboard()->clear();
    pick(0x41);
    pick(0xE4);
    clickAt(picker->CmdHex[1]);
    EXPECT_FALSE(picker->isVisible());
    // 0x41 and 0xE4 become "41E4" on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("41E4"));
    // Copy closes the picker but hands nothing over.
    EXPECT_TRUE(picker->AscCodeResult.isEmpty());
}

TEST_F(AscCodePicker, CancelAndTheCloseBoxHandNothingOver)
{
    pick(0x41);
    clickAt(picker->CmdHex[0]);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(picker->AscCodeResult.isEmpty());

    frmAscCode other;
    other.show();
    (void)QTest::qWaitForWindowExposed(&other);
    // The slot is called directly with a code, bypassing the list click.
    other.List1Click(0x42);
    // close() takes the close-box path, not the Cancel button.
    other.close();
    EXPECT_FALSE(other.isVisible());
    EXPECT_TRUE(other.AscCodeResult.isEmpty());
}

TEST_F(AscCodePicker, TranslatedButtonsAndLabels)
{
    // Language 1 with texts 1 to 5 replaces the Ok, Cancel and Copy captions and the two labels;
    // the title stays untranslated.
    setLanguageId(1);
    languageTable().setText(1, QStringLiteral("Take"));
    languageTable().setText(2, QStringLiteral("Cancel"));
    languageTable().setText(3, QStringLiteral("Copy"));
    languageTable().setText(4, QStringLiteral("ASCII code:"));
    languageTable().setText(5, QStringLiteral("HEX code:"));
    // Captions are read when the dialog is built, so the table is filled before construction.
    frmAscCode translated;
    EXPECT_EQ(translated.CmdHex[2]->text(), QStringLiteral("Take"));
    EXPECT_EQ(translated.CmdHex[0]->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(translated.CmdHex[1]->text(), QStringLiteral("Copy"));
    EXPECT_EQ(translated.Label1[1]->text(), QStringLiteral("ASCII code:"));
    EXPECT_EQ(translated.Label1[0]->text(), QStringLiteral("HEX code:"));
    EXPECT_EQ(translated.windowTitle(), QStringLiteral("Hex/ASCII Character Codes "));
}

} // namespace
