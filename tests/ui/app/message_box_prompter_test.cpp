/*
 * Tests MessageBoxPrompter. setUp turns a message into a QMessageBox's title, icon, text, buttons
 * and default button. ask shows the box modal and maps the clicked button back to a MsgAnswer. A
 * message lists its text, icon, buttons, default answer and title, in that order.
 */
#include "app/message_box_prompter.h"
#include "support/gui/modal_window_guard.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

TEST(MessageBoxPrompter, SetsUpTitleIconButtonsAndDefault)
{
    QMessageBox box;
    // With an empty title the program's own title is used, and CRLF in the text becomes LF. The
    // default answer No is also the escape button.
    MessageBoxPrompter::setUp(box, {QStringLiteral("Line 1\r\nLine 2"), MsgIcon::Question, MsgButtons::YesNo,
                                    MsgAnswer::No, {}});
    EXPECT_EQ(box.windowTitle(), QStringLiteral("TALVERO Ordel"));
    EXPECT_EQ(box.icon(), QMessageBox::Question);
    EXPECT_EQ(box.text(), QStringLiteral("Line 1\nLine 2"));
    EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(QMessageBox::No));
    EXPECT_EQ(box.escapeButton(), box.button(QMessageBox::No));

    QMessageBox other;
    // A given title replaces the default one, and Retry becomes the default among the three
    // buttons.
    MessageBoxPrompter::setUp(other, {QStringLiteral("x"), MsgIcon::Critical, MsgButtons::AbortRetryIgnore,
                                      MsgAnswer::Retry, QStringLiteral("Factory")});
    EXPECT_EQ(other.windowTitle(), QStringLiteral("Factory"));
    EXPECT_EQ(other.icon(), QMessageBox::Critical);
    EXPECT_EQ(other.standardButtons(), QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
    EXPECT_EQ(static_cast<QAbstractButton*>(other.defaultButton()), other.button(QMessageBox::Retry));
}

TEST(MessageBoxPrompter, AnswersWithTheButtonClickedInFront)
{
    MessageBoxPrompter prompter;
    const struct {
        MsgButtons buttons;
        QMessageBox::StandardButton clicked;
        MsgAnswer answer;
    } cases[] = {
        {MsgButtons::YesNo, QMessageBox::Yes, MsgAnswer::Yes},
        {MsgButtons::YesNo, QMessageBox::No, MsgAnswer::No},
        {MsgButtons::YesNoCancel, QMessageBox::Cancel, MsgAnswer::Cancel},
        {MsgButtons::Ok, QMessageBox::Ok, MsgAnswer::Ok},
    };
    for (const auto& c : cases) {
        bool wasInFront = false;
        AskedModal<QMessageBox> asked;
        // Queued before ask, this fires inside the box's modal loop. It finds the box as the
        // active modal widget, records that it is visible and modal, and clicks the row's button.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            wasInFront = box->isVisible() && box->isModal();
            box->button(c.clicked)->click();
        });
        // Each ask passes Yes as its default, so the No and Cancel rows show the answer comes from
        // the click.
        EXPECT_EQ(prompter.ask({QStringLiteral("?"), MsgIcon::Question, c.buttons, MsgAnswer::Yes, {}}), c.answer);
        EXPECT_TRUE(wasInFront);
    }
}

} // namespace
