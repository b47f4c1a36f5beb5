// One player's whole walk online, a run a stage on the same documents folder and backend, in the
// order a player meets the screens; then a restart that must find everything the walk kept.
#include "GrellSessionSupport.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace GrellSessionSupport;

namespace
{
struct SPixel
{
    const char* what;
    int x;
    int y;
    int colour[3];
    // Set when the pixel must differ from the colour: something gone from the screen.
    bool gone;
};

// The stage's screenshot shows (or no longer shows) each pixel; the message names the screen and
// the object.
void ExpectScreen(const std::string& shot, const char* screen, const std::vector<SPixel>& pixels)
{
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr) << screen << ": no screenshot";
    for (const SPixel& expected : pixels)
    {
        const unsigned char* pixel = PixelAt(png, expected.x, expected.y);
        EXPECT_NE(Near(pixel, expected.colour[0], expected.colour[1], expected.colour[2]), expected.gone)
            << screen << ": " << expected.what << (expected.gone ? " still shown" : " missing") << " at " << expected.x
            << "," << expected.y << " (" << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]) << ")";
    }
}

int Calls(TestBackend& backend, const char* method) { return Occurrences(backend.Calls(method), "\"method\""); }

// The account the backend made for the player: the one with balances.
long long PlayerId(TestBackend& backend)
{
    const std::string store = Control(backend, "GET", "/_control/store");
    const size_t balances = store.find("\"balances\": {\"");
    return balances == std::string::npos ? 0 : std::atoll(store.c_str() + balances + 14);
}

// Menu, Play, the station, its dialog's Play, a tap that cuts the goals banner short, the one
// swap both test boards are made for.
std::string IntoLevel(int stationX, int stationY)
{
    const std::string station = std::to_string(stationX) + " " + std::to_string(stationY) + "\n";
    return "80 tap PlayButton\n"
           "150 down " +
           station + "152 up " + station +
           "220 tap PlayButton\n"
           "280 down 270 100\n281 up 270 100\n"
           "370 down 169 649\n372 up 169 649\n"
           "380 down 169 716\n382 up 169 716\n";
}

const int STATION_1[2] = {270, 843};
const int STATION_2[2] = {372, 800};
const int PLATE[3] = {236, 214, 160};
const int GREEN_BUTTON[3] = {70, 170, 60};
} // namespace

// Level 1 won, the gold shop, a booster bought, the lives lost on level 2 until the no-lives
// dialog sells a refill for gold bars, a friend's life accepted in the message centre, the music
// muted; then a restart.
TEST(GrellWalk, AWholeWalkOnlineKeepsEveryStepAcrossARestart)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle =
        MakeBundleWithLevels(folder, backend, {{1, LEVELS + "won/level1.json"}, {2, LEVELS + "failed/level1.json"}});
    ASSERT_FALSE(bundle.empty());
    // Level 1's star also unlocks the whirlwind booster, which a fresh profile has locked (the
    // shipped world unlocks it with level 2's, a level this walk only loses).
    std::string omniverse = ReadAll(bundle + "derar_init_data/omniverse.json");
    const std::string lockOne = "[{\"starlevel\": 1}], [{\"starlevel\": 2}]]";
    ASSERT_TRUE(Contains(omniverse, lockOne));
    omniverse.replace(omniverse.find(lockOne), lockOne.size(),
                      "[{\"starlevel\": 1}], [{\"starlevel\": 2}, {\"booster\": 6105}]]");
    folder.Write("res/derar_init_data/omniverse.json", omniverse);
    const std::string shot = folder.Path() + "walk.png";
    const auto stage = [&](const char* name, const std::string& script, int frames)
    {
        const std::string input = folder.Write(std::string(name) + ".txt", script);
        return RunGrell(folder, bundle,
                        "--headless --seed 1 --frames " + std::to_string(frames) + " --input " + input +
                            " --screenshot " + shot);
    };

    // Menu → map → level 1 won → the success dialog closed: the portrait flies to station 2.
    SRun run = stage("level", IntoLevel(STATION_1[0], STATION_1[1]) + "1250 tap CloseButton\n", 1330);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "level 1 completed, 1 star\n");
    ExpectScreen(shot, "the map's flight",
                 {{"station 1 completed", 258, 830, {170, 250, 140}, false},
                  {"the flying portrait", 250, 816, {250, 210, 50}, false}});
    EXPECT_EQ(Calls(backend, "AppStarLevelGameRoundApi.startGame"), 1);
    EXPECT_EQ(Calls(backend, "AppStarLevelGameRoundApi.endGame"), 1);
    EXPECT_TRUE(Contains(backend.Calls("AppStarLevelApi.synchronizeLevels"), "{\"id\":1,\"score\":100,\"stars\":1,"))
        << backend.Calls("AppStarLevelApi.synchronizeLevels");
    const long long id = PlayerId(backend);
    ASSERT_NE(id, 0) << Control(backend, "GET", "/_control/store");
    const std::string player = std::to_string(id);
    EXPECT_TRUE(
        Contains(KeptText(folder, "level-progression.dat", id), "{\"id\":2,\"score\":0,\"stars\":0,\"locked\":false,"))
        << KeptText(folder, "level-progression.dat", id);

    // The shop from the top bar's gold bars: the first package bought, approved by the local
    // store and validated once by the backend.
    run = stage("shop", "60 tap PlayButton\n160 tap AddHardCurrencyInputButton\n260 tap button_buy\n", 600);
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectScreen(shot, "the purchase's outcome",
                 {{"its plate", 100, 300, {PLATE[0], PLATE[1], PLATE[2]}, false},
                  {"its Continue button", 270, 700, {GREEN_BUTTON[0], GREEN_BUTTON[1], GREEN_BUTTON[2]}, false}});
    std::string store = Control(backend, "GET", "/_control/store");
    EXPECT_EQ(Occurrences(store, "\"validated\": [\""), 1) << store;
    EXPECT_TRUE(Contains(store, "\"" + player + "\": {\"soft\": 1010, \"hard\": 10}")) << store;
    EXPECT_EQ(Calls(backend, "AppProductApi.purchasedInStore"), 1);
    EXPECT_TRUE(Contains(KeptText(folder, "virtual-currency.dat"), "\"hardCurrencyAmount\":10,"))
        << KeptText(folder, "virtual-currency.dat");
    EXPECT_EQ(KeptText(folder, "pendingReceipts.dat", id), "[]");
    EXPECT_TRUE(Contains(backend.Calls("AppBoosterApi.unlockBooster"), "[6105]"))
        << backend.Calls("AppBoosterApi.unlockBooster");

    // A booster bought for a gold bar: level 2's dialog offers the unlocked whirlwind in its
    // first slot; its buy dialog's buy button, then the outcome over the level's dialog.
    run = stage("booster",
                "80 tap PlayButton\n150 down 372 800\n152 up 372 800\n250 down 170 670\n252 up 170 670\n"
                "330 tap button_buy\n",
                480);
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectScreen(shot, "the booster's outcome",
                 {{"its plate", 100, 300, {PLATE[0], PLATE[1], PLATE[2]}, false},
                  {"the whirlwind's icon", 270, 390, {150, 90, 210}, false},
                  {"its tick", 262, 575, {50, 160, 50}, false},
                  {"its Continue button", 270, 700, {GREEN_BUTTON[0], GREEN_BUTTON[1], GREEN_BUTTON[2]}, false}});
    EXPECT_EQ(Calls(backend, "AppProductApi.purchaseFromVorn"), 1) << backend.Calls("AppProductApi.purchaseFromVorn");
    EXPECT_TRUE(Contains(backend.Calls("AppProductApi.purchaseFromVorn"), "[5025,\"VHC\","))
        << backend.Calls("AppProductApi.purchaseFromVorn");
    store = Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(store, "\"" + player + "\": {\"soft\": 1010, \"hard\": 9}")) << store;
    EXPECT_TRUE(Contains(KeptText(folder, "virtual-currency.dat"), "\"hardCurrencyAmount\":9,"))
        << KeptText(folder, "virtual-currency.dat");
    const std::string whirlwind = "\"typeId\":6105,\"amount\":1,";
    EXPECT_TRUE(Contains(KeptText(folder, "boosters.dat", id), whirlwind)) << KeptText(folder, "boosters.dat", id);
    const std::string spent = "\"typeId\":6105,\"amount\":0,";

    // Level 2 lost run after run until no life is left: the player gives up on the swipe that
    // offers more moves and closes the failure dialog, which finishes the first failure's
    // tutorial.
    // The first run starts with the bought whirlwind, which sweeps the board the swap was made
    // for: the player leaves that level with the back key (on the quit swipe, or on the
    // out-of-moves offer should a swap still have played).
    const std::string lose =
        IntoLevel(STATION_2[0], STATION_2[1]) + "720 down 380 600\n722 up 380 600\n900 tap CloseButton\n";
    const std::string leave =
        IntoLevel(STATION_2[0], STATION_2[1]) + "800 key back\n900 tap quit_button\n1100 tap CloseButton\n";
    for (int lost = 1; lost <= 5; ++lost)
    {
        SCOPED_TRACE("level 2 lost, run " + std::to_string(lost));
        run = lost == 1 ? stage("leave", leave, 1200) : stage("lose", lose, 1000);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.output, "level 2 failed\n");
        if (lost == 1)
        {
            EXPECT_TRUE(Contains(KeptText(folder, "boosters.dat", id), spent)) << KeptText(folder, "boosters.dat", id);
        }
    }
    ExpectScreen(shot, "the map after the failure dialog closed",
                 {{"station 1 completed", 258, 830, {170, 250, 140}, false},
                  {"the failure dialog's plate", 100, 300, {PLATE[0], PLATE[1], PLATE[2]}, true}});
    EXPECT_EQ(Calls(backend, "AppStarLevelGameRoundApi.endGame"), 6);
    EXPECT_TRUE(Contains(KeptText(folder, "lifedto.dat", id), "\"lives\":0,")) << KeptText(folder, "lifedto.dat", id);
    // The first failure's tutorial group (20) is finished.
    const std::string tutorials = KeptText(folder, "TutorialProgression.dat");
    EXPECT_EQ(tutorials, "{\"completeTutorialIds\":[20]}");

    // Station 2's Play brings up the no-lives dialog; its buy button refills the lives for the
    // nine gold bars left and the level starts at once.
    const std::string noLives = "80 tap PlayButton\n150 down 372 800\n152 up 372 800\n220 tap PlayButton\n";
    run = stage("nolives", noLives, 300);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "");
    ExpectScreen(
        shot, "the no-lives dialog",
        {{"its plate", 100, 300, {PLATE[0], PLATE[1], PLATE[2]}, false},
         {"its heart", 270, 390, {243, 98, 111}, false},
         {"its buy button, left of its label", 205, 625, {GREEN_BUTTON[0], GREEN_BUTTON[1], GREEN_BUTTON[2]}, false}});
    run = stage("buylives", noLives + "300 tap button_buy\n380 down 270 100\n381 up 270 100\n", 420);
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectScreen(
        shot, "level 2 after the lives bought",
        {{"the no-lives dialog's plate", 100, 300, {PLATE[0], PLATE[1], PLATE[2]}, true},
         {"the no-lives dialog's buy button", 270, 625, {GREEN_BUTTON[0], GREEN_BUTTON[1], GREEN_BUTTON[2]}, true},
         {"the level's info panel", 20, 100, {PLATE[0], PLATE[1], PLATE[2]}, false}});
    EXPECT_EQ(Calls(backend, "AppProductApi.purchaseFromVorn"), 2) << backend.Calls("AppProductApi.purchaseFromVorn");
    EXPECT_TRUE(Contains(backend.Calls("AppProductApi.purchaseFromVorn"), "[5200,\"VHC\","))
        << backend.Calls("AppProductApi.purchaseFromVorn");
    store = Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(store, "\"" + player + "\": {\"soft\": 1010, \"hard\": 0}")) << store;
    // Refilled to five, one of them spent on the level that started.
    EXPECT_TRUE(Contains(KeptText(folder, "lifedto.dat", id), "\"lives\":4,")) << KeptText(folder, "lifedto.dat", id);
    EXPECT_TRUE(Contains(KeptText(folder, "virtual-currency.dat"), "\"hardCurrencyAmount\":0,"))
        << KeptText(folder, "virtual-currency.dat");
    // The level is playable again: played to its end, and another life spent on it.
    run = stage("replay", IntoLevel(STATION_2[0], STATION_2[1]) + "720 down 380 600\n722 up 380 600\n", 1000);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "level 2 failed\n");
    EXPECT_TRUE(Contains(KeptText(folder, "lifedto.dat", id), "\"lives\":3,")) << KeptText(folder, "lifedto.dat", id);
    // Each round's start and end reported once; the run that stopped mid-level reported a start
    // and no end.
    EXPECT_EQ(Calls(backend, "AppStarLevelGameRoundApi.startGame"), 8);
    EXPECT_EQ(Calls(backend, "AppStarLevelGameRoundApi.endGame"), 7);
    EXPECT_EQ(Calls(backend, "AppProductApi.purchaseFromVorn"), 2);

    // A friend's life waits in the backend; the message centre lists it and its accept button
    // takes it: one life more. The map's settings then mute the music.
    ASSERT_FALSE(Control(backend, "POST", "/_control/friends", "{\"user\":" + player + ",\"friend\":2000}").empty());
    ASSERT_FALSE(Control(backend, "POST", "/_control/message",
                         "{\"to\":" + player + ",\"from\":2000,\"type\":\"giveLife\",\"data\":\"\"}")
                     .empty());
    const std::string messages = "60 tap PlayButton\n200 tap ShowMessagesButton\n";
    run = stage("messages", messages + "299 box send_button\n", 300);
    ASSERT_EQ(run.status, 0) << run.errors;
    // Green beside the button's label, wherever the entry lays the button out.
    const SBox accept = BoxOf(run.output, "send_button");
    ASSERT_TRUE(accept.found) << run.output;
    const int acceptX = static_cast<int>(accept.left + accept.Width() * 0.12f);
    const int acceptY = static_cast<int>(accept.CentreY());
    ExpectScreen(
        shot, "the message centre",
        {{"the life's Accept button", acceptX, acceptY, {GREEN_BUTTON[0], GREEN_BUTTON[1], GREEN_BUTTON[2]}, false}});
    EXPECT_TRUE(Contains(KeptText(folder, "lifedto.dat", id), "\"lives\":3,")) << KeptText(folder, "lifedto.dat", id);
    run = stage("accept", messages + "300 tap send_button\n", 500);
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectScreen(
        shot, "the message centre after the accept",
        {{"the life's Accept button", acceptX, acceptY, {GREEN_BUTTON[0], GREEN_BUTTON[1], GREEN_BUTTON[2]}, true}});
    EXPECT_TRUE(Contains(backend.Calls("AppVorndomApi.sendMessage"), "2000"))
        << backend.Calls("AppVorndomApi.sendMessage");
    EXPECT_TRUE(Contains(KeptText(folder, "MessagesStorage.dat", id), "\"messages\":[]"))
        << KeptText(folder, "MessagesStorage.dat", id);
    EXPECT_TRUE(Contains(KeptText(folder, "lifedto.dat", id), "\"lives\":4,")) << KeptText(folder, "lifedto.dat", id);
    run = stage("settings", "60 tap PlayButton\n200 tap ShowSettingsButton\n300 tap button_green_2\n", 400);
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectScreen(shot, "the map's settings",
                 {{"the sound toggle on", 90, 220, {116, 191, 108}, false},
                  {"the music toggle off", 70, 310, {150, 150, 150}, false}});
    EXPECT_TRUE(Contains(KeptText(folder, "AudioSettings.dat", id), "\"sound\":true,\"music\":false"))
        << KeptText(folder, "AudioSettings.dat", id);

    // The restart: the map has level 1 won and 2 open, the purses, lives and booster as the walk
    // left them, no message offered again; the menu's settings show the music muted.
    run = stage("restart", "60 tap PlayButton\n", 400);
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectScreen(shot, "the restarted map",
                 {{"station 1 completed", 258, 830, {170, 250, 140}, false},
                  {"station 2 locked", 389, 818, {90, 90, 96}, true}});
    EXPECT_TRUE(Contains(KeptText(folder, "level-progression.dat", id),
                         "{\"id\":1,\"score\":100,\"stars\":1,\"locked\":false,"))
        << KeptText(folder, "level-progression.dat", id);
    EXPECT_TRUE(
        Contains(KeptText(folder, "virtual-currency.dat"), "\"hardCurrencyAmount\":0,\"softCurrencyAmount\":1010,"))
        << KeptText(folder, "virtual-currency.dat");
    EXPECT_TRUE(Contains(KeptText(folder, "lifedto.dat", id), "\"lives\":4,")) << KeptText(folder, "lifedto.dat", id);
    EXPECT_TRUE(Contains(KeptText(folder, "MessagesStorage.dat", id), "\"messages\":[]"))
        << KeptText(folder, "MessagesStorage.dat", id);
    EXPECT_EQ(KeptText(folder, "TutorialProgression.dat"), tutorials);
    EXPECT_TRUE(Contains(KeptText(folder, "boosters.dat", id), spent)) << KeptText(folder, "boosters.dat", id);
    run = stage("menusettings", "60 tap SettingsButton\n", 160);
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectScreen(shot, "the menu's settings",
                 {{"the sound toggle on", 70, 220, {GREEN_BUTTON[0], GREEN_BUTTON[1], GREEN_BUTTON[2]}, false},
                  {"the music toggle off", 70, 310, {150, 150, 150}, false}});
    EXPECT_TRUE(Contains(KeptText(folder, "AudioSettings.dat", id), "\"sound\":true,\"music\":false"))
        << KeptText(folder, "AudioSettings.dat", id);
    EXPECT_EQ(Calls(backend, "AppProductApi.purchasedInStore"), 1);
    EXPECT_EQ(Calls(backend, "AppProductApi.purchaseFromVorn"), 2);
}
