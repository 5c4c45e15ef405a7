/*
 * Tests of the LAN search window that leave the sweeps aside. They cover what opening shows from
 * settings, language texts and kept results, how closing and double-clicking hand rows and an
 * address back, and how the range, MAC and tick controls take input. Each test drives the window
 * with real clicks and keys. It then reads the controls, the prompter's recorded messages, the
 * LANSearch settings and the globals LanSearchResults and FoundModuleIp. Loops that call open()
 * again reset the dialog between passes, so each pass gets a newly built window.
 */
#include "frm_search_lan_fixture.h"
#include "support/gui/modal_window_guard.h"

#include <QApplication>
#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

TEST_F(LanSearchTest, OpeningShowsTheStoredRangeAndTheLastResults)
{
    storeRange(127, 1, 2, 7, 9);
    {
        QSettings s;
        s.setValue(QStringLiteral("LANSearch/Mac3"), QStringLiteral("0A"));
        // Dot2 is overwritten with 300, which is outside an octet's range. The test expects the
        // field to show 168 rather than either stored value.
        s.setValue(QStringLiteral("LANSearch/Dot2"), QStringLiteral("300")); // ignored
    }
    // Results live in a global array. An empty slot in between is not turned into a row, so only
    // two rows appear.
    LanSearchResults()[0] = QStringLiteral("127.1.2.8");
    LanSearchResults()[2] = QStringLiteral("IP:127.1.2.9        MAC:00-01-95-0A-0B-0C");
    frmSearchLAN& d = open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Search Kesto"));
    EXPECT_EQ(d.txtDot01->text(), QStringLiteral("127"));
    EXPECT_EQ(d.txtDot02->text(), QStringLiteral("168"));
    EXPECT_EQ(d.txtDot03->text(), QStringLiteral("2"));
    EXPECT_EQ(d.txtDotStart->text(), QStringLiteral("7"));
    EXPECT_EQ(d.VSDotEnd->Value(), 9);
    EXPECT_EQ(d.txtMACAdr[3]->text(), QStringLiteral("0A"));
    EXPECT_EQ(d.txtMACAdr[5]->text(), QStringLiteral("00"));
    EXPECT_EQ(rows(d.listIPAdr),
              (QStringList{QStringLiteral("127.1.2.8"), QStringLiteral("IP:127.1.2.9        MAC:00-01-95-0A-0B-0C")}));
    EXPECT_FALSE(d.cmdStop->isEnabled());
    EXPECT_EQ(d.lblInfo->text(), QStringLiteral("Stand by ..."));
    // Beyond the window's right edge.
    EXPECT_GE(d.List1->geometry().left(), d.width());
}

TEST_F(LanSearchTest, ALoadedLanguageNamesTheControlsButNotTheRange)
{
    // A loaded language gives the Stop button the text set at 572 and the last MAC field the text
    // set at 559. The text set at 574 does not replace the stored third octet.
    setLanguageId(1);
    languageTable().setText(572, QStringLiteral("Halt"));
    languageTable().setText(559, QStringLiteral("AA"));
    languageTable().setText(574, QStringLiteral("178"));
    frmSearchLAN& d = open();
    EXPECT_EQ(d.cmdStop->text(), QStringLiteral("Halt"));
    EXPECT_EQ(d.txtMACAdr[5]->text(), QStringLiteral("AA"));
    EXPECT_EQ(d.txtDot03->text(), QStringLiteral("1"));
}

TEST_F(LanSearchTest, ClosingKeepsTheRowsForThisRunAndTheFieldsForTheNext)
{
    frmSearchLAN& d = open();
    d.listIPAdr->addItem(QStringLiteral("127.1.1.5"));
    d.VSDotEnd->SetValue(44);
    d.txtMACAdr[1]->setText(QStringLiteral("7F"));
    // Ticking the box makes Quit store SearchAll as "1".
    clickAt(d.chkFindAllQuill);
    clickAt(d.cmdQuit);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(LanSearchResults()[0], QStringLiteral("127.1.1.5"));
    // Only rows that exist are kept. The slot after the last row stays empty.
    EXPECT_EQ(LanSearchResults()[1], QString());
    EXPECT_EQ(d.listIPAdr->count(), 0);
    QSettings s;
    EXPECT_EQ(s.value(QStringLiteral("LANSearch/Dot4End")).toString(), QStringLiteral("44"));
    EXPECT_EQ(s.value(QStringLiteral("LANSearch/Mac1")).toString(), QStringLiteral("7F"));
    EXPECT_EQ(s.value(QStringLiteral("LANSearch/SearchAll")).toString(), QStringLiteral("1"));
    // OK hands nothing back.
    EXPECT_EQ(FoundModuleIp(), QString());
}

TEST_F(LanSearchTest, ADoubleClickHandsTheRowsAddressBack)
{
    LanSearchResults()[0] = QStringLiteral("IP:127.1.1.5        MAC:00-01-95-0A-0B-0C");
    LanSearchResults()[1] = QStringLiteral("127.1.1.6");
    // The first row has the IP and MAC form, and the double-click hands back only its address
    // part.
    const struct {
        int row;
        const char* address;
    } cases[] = {{0, "127.1.1.5"}, {1, "127.1.1.6"}};
    for (const auto& c : cases) {
        frmSearchLAN& d = open();
        QListWidgetItem* item = d.listIPAdr->item(c.row);
        doubleClickAt(d.listIPAdr->viewport(), d.listIPAdr->visualItemRect(item).center());
        EXPECT_EQ(FoundModuleIp(), QLatin1String(c.address));
        EXPECT_FALSE(d.isVisible());
        // The dialog is dropped before the next pass so that open() builds a new one over the same
        // kept rows.
        dialog.reset();
    }
    // No row chosen: nothing is handed back.
    frmSearchLAN& d = open();
    const QRect last = d.listIPAdr->visualItemRect(d.listIPAdr->item(1));
    // The point lies 20 pixels below the last row, where no item is hit. The window still closes.
    doubleClickAt(d.listIPAdr->viewport(), QPoint(last.center().x(), last.bottom() + 20));
    EXPECT_EQ(FoundModuleIp(), QString());
    EXPECT_FALSE(d.isVisible());
}

TEST_F(LanSearchTest, TheOpenerTakesTheChosenAddressAndKeepsAnEarlierOne)
{
    LanSearchResults()[0] = QStringLiteral("127.1.1.6");
    AskedModal<frmSearchLAN> asked;
    // The action is queued with a zero timer, so it runs inside the modal loop of
    // openLanSearchScreen and finds the dialog as the active modal widget.
    const auto whenOpen = [](const std::function<void(frmSearchLAN&)>& act) {
        QTimer::singleShot(0, [act] {
            if (auto* d = qobject_cast<frmSearchLAN*>(QApplication::activeModalWidget()))
                act(*d);
        });
    };
    whenOpen([](frmSearchLAN& d) { clickAt(d.cmdQuit); });
    // Quitting without a choice in this run returns an empty string.
    EXPECT_EQ(openLanSearchScreen(nullptr), QString());

    whenOpen([](frmSearchLAN& d) {
        doubleClickAt(d.listIPAdr->viewport(), d.listIPAdr->visualItemRect(d.listIPAdr->item(0)).center());
    });
    EXPECT_EQ(openLanSearchScreen(nullptr), QStringLiteral("127.1.1.6"));

    // OK after an earlier choice in this run hands that choice back again.
    whenOpen([](frmSearchLAN& d) { clickAt(d.cmdQuit); });
    EXPECT_EQ(openLanSearchScreen(nullptr), QStringLiteral("127.1.1.6"));
}

TEST_F(LanSearchTest, RangeFieldsTakeDigitsAndTheScrollBarsCountUp)
{
    frmSearchLAN& d = open();
    d.txtDot03->setFocus();
    d.txtDot03->selectAll();
    // X and the minus sign are refused and only digits get through: "x4-2" becomes "42".
    keyTo(d.txtDot03, Qt::Key_X);
    keyTo(d.txtDot03, Qt::Key_4);
    keyTo(d.txtDot03, Qt::Key_Minus);
    keyTo(d.txtDot03, Qt::Key_2);
    EXPECT_EQ(d.txtDot03->text(), QStringLiteral("42"));
    keyTo(d.txtDot03, Qt::Key_Backspace);
    EXPECT_EQ(d.txtDot03->text(), QStringLiteral("4"));

    const int before = d.VSDot01->Value();
    // A click 3 pixels from the top raises the value by one and the text field follows. A click 3
    // pixels from the bottom lowers it again.
    clickAt(d.VSDot01, QPoint(d.VSDot01->width() / 2, 3));
    EXPECT_EQ(d.VSDot01->Value(), before + 1);
    EXPECT_EQ(d.txtDot01->text(), QString::number(before + 1));
    clickAt(d.VSDot01, QPoint(d.VSDot01->width() / 2, d.VSDot01->height() - 3));
    EXPECT_EQ(d.VSDot01->Value(), before);
}

TEST_F(LanSearchTest, TheRangeIsCheckedBeforeASweep)
{
    const struct {
        const char* field; // which field gets the text
        const char* text;
        const char* message;
        const char* shownAfter;
    } cases[] = {
        {"txtDot03", "", "DerdritteWert in der IP-Adresse ist ungueltig, Wert wird zurückgesetzt !\r\n"
                         "Mögliche Werte:1-254", "1"},
        {"txtDot01", "0", "DerersteWert", "127"},
        {"txtDot02", "255", "DerzweiteWert", "1"},
        {"txtDotEnd", " ", "Dervierte (end)Wert", "6"},
    };
    for (const auto& c : cases) {
        frmSearchLAN& d = open();
        auto* field = d.findChild<QLineEdit*>(QLatin1String(c.field));
        ASSERT_TRUE(field);
        // The field is found by its object name, so a renamed control fails the ASSERT rather than
        // crashing.
        field->setText(QLatin1String(c.text));
        prompter.messages.clear();
        clickAt(d.cmdSearchPing);
        ASSERT_EQ(prompter.messages.size(), 1) << c.field;
        EXPECT_TRUE(prompter.messages[0].text.startsWith(QString::fromUtf8(c.message))) << c.field;
        EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
        EXPECT_EQ(field->text(), QLatin1String(c.shownAfter)) << c.field;
        // A rejected range sends no echo at all.
        EXPECT_TRUE(echo->script->requests.isEmpty());
        dialog.reset();
    }

    // An end below the start; equal ends sweep one address.
    frmSearchLAN& d = open();
    d.txtDotStart->setText(QStringLiteral("9"));
    d.txtDotEnd->setText(QStringLiteral("8"));
    prompter.messages.clear();
    clickAt(d.cmdSearchMAC);
    // A start of 9 above an end of 8 is refused with a single message, and no address is resolved.
    EXPECT_EQ(prompter.texts(),
              QStringList{QString::fromUtf8("Der IP-Adresse Startwert ist grösser als der Endwert !")});
    EXPECT_TRUE(arp.asked.isEmpty());
    // With start and end both 9, the MAC sweep asks exactly one address.
    d.txtDotEnd->setText(QStringLiteral("9"));
    clickAt(d.cmdSearchMAC);
    EXPECT_EQ(arp.asked, QList<quint32>{ip("127.1.1.9")});
}

TEST_F(LanSearchTest, MacFieldsTakeHexAndMoveOnWhenFull)
{
    frmSearchLAN& d = open();
    d.txtMACAdr[2]->setFocus();
    // Focusing a MAC field selects its text, so the first key replaces it.
    EXPECT_EQ(d.txtMACAdr[2]->selectedText(), QStringLiteral("95"));
    keyTo(d.txtMACAdr[2], Qt::Key_G);
    keyTo(d.txtMACAdr[2], Qt::Key_A);
    EXPECT_TRUE(d.txtMACAdr[2]->hasFocus());
    // G is refused as non-hex. After A and B the field holds two characters, and focus moves on
    // with the next field's text selected.
    keyTo(d.txtMACAdr[2], Qt::Key_B);
    EXPECT_TRUE(d.txtMACAdr[3]->hasFocus());
    EXPECT_EQ(d.txtMACAdr[2]->text(), QStringLiteral("AB"));
    EXPECT_EQ(d.txtMACAdr[3]->selectedText(), QStringLiteral("00"));

    keyTo(d.txtMACAdr[3], Qt::Key_7);
    // A single digit is padded to two when focus leaves: "7" becomes "07".
    keyTo(d.txtMACAdr[3], Qt::Key_Tab);
    EXPECT_EQ(d.txtMACAdr[3]->text(), QStringLiteral("07"));

    d.txtMACAdr[4]->setFocus();
    keyTo(d.txtMACAdr[4], Qt::Key_Backspace);
    EXPECT_EQ(d.txtMACAdr[4]->text(), QString());
    // An emptied field becomes "00" when Return moves focus on. Enter in the last field wraps
    // around to the first.
    keyTo(d.txtMACAdr[4], Qt::Key_Return);
    EXPECT_TRUE(d.txtMACAdr[5]->hasFocus());
    EXPECT_EQ(d.txtMACAdr[4]->text(), QStringLiteral("00"));
    keyTo(d.txtMACAdr[5], Qt::Key_Enter);
    EXPECT_TRUE(d.txtMACAdr[0]->hasFocus());
    // Enter never reached a button.
    EXPECT_TRUE(arp.asked.isEmpty());
    EXPECT_TRUE(echo->script->requests.isEmpty());
}

TEST_F(LanSearchTest, TheAllModulesTickLocksTheMacFields)
{
    frmSearchLAN& d = open();
    clickAt(d.chkFindAllQuill);
    // The tick disables all six MAC fields, and unticking enables them again.
    for (QLineEdit* field : d.txtMACAdr)
        EXPECT_FALSE(field->isEnabled());
    clickAt(d.chkFindAllQuill);
    for (QLineEdit* field : d.txtMACAdr)
        EXPECT_TRUE(field->isEnabled());
}

TEST_F(LanSearchTest, TheDhcpServerFillsTheOctetsItCan)
{
    AdapterInfo adapter;
    adapter.AdapterName = QStringLiteral("eth0");
    adapter.DhcpEnabled = true;
    adapter.DhcpServer = QStringLiteral("10.0.255.1");
    network.adapters = {adapter};
    frmSearchLAN& d = open();
    clickAt(d.cmdDHCPServer);
    // 0 and 255 cannot be searched: those octets stay.
    EXPECT_EQ(d.txtDot01->text(), QStringLiteral("10"));
    EXPECT_EQ(d.txtDot02->text(), QStringLiteral("1"));
    EXPECT_EQ(d.txtDot03->text(), QStringLiteral("1"));
    EXPECT_TRUE(d.cmdDHCPServer->isEnabled());

    // With no server address, clicking changes no field and shows no message.
    network.adapters[0].DhcpServer.clear();
    clickAt(d.cmdDHCPServer);
    EXPECT_EQ(d.txtDot01->text(), QStringLiteral("10"));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(LanSearchTest, InfoShowsTheNetworkReport)
{
    network.fixed.HostName = QStringLiteral("werkstatt");
    frmSearchLAN& d = open();
    clickAt(d.cmdInfoDHCP);
    ASSERT_EQ(prompter.messages.size(), 1);
    // The report is the same text GetNetworkInfoText returns. It is shown with an information icon
    // and begins with the host name.
    EXPECT_EQ(prompter.messages[0].text, GetNetworkInfoText());
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QLatin1String("Host Name: werkstatt\r\n")));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
}

} // namespace
