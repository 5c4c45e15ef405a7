// The screens the main window puts into process-wide hooks serve that window
// only: once it is gone, the hooks are as they were found.
#include "ui/app/main_window_fixture.h"

#include "macros/frm_status.h"
#include "network/frm_lan.h"
#include "support/kept_value.h"

using namespace ordel;
using namespace ordel::test;

namespace {

using ScreenHooks = MainWindowTest;

TEST_F(ScreenHooks, AreSetWhileTheWindowLivesAndPutBackWhenItGoes)
{
    // One case starts with both hooks empty, the other with counting lambdas already installed, so
    // restoring both a set and an empty value is tested.
    const struct {
        bool setBefore;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setBefore ? "hooks set before" : "no hooks before");
        int searchesBefore = 0, listingsBefore = 0;
        KeptValue<frmLAN::LanSearchOpener> search(frmLAN::openLanSearch);
        KeptValue<std::function<void()>> listing(frmStatus::showMacroControlListing);
        if (c.setBefore) {
            frmLAN::openLanSearch = [&](QWidget*) {
                ++searchesBefore;
                return QString();
            };
            frmStatus::showMacroControlListing = [&] { ++listingsBefore; };
        } else {
            frmLAN::openLanSearch = {};
            frmStatus::showMacroControlListing = {};
        }

        // Installing the screens must set both hooks; destroying the window must then put back
        // exactly what was there before.
        installScreens(startedWindow());
        EXPECT_TRUE(frmLAN::openLanSearch);
        EXPECT_TRUE(frmStatus::showMacroControlListing);
        window.reset();

        // Each hook is set afterwards only in the case where it was set before.
        EXPECT_EQ(static_cast<bool>(frmLAN::openLanSearch), c.setBefore);
        EXPECT_EQ(static_cast<bool>(frmStatus::showMacroControlListing), c.setBefore);
        if (c.setBefore) {
            // Calling the restored hooks must reach the counting lambdas, which shows they are the
            // same ones that were found and not merely some set function.
            frmLAN::openLanSearch(nullptr);
            frmStatus::showMacroControlListing();
            EXPECT_EQ(searchesBefore, 1) << "the hook found is the one put back";
            EXPECT_EQ(listingsBefore, 1);
        }
    }
}

} // namespace
