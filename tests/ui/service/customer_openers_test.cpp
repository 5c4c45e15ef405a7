/*
 * Checks that the main window's customer buttons open their screens: the Test2 button shows the
 * customer test screen as a modal owned by the main window, and the status editor's info button
 * opens one non-modal macro listing. The fixture starts a main window with its screens installed
 * and the customer buttons shown. Its teardown closes the listing window, deletes any status
 * editors and flushes deferred deletes, all before the base fixture's own teardown. The modal is
 * looked for by a timer that starts before the click, because the test's checks after the click
 * expect the modal to be gone already.
 */
#include "ui/app/main_window_fixture.h"

#include "macros/frm_status.h"
#include "report/macro_control_list.h"
#include "service/frm_msc_info.h"
#include "service/frm_test_pendrel.h"
#include "support/gui/modal_window_guard.h"
#include "support/window_input.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

class CustomerOpeners : public MainWindowTest {
protected:
    void TearDown() override
    {
        // Status editors are found among the top-level widgets and deleted directly. Flushing
        // DeferredDelete then runs any pending deleteLater before the base teardown removes the
        // main window.
        closeMacroControlListingWindow();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmStatus*>(w))
                delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowTest::TearDown();
    }

    frmMain& windowWithScreens()
    {
        frmMain& w = startedWindow();
        installScreens(w);
        w.setCustomerButtonsVisible(true);
        return w;
    }

    // Only visible listings count, so a listing that is hidden but not yet deleted is not reported
    // as open.
    static QList<frmMSCInfo*> openListings()
    {
        QList<frmMSCInfo*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* listing = qobject_cast<frmMSCInfo*>(w); listing && listing->isVisible())
                found << listing;
        return found;
    }
};

} // namespace

TEST_F(CustomerOpeners, Test2ShowsTheCustomerTestModalOverTheMainWindow)
{
    frmMain& w = windowWithScreens();
    QPointer<QWidget> shown;
    bool isScreen = false;
    QWidget* owner = nullptr;
    // The screen shows once the click has come through: look for it until then.
    AskedModal<frmTestPendrel> asked;
    QTimer look;
    look.setInterval(10);
    // The timer runs during the click and stops itself once the modal is found, so quit is clicked
    // only once. The owner is read before quitting, because the modal is gone afterwards.
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* screen = qobject_cast<frmTestPendrel*>(QApplication::activeModalWidget());
        if (!screen)
            return;
        look.stop();
        shown = screen;
        isScreen = true;
        owner = screen->parentWidget();
        clickAt(screen->cmdQuit);
    });
    look.start();
    clickAt(w.ui.cmdTest2);
    EXPECT_TRUE(isScreen);
    EXPECT_EQ(owner, &w);
    // QPointer turns null only when the widget is deleted, so this shows the screen was destroyed
    // and not just hidden.
    EXPECT_TRUE(shown.isNull()); // gone once closed
    EXPECT_TRUE(w.isVisible());
}

TEST_F(CustomerOpeners, TheStatusEditorsInfoButtonOpensOneListing)
{
    frmMain& w = windowWithScreens();
    ProjectData& d = projectState().ProjectData;
    d.MacroRecord[0].Name = "Licht an";
    d.PendrelSettings.BusFunc[0] = 0x21;
    clickAt(w.ui.cmdStatus);
    frmStatus* editor = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<frmStatus*>(top); e && e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->Command3->isVisible());

    editor->Command3->click();
    ASSERT_EQ(openListings().size(), 1);
    frmMSCInfo* listing = openListings().first();
    // Without a parent widget and non-modal, the listing stays usable beside the editor.
    EXPECT_EQ(listing->parentWidget(), nullptr);
    EXPECT_FALSE(listing->isModal());
    EXPECT_EQ(listing->windowTitle(), QStringLiteral("Info..."));
    EXPECT_TRUE(listing->txtInterList->isReadOnly());
    QByteArray expected = BuildMacroControlList(d);
    // The text box's plain text has \n line ends, so the built list's \r\n pairs are reduced
    // before the comparison.
    expected.replace("\r\n", "\n");
    EXPECT_EQ(listing->txtInterList->toPlainText().toStdString(), expected.toStdString());

    // Made once: a change afterwards shows at the next opening only.
    d.MacroRecord[0].Name = "Licht aus";
    // A second click while the listing is open brings back the same window rather than making a
    // new one.
    editor->Command3->click();
    ASSERT_EQ(openListings().size(), 1);
    EXPECT_EQ(openListings().first(), listing);
    EXPECT_TRUE(listing->txtInterList->toPlainText().contains(QStringLiteral("Licht an")));

    QPointer<frmMSCInfo> closed = listing;
    clickAt(listing->cmdOK);
    // Quitting schedules the deletion, so posted deletes are flushed before checking the pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    editor->Command3->click();
    ASSERT_EQ(openListings().size(), 1);
    EXPECT_TRUE(openListings().first()->txtInterList->toPlainText().contains(QStringLiteral("Licht aus")));

    // The listing goes with the main window.
    QPointer<frmMSCInfo> last = openListings().first();
    // The listing has no parent widget, yet destroying the main window (after the deferred deletes
    // run) also deletes it.
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(last.isNull());
}
