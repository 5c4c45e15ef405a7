// The test mains' guard against modal windows nobody answers.
#include "support/gui/modal_window_guard.h"

#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ordel::test;

namespace {

// The object name and title set here are what the guard's failure message is expected to contain.
class NamedDialog : public QDialog {
public:
    NamedDialog()
    {
        setObjectName(QStringLiteral("frmUnasked"));
        setWindowTitle(QStringLiteral("Nobody answers"));
    }
};

TEST(ModalWindowGuard, AnUnaskedModalWindowFailsTheCaseNamingItAndIsClosed)
{
    NamedDialog dialog;
    int result = -1;
    // The failure is caught as non-fatal, and its text must name the class, the object name and
    // the quoted title.
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "QDialog frmUnasked \"Nobody answers\"");
    // Rejected shows that it was the guard that ended the modal loop.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ModalWindowGuard, AWindowOfTheKindAskedForIsLeftToTheCase)
{
    // The asked kind is checked both against the window's exact class and against one of its base
    // classes.
    const struct {
        const char* what;
        const QMetaObject* kind;
    } cases[] = {
        {"its own class", &QMessageBox::staticMetaObject},
        {"a base class", &QDialog::staticMetaObject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AskedModalWindows asked(*c.kind);
        QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        // A zero-delay timer fires inside exec's event loop and answers Yes, as a case would.
        QTimer::singleShot(0, &box, [&box] { box.button(QMessageBox::Yes)->click(); });
        EXPECT_EQ(box.exec(), QMessageBox::Yes) << "answered by the case, not closed by the guard";
    }
}

TEST(ModalWindowGuard, AskingEndsWithItsScopeAndOtherKindsStayUnasked)
{
    {
        // Only QMessageBox is asked here, so a plain QDialog subclass is still caught.
        AskedModal<QMessageBox> asked;
        NamedDialog other;
        EXPECT_NONFATAL_FAILURE(other.exec(), "frmUnasked");
    }
    // Opened after the asking scope has ended, so it is caught again.
    NamedDialog later;
    EXPECT_NONFATAL_FAILURE(later.exec(), "frmUnasked");
}

TEST(ModalWindowGuard, AModelessWindowIsNoConcern)
{
    // A dialog that is shown modeless is never run as a modal window.
    QDialog dialog;
    dialog.show();
    QDialog modal;
    modal.setModal(true);
    {
        AskedModal<QDialog> asked;
        // Shown with show() while QDialog is asked, and still open after the asking ends.
        modal.show();
    }
    SUCCEED() << "neither failed the case";
}

} // namespace
