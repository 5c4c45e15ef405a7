/*
 * Tests of the path from the main window to the LAN screens. The edit button opens frmLAN modally
 * with the main window as parent. Its changes reach the main window's list, and each screen
 * triggers one autosave. From frmLAN, the find button opens frmSearchLAN with frmLAN as parent.
 * The address kept in FoundModuleIp is then taken into frmLAN's combo box.
 */
#include "ui/app/main_window_fixture.h"
#include "ui/editors/user_cmd_fixture.h"

#include "app/picture_button.h"
#include "net/lan_search_state.h"
#include "network/frm_lan.h"
#include "network/frm_search_lan.h"

#include <QListWidget>

using namespace ordel;
using namespace ordel::test;

namespace {

using LanOpener = MainWindowTest;

TEST_F(LanOpener, TheButtonOpensTheScreenAndTheListShowsItsValuesAfterwards)
{
    frmMain& w = startedWindow();
    installScreens(w);
    const bool seen = whileModal<frmLAN>([&] { clickAt(w.ui.cmdEditLAN); },
                                         [&](frmLAN& lan) {
                                             EXPECT_EQ(lan.parentWidget(), &w);
                                             // The typed "2" is appended to the existing username,
                                             // so the list shows "toska2".
                                             typeInto(lan.txtFactoryUsername, QStringLiteral("2"));
                                             clickAt(lan.cmdQuit);
                                         });
    ASSERT_TRUE(seen);
    // Two autosaves are expected: the main window's and the screen's.
    EXPECT_EQ(autoSaves, 2) << "the main window's, then the screen's";
    EXPECT_TRUE(projectState().ProjectModified);
    QStringList rows;
    for (int i = 0; i < w.ui.listLan->count(); ++i)
        rows << w.ui.listLan->item(i)->text();
    EXPECT_TRUE(rows.contains(QStringLiteral("Factory Username:toska2"))) << rows.join(u'|').toStdString();
}

TEST_F(LanOpener, TheSearchOpensFromTheScreenAndHandsBackTheAddressItKeeps)
{
    frmMain& w = startedWindow();
    installScreens(w);
    // Set before the search opens, so Quit hands this kept address back.
    FoundModuleIp() = QStringLiteral("127.1.1.9");
    bool searchSeen = false;
    QString taken;
    const bool seen = whileModal<frmLAN>([&] { clickAt(w.ui.cmdEditLAN); },
                                         [&](frmLAN& lan) {
                                             searchSeen = whileModal<frmSearchLAN>(
                                                 [&] { clickAt(lan.cmdFindQuill); },
                                                 [&](frmSearchLAN& search) {
                                                     EXPECT_EQ(search.parentWidget(), &lan);
                                                     clickAt(search.cmdQuit);
                                                 });
                                             taken = lan.Combo1->currentText();
                                             clickAt(lan.cmdQuit);
                                         });
    // Cleared before the ASSERTs, so a failing test still leaves the global empty for later tests.
    FoundModuleIp().clear();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(searchSeen);
    EXPECT_EQ(taken, QStringLiteral("127.1.1.9"));
}

} // namespace
