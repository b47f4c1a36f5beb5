// The map's first lock bought online from its dialog, as a player buys it.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <string>

using namespace GrellSessionSupport;

// Online with levels 1 to 10 won and 10 gold bars, the lock above level 10 opened from the map
// and bought with its 9 bars at frame 220: from the frame the purchase completes the lock's
// dialog, closing under the purchase's "The way is open!", shows only its bought state, never
// the offline look (no price, a grey button) nor a button or a price to buy with. Charged once.
TEST(GrellLock, ALockBoughtShowsOnlyItsBoughtStateAsItsDialogCloses)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    const long long player = PlayerWithLevelsWon(backend, folder, bundle, 10, 10);
    ASSERT_NE(player, 0);

    std::string script = "80 tap PlayButton\n150 tap CollaborationBlock\n219 box CollaborationDialogView/BuyButton\n"
                         "220 tap CollaborationDialogView/BuyButton\n";
    for (int frame = 221; frame <= 250; ++frame)
    {
        for (const char* part : {"buy_button_offline", "BuyButton"})
            script += std::to_string(frame) + " box CollaborationDialogView/" + part + "\n";
        script += std::to_string(frame) + " texts\n";
    }
    const SRun run =
        RunGrell(folder, bundle, "--headless --seed 1 --frames 251 --input " + folder.Write("lock.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string button = "box CollaborationDialogView/BuyButton ";
    const size_t shown = run.output.find(button);
    ASSERT_NE(shown, std::string::npos) << run.output;
    ASSERT_NE(run.output.compare(shown, button.size() + 4, button + "none"), 0) << "no buy button to tap\n"
                                                                                << run.output;
    const std::string bought = backend.Calls("AppProductApi.purchaseFromVorn");
    EXPECT_EQ(Occurrences(bought, "\"method\""), 1) << bought;
    EXPECT_TRUE(Contains(Control(backend, "GET", "/_control/store"),
                         "\"" + std::to_string(player) + "\": {\"soft\": 1000, \"hard\": 1}"))
        << Control(backend, "GET", "/_control/store");
    // The grey offline button is never drawn, before the purchase completes or after.
    EXPECT_EQ(Occurrences(run.output, "box CollaborationDialogView/buy_button_offline none"), 30) << run.output;
    // The buy button goes with the purchase and does not come back.
    const size_t gone = run.output.find(button + "none");
    ASSERT_NE(gone, std::string::npos) << run.output;
    const std::string after = run.output.substr(gone);
    EXPECT_EQ(Occurrences(after, button), Occurrences(after, button + "none")) << run.output;
    // Nor does the offer's text: no price is named once the lock is bought.
    EXPECT_FALSE(Contains(after, " collaboration.dialog.description\n")) << run.output;
}
