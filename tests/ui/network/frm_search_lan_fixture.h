#pragma once

#include "controls/progress_bar.h"
#include "net/lan_search_state.h"
#include "network/frm_search_lan.h"
#include "sim/icmp_fakes.h"
#include "sim/pc_network_fakes.h"
#include "support/fake_prompter.h"
#include "support/gui/modal_window_guard.h"
#include "support/kept_language_table.h"
#include "support/window_input.h"
#include "text/language_text.h"

#include <QCheckBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QWindow>
#include <gtest/gtest.h>

namespace ordel::test {

// The LAN search over fake echo, neighbour and network information; the
// range is stored before the screen opens, inside 127.0.0.0/8.
class LanSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Globals are reset before the range is stored, so no results or settings from an earlier
        // test reach this one.
        resetLanguageTable();
        resetLanSearchGlobals();
        QSettings().remove(QStringLiteral("LANSearch"));
        storeRange(127, 1, 1, 5, 6);
    }
    void TearDown() override
    {
        // The dialog is destroyed before the group is removed, so anything it writes while closing
        // is removed as well.
        dialog.reset();
        QSettings().remove(QStringLiteral("LANSearch"));
        resetLanSearchGlobals();
    }

    static void storeRange(int o1, int o2, int o3, int start, int end)
    {
        // Values are stored as strings, and the QSettings object writes them when it goes out of
        // scope at the end of the function.
        QSettings s;
        s.beginGroup(QStringLiteral("LANSearch"));
        s.setValue(QStringLiteral("Dot1"), QString::number(o1));
        s.setValue(QStringLiteral("Dot2"), QString::number(o2));
        s.setValue(QStringLiteral("Dot3"), QString::number(o3));
        s.setValue(QStringLiteral("Dot4Start"), QString::number(start));
        s.setValue(QStringLiteral("Dot4End"), QString::number(end));
    }

    frmSearchLAN& open()
    {
        // Any dialog left from an earlier open() is replaced. EXPECT is used rather than ASSERT
        // because a fatal gtest assertion cannot return from a function that returns a reference.
        dialog = std::make_unique<frmSearchLAN>();
        {
            AskedModal<frmSearchLAN> asked;
            dialog->show();
        }
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }

    static QStringList rows(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    QStringList echoed() const
    {
        QStringList out;
        // Addresses come in the order the sweep asked them, as dotted text.
        for (const auto& r : echo->script->requests)
            out << QHostAddress(r.address).toString();
        return out;
    }

    // The close box of the window: the platform window asks to be closed.
    void closeBox() { dialog->windowHandle()->close(); }

    // Every control back as it is between sweeps.
    void expectIdle()
    {
        frmSearchLAN& d = *dialog;
        EXPECT_FALSE(d.sweeping());
        EXPECT_FALSE(d.cmdStop->isEnabled());
        EXPECT_TRUE(d.cmdSearchPing->isEnabled());
        EXPECT_TRUE(d.cmdSearchMAC->isEnabled());
        EXPECT_TRUE(d.txtDotStart->isEnabled());
        EXPECT_TRUE(d.VSDotEnd->isEnabled());
        EXPECT_EQ(d.lblInfo->text(), QStringLiteral("Stand by ..."));
        EXPECT_EQ(d.lblNumber->text(), QStringLiteral("1 - 254"));
        EXPECT_EQ(d.ProgressBar1->Position(), 0);
    }

    // Turns dotted text into a host-order number. Text that is not an IPv4 address yields 0.
    static quint32 ip(const char* text) { return QHostAddress(QLatin1String(text)).toIPv4Address(); }

    KeptLanguageTable keptTexts;
    FakePrompter prompter;
    // Held by pointer so a test can drop it and send real echoes.
    std::unique_ptr<sim::FakeEchoScope> echo = std::make_unique<sim::FakeEchoScope>();
    sim::FakeArpResolver arp;
    sim::FakeNetworkInfo network;
    std::unique_ptr<frmSearchLAN> dialog;
};

} // namespace ordel::test
