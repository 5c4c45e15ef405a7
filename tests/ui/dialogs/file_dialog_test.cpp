#include "dialogs/file_dialog.h"
#include "model/file_dialog_setup.h"
#include "support/gui/modal_window_guard.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

const QString kProjectTypes = fileTypePair(QStringLiteral("Dalvo/Kesto Project (*.dkp)"), QStringLiteral("*.dkp"));

// Runs `act` on the dialog once it is up, and records what it showed.
struct DialogDriver {
    test::AskedModal<QFileDialog> asked;
    QString title;
    QStringList filters;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;

    void arm(std::function<void(QFileDialog&)> act)
    {
        QTimer::singleShot(0, [this, act] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            mode = dialog->acceptMode();
            act(*dialog);
        });
    }
};

TEST(ShowFileDialog, CancelGivesAnEmptyText)
{
    DialogDriver driver;
    driver.arm([](QFileDialog& d) { d.reject(); });
    EXPECT_TRUE(ShowFileDialog(nullptr, false, QStringLiteral("Dalvo/Kesto Einstellungen"), kProjectTypes,
                               QStringLiteral("*.dkp"))
                    .isEmpty());
    EXPECT_EQ(driver.title, QString::fromUtf8("Dalvo/Kesto Einstellungen - Öffnen"));
    EXPECT_EQ(driver.filters, QStringList{QStringLiteral("Dalvo/Kesto Project (*.dkp)")});
    EXPECT_EQ(driver.mode, QFileDialog::AcceptOpen);
}

TEST(ShowFileDialog, OpenReturnsTheFullPath)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("haus.dkp"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    DialogDriver driver;
    driver.arm([&](QFileDialog& d) {
        d.setDirectory(dir.path());
        d.selectFile(QStringLiteral("haus.dkp"));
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
    EXPECT_EQ(ShowFileDialog(nullptr, true, QStringLiteral("Dalvo/Kesto Project"), kProjectTypes,
                             QStringLiteral("*.dkp")),
              dir.filePath(QStringLiteral("neu.dkp")));
    EXPECT_EQ(driver.title, QStringLiteral("Dalvo/Kesto Project - Speichern unter"));
    EXPECT_EQ(driver.mode, QFileDialog::AcceptSave);
}

} // namespace
