/*
 * Tests ShowFileDialog by driving the modal QFileDialog it opens. DialogDriver::arm queues a
 * zero-delay callback that runs inside the dialog's own modal loop; it records the title, name
 * filters and accept mode, then accepts or rejects the dialog. The first three cases cover cancel
 * (empty text), open (the selected file's full path) and save (the extension added to a bare
 * name). The last case opens the dialog from a button while scripted key presses are in flight,
 * over every key path, and checks that the dialog is Qt's own and chooses nothing.
 */
#include "dialogs/file_dialog.h"
#include "controls/form_building.h"
#include "model/file_dialog_setup.h"
#include "support/gui/modal_window_guard.h"
#include "support/held_key.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

// The dialog is expected to show only the description, "Dalvo/Kesto Project (*.dkp)", as its
// single name filter.
const QString kProjectTypes = fileTypePair(QStringLiteral("Dalvo/Kesto Project (*.dkp)"), QStringLiteral("*.dkp"));

// Runs `act` on the dialog once it is up, and records what it showed.
struct DialogDriver {
    test::AskedModal<QFileDialog> asked;
    QString title;
    QStringList filters;
    // The default equals the open mode, so in the cancel case only the recorded title shows that
    // the dialog really appeared.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;

    void arm(std::function<void(QFileDialog&)> act)
    {
        // A zero-delay timer fires only when an event loop runs, which first happens inside
        // ShowFileDialog's modal loop, so arm must come before that call; the lambda captures
        // this, so the driver must outlive the call.
        QTimer::singleShot(0, [this, act] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // A failed ASSERT here leaves only the lambda; the test goes on with the recorded
            // fields at their defaults.
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            mode = dialog->acceptMode();
            act(*dialog);
        });
    }
};

// An empty file of that name in dir.
QString emptyFile(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    (void)f.open(QIODevice::WriteOnly);
    // The result of open is ignored; callers assert that the file exists before relying on it.
    return path;
}

TEST(ShowFileDialog, CancelGivesAnEmptyText)
{
    DialogDriver driver;
    driver.arm([](QFileDialog& d) { d.reject(); });
    EXPECT_TRUE(ShowFileDialog(nullptr, false, QStringLiteral("Dalvo/Kesto Einstellungen"), kProjectTypes,
                               QStringLiteral("*.dkp"))
                    .isEmpty());
    // In open mode the caption passed in gets " - Öffnen" appended.
    EXPECT_EQ(driver.title, QString::fromUtf8("Dalvo/Kesto Einstellungen - Öffnen"));
    EXPECT_EQ(driver.filters, QStringList{QStringLiteral("Dalvo/Kesto Project (*.dkp)")});
    EXPECT_EQ(driver.mode, QFileDialog::AcceptOpen);
}

TEST(ShowFileDialog, OpenReturnsTheFullPath)
{
    QTemporaryDir dir;
    const QString file = emptyFile(dir, QStringLiteral("haus.dkp"));
    ASSERT_TRUE(QFile::exists(file));
    DialogDriver driver;
    driver.arm([&](QFileDialog& d) {
        d.setDirectory(dir.path());
        d.selectFile(QStringLiteral("haus.dkp"));
        // The call goes through QDialog&, but accept is virtual, so the file dialog's own override
        // still runs and takes the selected file as a real OK would.
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(ShowFileDialog(nullptr, false, QStringLiteral("T"), kProjectTypes, QStringLiteral("*.dkp")), file);
}

TEST(ShowFileDialog, SaveCompletesTheExtension)
{
    QTemporaryDir dir;
    DialogDriver driver;
    driver.arm([&](QFileDialog& d) {
        d.setDirectory(dir.path());
        d.selectFile(QStringLiteral("neu"));
        static_cast<QDialog&>(d).accept();
    });
    // Saving "neu" with default pattern "*.dkp" must give "<dir>/neu.dkp": the extension is
    // completed from that pattern.
    EXPECT_EQ(ShowFileDialog(nullptr, true, QStringLiteral("Dalvo/Kesto Project"), kProjectTypes,
                             QStringLiteral("*.dkp")),
              dir.filePath(QStringLiteral("neu.dkp")));
    EXPECT_EQ(driver.title, QStringLiteral("Dalvo/Kesto Project - Speichern unter"));
    EXPECT_EQ(driver.mode, QFileDialog::AcceptSave);
}

// The dialog is Qt's own, so that the program's rule for the keyboard holds
// in it, and a key that was down as it opened chooses nothing: not the
// key held beside the one that opened it, nor a press that went down before
// it had the keyboard, however the keys reach the program.
TEST(ShowFileDialog, AKeyDownAsTheDialogOpensChoosesNothing)
{
    QTemporaryDir dir;
    const QString file = emptyFile(dir, QStringLiteral("haus.dkp"));
    ASSERT_TRUE(QFile::exists(file));
    // Every key path is crossed with every script and every press key; the trace names the
    // combination that failed.
    for (test::KeyPath path : test::kKeyPaths) {
        for (const test::KeyDownScript& script : test::kKeyDownAsAWindowOpens) {
            for (const test::PressKey& k : test::kPressKeys) {
                SCOPED_TRACE(std::string(script.name) + ", " + k.name + ", " + test::keyPathName(path));
                QWidget window;
                QPushButton* open = form::button(&window, "cmdLoad", QStringLiteral("Laden"));
                open->setGeometry(10, 10, 120, 30);
                window.resize(140, 50);
                QStringList chosen;
                // Each click appends the dialog's answer, so a second opening or a stray choice
                // would show up as a longer list or a non-empty entry.
                QObject::connect(open, &QPushButton::clicked, &window, [&] {
                    chosen << ShowFileDialog(&window, false, QStringLiteral("T"), kProjectTypes,
                                             QStringLiteral("*.dkp"), file);
                });
                window.show();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                // The button gets focus so the scripted key lands on it and opens the dialog while
                // the key is still down.
                open->setFocus(Qt::TabFocusReason);
                // Starts true, so the check below fails unless a QFileDialog was actually
                // inspected.
                bool native = true;
                std::vector<test::SeenWindow> seen;
                EXPECT_TRUE(test::playScriptThenInspect(script.steps(k), path, [&](QWidget* modal) {
                    seen.push_back(test::seenWindow(modal));
                    if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
                }));
                // Exactly one modal window may appear: the key must not open a second dialog.
                ASSERT_EQ(seen.size(), 1u);
                EXPECT_TRUE(seen[0].open);
                EXPECT_FALSE(native);
                // One empty text means the dialog ran once and returned nothing; per the message,
                // it was closed by its close box, not by the held key.
                EXPECT_EQ(chosen, QStringList{QString()}) << "closed by its close box";
            }
        }
    }
}

} // namespace
