#pragma once

#include "controls/register_tab.h"
#include "link/link_state.h"
#include "link/port_binding.h"
#include "link/terminal_view.h"
#include "model/project_state.h"
#include "service/frm_test.h"
#include "sim/fake_port_provider.h"
#include "sim/fake_serial_port.h"
#include "support/fake_prompter.h"
#include "support/kept_language_table.h"
#include "support/window_input.h"
#include "text/language_text.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace ordel::test {

// The test terminal over fake PC ports (none present until a test adds
// them), a fresh project, empty settings and a scripted prompter.
class TerminalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        resetProjectState();
        resetLanguageTable();
        resetLinkState();
        linkState().portProvider = &ports;
        qputenv(kPortsEnvVar, QByteArray());
    }
    void TearDown() override
    {
        screen.reset();
        resetProjectState();
        resetLinkState();
        qunsetenv(kPortsEnvVar);
        QSettings().clear();
    }

    frmTest& openScreen()
    {
        screen = std::make_unique<frmTest>(projectState());
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        return *screen;
    }

    // Chooses an entry of a list by its text (a port by its name, whatever
    // device it shows) and opens terminal port 1 or 2 with the open button.
    static void choose(QComboBox* list, const QString& text)
    {
        for (int i = 0; i < list->count(); ++i) {
            const QString entry = list->itemText(i);
            if (entry == text || entry.startsWith(text + QStringLiteral(" ("))) {
                list->setCurrentIndex(i);
                return;
            }
        }
        FAIL() << "no entry " << qPrintable(text);
    }
    void openPort(int port, const QString& device, const QString& baud = QStringLiteral("9600"),
                  const QString& parity = QStringLiteral("None"))
    {
        frmTest& t = *screen;
        choose(port == 1 ? t.Combo7 : t.Combo9, device);
        choose(port == 1 ? t.Combo8 : t.Combo10, baud);
        choose(port == 1 ? t.Combo12 : t.Combo13, parity);
        clickAt(t.cmdPort[port == 1 ? 0 : 3]);
    }

    void chooseTab(int tab)
    {
        RegisterTab* strip = screen->Tab1;
        clickAt(strip->surfaceWidget(), strip->headRect(tab).center());
        ASSERT_EQ(strip->CurrentTabIndex(), tab);
    }

    // Names the entries behind the buttons the send tests press (IR code
    // 49, user command 5, macro 32), so that those buttons stand on their
    // tabs whatever tab came before.
    static void nameTheSentEntries()
    {
        ProjectData& data = projectState().ProjectData;
        data.IrCodeSlot[48].FunctionText = "Power";
        data.UserCommand.Description[4] = "Beamer an";
        data.MacroRecord[31].Name = "Kino";
    }

    // Waits for a receive pass to show text in a view.
    static bool waitForText(TerminalTextModel* view, const QString& text)
    {
        return QTest::qWaitFor([&] { return view->text().contains(text); }, 3000);
    }

    // Waits until a text box shows the text.
    static bool boxShows(const QPlainTextEdit* box, const QString& text)
    {
        return QTest::qWaitFor([&] { return box->toPlainText() == text; }, 5000);
    }

    static bool isShown(QWidget* w) { return !w->isHidden(); }

    KeptLanguageTable keptTexts;
    FakePrompter prompter;
    sim::FakePortProvider ports;
    std::unique_ptr<frmTest> screen;
};

} // namespace ordel::test
