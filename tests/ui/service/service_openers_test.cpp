// The main window opening the real terminal and memory view.
#include "ui/app/main_window_fixture.h"

#include "app/picture_label.h"
#include "service/frm_hardware.h"
#include "service/frm_test.h"
#include "sim/fake_serial_port.h"
#include "support/gui/modal_window_guard.h"
#include "support/window_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

class ServiceOpeners : public MainWindowTest {
protected:
    // COM1 is added to the fake ports before the window starts, so the port is already listed when
    // the window first looks for devices.
    frmMain& windowWithScreens()
    {
        ports.addDevice(QStringLiteral("COM1"));
        frmMain& w = startedWindow();
        installScreens(w);
        return w;
    }

    // Runs `inside` once the terminal is shown, then lets the click return.
    void whileTerminalShown(frmMain& w, const std::function<void(frmTest&)>& inside)
    {
        bool ran = false;
        // Marks frmTest as an expected modal window, so the modal guard leaves the terminal to
        // this case instead of failing the case and closing it.
        AskedModal<frmTest> asked;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The poll runs inside the modal loop that the click at the end starts, and acts only
            // once the terminal has become the active modal widget.
            auto* terminal = qobject_cast<frmTest*>(QApplication::activeModalWidget());
            if (!terminal)
                return;
            // Stopped before `inside` runs, so that clicks made inside cannot start the callback a
            // second time.
            poll.stop();
            inside(*terminal);
            ran = true;
            // Rejecting ends the terminal's modal loop, which lets the clickAt below return.
            terminal->reject();
        });
        poll.start();
        clickAt(w.ui.cmdTest);
        poll.stop();
        // If the click returned without a modal terminal, `ran` is still false at this point.
        EXPECT_TRUE(ran) << "the terminal was not shown modal";
    }

    // Only visible views are counted, so a view that has been closed but not yet deleted is left
    // out.
    static QList<frmHardware*> hardwareViews()
    {
        QList<frmHardware*> out;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmHardware*>(top); v && v->isVisible())
                out << v;
        return out;
    }
};

TEST_F(ServiceOpeners, TheTerminalGetsTheModulesPortAndTheLinkReturnsAfterwards)
{
    frmMain& w = windowWithScreens();
    openLink();
    whileTerminalShown(w, [&](frmTest& t) {
        // While the terminal is open the module's link is closed and port searching is enabled
        // again.
        EXPECT_FALSE(linkOpen());
        EXPECT_TRUE(w.ui.cmdSearchCom->isEnabled());
        // The module's port is free for the terminal.
        clickAt(t.cmdPort[0]);
        ASSERT_NE(linkState().TerminalHandle1, -1);
        clickAt(t.cmdVersion);
        EXPECT_EQ(ports.openPort(QStringLiteral("COM1"))->written(), QByteArray("V\r"));
    });
    // Once the terminal closes, its port handle is back to -1 and the link is open again as
    // before.
    EXPECT_EQ(linkState().TerminalHandle1, -1);
    EXPECT_TRUE(linkOpen());
    EXPECT_FALSE(w.ui.cmdSearchCom->isEnabled());
    EXPECT_TRUE(w.ui.cmdPortClose->isEnabled());
    // An empty prompter means no message was shown during the whole round trip.
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join(u'|'));

    // With the link closed nothing is opened afterwards.
    w.cmdPortCloseClick();
    // Opens the terminal and closes it without doing anything, to check that the closed link stays
    // closed.
    whileTerminalShown(w, [](frmTest&) {});
    EXPECT_FALSE(linkOpen());
}

TEST_F(ServiceOpeners, ClosingTheTerminalFromOutsideRunsItsClosingSteps)
{
    frmMain& w = windowWithScreens();
    // Nothing open: nothing happens.
    w.screens.closeTestTerminal();
    whileTerminalShown(w, [&](frmTest& t) {
        clickAt(t.cmdPort[0]);
        ASSERT_NE(linkState().TerminalHandle1, -1);
        // Called from inside the modal loop. The reject that follows in whileTerminalShown then
        // meets a terminal that is already hidden.
        w.screens.closeTestTerminal();
        EXPECT_FALSE(t.isVisible());
        EXPECT_EQ(linkState().TerminalHandle1, -1);
        EXPECT_EQ(linkState().TerminalTimer1, 0);
    });
}

TEST_F(ServiceOpeners, TheMakersLabelOpensOneMemoryViewThatShowsTheCustomerButtons)
{
    frmMain& w = windowWithScreens();
    EXPECT_TRUE(w.ui.cmdStatus->isHidden());
    doubleClickAt(w.ui.lblTalvero);
    QList<frmHardware*> views = hardwareViews();
    ASSERT_EQ(views.size(), 1);
    frmHardware* view = views[0];
    // No parent widget: the view is a separate top-level window.
    EXPECT_FALSE(view->parentWidget());

    clickAt(view->chkPendrel);
    EXPECT_FALSE(w.ui.cmdStatus->isHidden());
    EXPECT_FALSE(w.ui.cmdTest2->isHidden());

    // A second double-click brings the same view forward.
    doubleClickAt(w.ui.lblTalvero);
    EXPECT_EQ(hardwareViews(), QList<frmHardware*>{view});

    QPointer<frmHardware> closed(view);
    view->close();
    // Delivers the deferred delete that closing the view posted, so the QPointer can show that the
    // view is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    // The customer-buttons choice made with the check box is saved as "1".
    EXPECT_EQ(setting(QStringLiteral("Options/Pendrel")), QStringLiteral("1"));
}

} // namespace
